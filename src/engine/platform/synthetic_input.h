// Device events made up by the program and queued as the window's own would arrive (scripted players and
// tests driving the real input path). Each answers false, with a log line, when the queue refuses it.
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace orvo::synthetic {

enum class MouseButton { Left, Right };

/// The window that has the keyboard's focus, else the first the platform made; 0 when there is none.
std::uint32_t FocusedWindowId();

/// A key by its platform name ("W", "Space", "Up"), pressed or let go; false too for an unknown name.
bool Key(std::uint32_t windowId, std::string_view name, bool down);
/// The pointer moved to `position`, in window pixels (y down).
bool MouseMove(std::uint32_t windowId, glm::ivec2 position);
/// A mouse button pressed or let go with the pointer at `position`.
bool MouseButtonAt(std::uint32_t windowId, MouseButton button, bool down, glm::ivec2 position);

}  // namespace orvo::synthetic
