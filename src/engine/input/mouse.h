// Pointer position, buttons and wheel from mouse events.
#pragma once
#include <glm/vec2.hpp>

#include "engine/input/input_device.h"

namespace orvo {

enum class MouseButton { Left, Middle, Right };

class Mouse : public InputDevice {
public:
    explicit Mouse(int id) : InputDevice(id, DeviceKind::Mouse, "Mouse") {}

    /// Window pixels from the top left.
    glm::vec2 Position() const { return _position; }
    glm::vec2 DeltaThisFrame() const { return _delta; }
    /// Wheel steps this frame; y positive away from the user.
    glm::vec2 ScrollThisFrame() const { return _scroll; }
    bool IsPressed(MouseButton button) const { return _held[Index(button)]; }
    bool WasPressedThisFrame(MouseButton button) const { return _pressed[Index(button)]; }
    bool WasReleasedThisFrame(MouseButton button) const { return _released[Index(button)]; }

    void BeginFrame() override;
    void OnMove(glm::vec2 position, glm::vec2 delta);
    void OnButton(MouseButton button, bool down, glm::vec2 position);
    void OnWheel(glm::vec2 steps) { _scroll += steps; }

private:
    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }

    glm::vec2 _position{0.0f}, _delta{0.0f}, _scroll{0.0f};
    bool _held[3] = {}, _pressed[3] = {}, _released[3] = {};
};

}  // namespace orvo
