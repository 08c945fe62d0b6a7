/*
 * Keeps pointer position and held buttons across frames, while movement, scroll, presses and
 * releases gather until BeginFrame clears them.
 */
#include "engine/input/mouse.h"

namespace orvo {

void Mouse::BeginFrame() {
    _delta = glm::vec2(0.0f);
    _scroll = glm::vec2(0.0f);
    std::fill(std::begin(_pressed), std::end(_pressed), false);
    std::fill(std::begin(_released), std::end(_released), false);
}

void Mouse::OnMove(glm::vec2 position, glm::vec2 delta) {
    _position = position;
    _delta += delta;
}

void Mouse::OnButton(MouseButton button, bool down, glm::vec2 position) {
    _position = position;
    size_t index = Index(button);
    // Only a change of state counts, so a second down without an up is not a new press.
    if (down && !_held[index]) {
        _pressed[index] = true;
    } else if (!down && _held[index]) {
        _released[index] = true;
    }
    _held[index] = down;
}

}  // namespace orvo
