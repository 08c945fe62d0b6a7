// The size of the game's drawable surface in pixels, kept by the window, with a notice on change.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/event.h"

namespace orvo::Screen {

/// 0 × 0 until a window exists.
glm::ivec2 Size();
int Width();
int Height();
/// The window records its drawable size here; a different size raises SizeChanged (main thread).
void SetSize(glm::ivec2 size);
Event<int, int>& SizeChanged();

}  // namespace orvo::Screen
