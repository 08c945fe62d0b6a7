// The engine's debug drawing: lines anything may add during a frame (a computer footballer's targets and
// paths), drawn over the scene by the frame's scene pass and forgotten after it. Off by default, and then
// adding a line costs one test; the window turns it on when asked (`orvo --match --debug-draw`).
#pragma once
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace orvo {

class LineBatch;

namespace DebugDraw {

/// Most segments kept between two scene passes: past it, further lines of the frame are dropped (a run
/// with debug drawing on and no window to draw it never grows without bound).
inline constexpr std::size_t kMaxSegments = 1 << 16;

void SetEnabled(bool on);
bool Enabled();

/// One segment for the next scene pass; nothing when debug drawing is off.
void Line(glm::vec3 from, glm::vec3 to, Color color);

/// The segments gathered since the last pass.
LineBatch& Lines();
/// Forgets the gathered segments (the scene pass calls it after drawing them).
void Clear();

}  // namespace DebugDraw
}  // namespace orvo
