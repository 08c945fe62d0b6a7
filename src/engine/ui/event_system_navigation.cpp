// The selection, and keys and gamepads turned into navigation, submit and cancel events.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_execution.h"
#include "engine/ui/event_system.h"

namespace orvo {
namespace {

/// Stick travel that counts as a direction.
constexpr float kStickDeadZone = 0.5f;

// A tie goes to the vertical, as the comparison is strict: (1, 1) is Up and (1, -1) is Down. A
// length of exactly 0.5 already counts as a direction.
MoveDirection DirectionOf(glm::vec2 move) {
    if (glm::length(move) < kStickDeadZone)
        return MoveDirection::None;
    if (std::abs(move.x) > std::abs(move.y))
        return move.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return move.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Opposite keys held together cancel out.
glm::vec2 KeyboardMove(const Keyboard& keys) {
    glm::vec2 move(0);
    move.x += keys.IsPressed(Key::Right) ? 1.0f : 0.0f;
    move.x -= keys.IsPressed(Key::Left) ? 1.0f : 0.0f;
    move.y += keys.IsPressed(Key::Up) ? 1.0f : 0.0f;
    move.y -= keys.IsPressed(Key::Down) ? 1.0f : 0.0f;
    return move;
}

// Stick and d-pad add up, so a component may go beyond 1.
glm::vec2 GamepadMove(const Gamepad& pad) {
    glm::vec2 move(pad.Axis(GamepadAxis::LeftX), -pad.Axis(GamepadAxis::LeftY));  // reported y grows down
    move.x += pad.IsPressed(GamepadButton::DpadRight) ? 1.0f : 0.0f;
    move.x -= pad.IsPressed(GamepadButton::DpadLeft) ? 1.0f : 0.0f;
    move.y += pad.IsPressed(GamepadButton::DpadUp) ? 1.0f : 0.0f;
    move.y -= pad.IsPressed(GamepadButton::DpadDown) ? 1.0f : 0.0f;
    return move;
}

}  // namespace

void UiEventSystem::SetSelectedGameObject(SceneObject* object) {
    if (_selecting) {
        // Only the latest request is kept; an earlier one still waiting is replaced.
        _pendingSelection = Ref<SceneObject>(object);  // a select handler forwarding the selection
        return;
    }
    _selecting = true;
    // Each round is one full change. If A's select handler asks for B, the first round selects A
    // and the second deselects A and selects B.
    for (int hops = 0; hops < 8; ++hops) {  // forwarding chains end; a cycle of forwards stops here
        if (object == _selected.Get())
            break;
        BaseEventData event;
        Ref<SceneObject> previous = _selected;
        event.selectedObject = Ref<SceneObject>(object);
        UiEvents::Execute<IDeselectHandler>(previous.Get(),
                                            [&](IDeselectHandler& h) { h.OnDeselect(event); });
        // Changed between the two events: deselect handlers still read the old selection from
        // CurrentSelected, select handlers the new one.
        _selected = Ref<SceneObject>(object);
        UiEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(event); });
        if (!_pendingSelection)
            break;
        object = _pendingSelection->Get();
        _pendingSelection.reset();
    }
    // A request left after the eighth round is dropped, or it would take effect in a later,
    // unrelated selection.
    _pendingSelection.reset();
    _selecting = false;
}

void UiEventSystem::ProcessMove(glm::vec2 moveVector) {
    AxisEventData event;
    event.moveVector = moveVector;
    event.moveDir = DirectionOf(moveVector);
    if (event.moveDir == MoveDirection::None)
        return;
    SceneObject* selected = CurrentSelected();
    // With nothing selected, or an inactive object, the input only selects `firstSelected` and
    // moves no further.
    if (!selected || !selected->IsActiveInHierarchy()) {
        SetSelectedGameObject(firstSelected.Get());
        return;
    }
    event.selectedObject = _selected;
    UiEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(event); });
}

void UiEventSystem::ProcessSubmit() {
    BaseEventData event;
    event.selectedObject = _selected;
    UiEvents::Execute<ISubmitHandler>(CurrentSelected(), [&](ISubmitHandler& h) { h.OnSubmit(event); });
}

void UiEventSystem::ProcessCancel() {
    BaseEventData event;
    event.selectedObject = _selected;
    UiEvents::Execute<ICancelHandler>(CurrentSelected(), [&](ICancelHandler& h) { h.OnCancel(event); });
}

void UiEventSystem::ReadNavigation(InputSystem& system) {
    // Returns before _consumeNext is looked at, so a pending consume waits until navigation is on
    // again.
    if (!sendNavigationEvents)
        return;
    Keyboard& keys = system.GetKeyboard();
    glm::vec2 move = KeyboardMove(keys);
    bool submit = keys.WasPressedThisFrame(Key::Enter);
    bool cancel = keys.WasPressedThisFrame(Key::Escape);
    for (const auto& pad : system.Gamepads()) {
        if (!pad->IsEnabled())
            continue;
        glm::vec2 padMove = GamepadMove(*pad);
        // The strongest input wins instead of a sum; on a tie the keyboard or the earlier pad
        // stays.
        if (glm::length(padMove) > glm::length(move))
            move = padMove;
        submit = submit || pad->WasPressedThisFrame(GamepadButton::South);
        cancel = cancel || pad->WasPressedThisFrame(GamepadButton::East);
    }
    MoveDirection direction = DirectionOf(move);
    double now = Clock::Main().UnscaledTime();
    // Submit and cancel of this reading are dropped as well. Recording the direction keeps a held
    // key from counting as a new press in the next frame.
    if (_consumeNext) {
        _consumeNext = false;
        _heldDirection = direction;
        _nextMoveTime = now + moveRepeatDelay;
        return;
    }
    if (direction == MoveDirection::None) {
        _heldDirection = MoveDirection::None;
    } else if (direction != _heldDirection) {
        _heldDirection = direction;
        _nextMoveTime = now + moveRepeatDelay;
        ProcessMove(move);
    } else if (now >= _nextMoveTime) {
        // With the default delays, a key held from 2.0 s moves at about 2.0, 2.5, 2.6 and 2.7. The
        // next time counts from now, so a slow frame gives one step and no burst to catch up.
        _nextMoveTime = now + moveRepeatRate;
        ProcessMove(move);
    }
    // Sent after the move, so a submit in the same frame goes to the newly selected object.
    if (submit)
        ProcessSubmit();
    if (cancel)
        ProcessCancel();
}

}  // namespace orvo
