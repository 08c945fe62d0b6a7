#include "match/ai_wiring/scripted_keyboard.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/platform/synthetic_input.h"
#include "match/control/gameplay/gameplay_player_input.h"

namespace orvo::ai {

namespace {

constexpr const char* kKeys[4] = {"W", "A", "S", "D"};
constexpr float kPress = 0.38f;  // a stick component past this holds its key (eight directions)

}  // namespace

KeyboardMouseHands::~KeyboardMouseHands() {
    Release();
}

std::uint32_t KeyboardMouseHands::Window() const {
    return _windowId != 0 ? _windowId : synthetic::FocusedWindowId();
}

void KeyboardMouseHands::Hold(int key, bool down) {
    if (_held[key] == down)
        return;
    _held[key] = down;
    _presses += down ? 1 : 0;
    synthetic::Key(Window(), kKeys[key], down);
}

void KeyboardMouseHands::Stick(glm::vec2 direction) {
    Hold(0, direction.y > kPress);
    Hold(1, direction.x < -kPress);
    Hold(2, direction.y < -kPress);
    Hold(3, direction.x > kPress);
    // The drag follows the press a frame later: the press sets where the drag is read from.
    if (_dragPending) {
        _dragPending = false;
        synthetic::MouseMove(Window(), _dragTo);
    }
}

void KeyboardMouseHands::Shoot(InputActionPhase phase, glm::vec2 aim) {
    switch (phase) {
        case InputActionPhase::Started:
            if (_shooting)
                return;
            _shooting = true;
            // Window pixels run down: an aim up is a drag up.
            _dragTo = _pointer + glm::ivec2(static_cast<int>(std::lround(aim.x * kDragPixels)),
                                            static_cast<int>(std::lround(-aim.y * kDragPixels)));
            synthetic::MouseMove(Window(), _pointer);
            synthetic::MouseButtonAt(Window(), synthetic::MouseButton::Right, true, _pointer);
            ++_presses;
            _dragPending = true;
            break;
        case InputActionPhase::Performed:
        case InputActionPhase::Canceled:
            if (!_shooting)
                return;
            _shooting = false;
            if (_dragPending) {
                _dragPending = false;
                synthetic::MouseMove(Window(), _dragTo);
            }
            // Let go where the drag ended. The mouse has no cancel: he cancels when he lost the ball, and a
            // release without it shoots nothing.
            synthetic::MouseButtonAt(Window(), synthetic::MouseButton::Right, false, _dragTo);
            break;
        default:
            break;
    }
}

void KeyboardMouseHands::Tackle(InputActionPhase phase) {
    if (phase == InputActionPhase::Started && !_tackling) {
        _tackling = true;
        ++_presses;
        synthetic::Key(Window(), "Space", true);
    } else if (phase != InputActionPhase::Started && _tackling) {
        _tackling = false;
        synthetic::Key(Window(), "Space", false);
    }
}

void KeyboardMouseHands::Release() {
    Stick(glm::vec2(0));
    Shoot(InputActionPhase::Canceled, glm::vec2(0));
    Tackle(InputActionPhase::Canceled);
}

void KeyboardPerson::Frame(bool openPlay, double now) {
    // The keys held since the last frame have been pumped by now: the stick reads them.
    if (_watched != nullptr && _hands.Moving()) {
        ++_framesMoving;
        _framesMoved += glm::length(_watched->MovementInput()) > 0.1f ? 1 : 0;
    }
    if (openPlay) {
        _person.Play(now);
    } else {
        _hands.Release();
        _person.Interrupt();
    }
}

void KeyboardPerson::Watch(GameplayPlayerInput& input) {
    _watched = &input;
    _shotHeard = input.Shoot.Subscribe([this](glm::vec2) { ++_shotsHeard; });
}

std::string KeyboardPerson::Report() const {
    return fmt::format(
        "{} key and button presses, {} shots; the match's input raised {} shots, and its stick moved on {} of "
        "the {} frames he held a movement key",
        _hands.Presses(), ShotsTaken(), _shotsHeard, _framesMoved, _framesMoving);
}

}  // namespace orvo::ai
