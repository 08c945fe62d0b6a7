/*
 * Keeps one action at a time in _inputData and moves it from StartCharge through Charging to
 * Execute. BeginCharge, the update methods and Execute are the caller's side: they return false
 * when another action is in the way, and otherwise store the data and raise an event.
 * TrySetPlayerInputData copies the current state out, and Update then advances or clears it, so
 * calling them in the other order would lose an executed action.
 */
#include "match/core/shared/input_accumulator.h"

#include "match/core/shared/unscaled_time.h"

namespace orvo {

float InputAccumulator::SinceStart() const {
    // Subtracting in double before narrowing keeps short charges precise even when the clock value
    // is large.
    return static_cast<float>(UnscaledTime::Now() - _actionStartTime);
}

bool InputAccumulator::BeginCharge(InputActionName actionName, glm::vec2 rawInput, glm::vec3 actionVector,
                                   NetworkBehaviourID targetId) {
    InputActionData data;
    data.ActionVector = actionVector;
    data.TargetId = targetId;
    data.RawInput = rawInput;
    return BeginCharge(actionName, data);
}

bool InputAccumulator::BeginCharge(InputActionName actionName, const InputActionData& data) {
    // IsHeld goes by the name, not the state, so beginning the same action again is refused too.
    if (IsHeld()) {
        return false;
    }
    _inputData.ActionName = actionName;
    _actionStartTime = UnscaledTime::Now();
    _inputData.ActionState = InputActionState::StartCharge;
    _inputData.ActionData = data;
    _inputData.ActionData.Time = 0;
    ActionBeginCharging.Invoke(actionName, data);
    return true;
}

bool InputAccumulator::UpdateActionInput(InputActionName actionName, glm::vec2 rawInput,
                                         glm::vec3 actionVector) {
    // Passes a default target, which replaces the stored one; a target set through
    // UpdateActionTarget has to be set again afterwards.
    return UpdateActionData(actionName, rawInput, actionVector, NetworkBehaviourID{});
}

bool InputAccumulator::UpdateActionData(InputActionName actionName, glm::vec2 rawInput,
                                        glm::vec3 actionVector) {
    return UpdateActionData(actionName, rawInput, actionVector, NetworkBehaviourID{});
}

bool InputAccumulator::UpdateActionTarget(InputActionName actionName, NetworkBehaviourID targetId) {
    return UpdateActionData(actionName, _inputData.ActionData.RawInput, _inputData.ActionData.ActionVector,
                            targetId);
}

bool InputAccumulator::UpdateActionData(InputActionName actionName, glm::vec2 rawInput,
                                        glm::vec3 actionVector, NetworkBehaviourID targetId) {
    if (actionName != _inputData.ActionName && _inputData.ActionState != InputActionState::None) {
        return false;
    }
    // With no action held, the start time moves to now on each call, so Time stays near 0; the
    // name and state are left alone.
    if (!IsHeld()) {
        _actionStartTime = UnscaledTime::Now();
    }
    _inputData.ActionData.RawInput = rawInput;
    _inputData.ActionData.ActionVector = actionVector;
    _inputData.ActionData.TargetId = targetId;
    _inputData.ActionData.Time = SinceStart();
    ActionUpdateCharging.Invoke(actionName, _inputData.ActionData);
    return true;
}

bool InputAccumulator::Execute(InputActionName actionName) {
    // An action may execute without charging first, with a Time near 0. After a charge begun at
    // 10.0, executing at 10.75 gives 0.75.
    if (!IsHeld()) {
        _actionStartTime = UnscaledTime::Now();
    } else if (actionName != _inputData.ActionName) {
        return false;
    }
    _inputData.ActionName = actionName;
    _inputData.ActionState = InputActionState::Execute;
    _inputData.ActionData.Time = SinceStart();
    ActionExecuted.Invoke(actionName, _inputData.ActionData);
    return true;
}

// No event is raised, so listeners do not learn of a cancel from here.
void InputAccumulator::CancelAction() {
    _inputData.ClearAction();
    _actionStartTime = 0;
}

void InputAccumulator::Reset() {
    _inputData = PlayerInputData{};
    _inputData.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
}

void InputAccumulator::Update(float) {
    switch (_inputData.ActionState) {
        case InputActionState::None:
            return;
        case InputActionState::Execute:
            _inputData.ClearAction();
            return;
        // StartCharge lasts until the first Update, so a copy taken before it still shows the
        // start of the charge.
        case InputActionState::StartCharge:
            _inputData.ActionState = InputActionState::Charging;
            _inputData.ActionData.Time = SinceStart();
            return;
        case InputActionState::Charging:
            _inputData.ActionData.Time = SinceStart();
            return;
    }
}

float InputAccumulator::TryGetActionChargeTime(InputActionName actionName) const {
    // Read live from the clock, so it can be ahead of the stored Time.
    return IsHeld() && actionName == _inputData.ActionName ? SinceStart() : 0.0f;
}

void InputAccumulator::TrySetPlayerInputData(const IReadOnlyBasePlayer& player,
                                             TeamInputData& teamInputData) const {
    // The goalkeeper has a slot of its own and its player index is not used.
    if (player.AsGoalKeeper() != nullptr) {
        teamInputData.GoalkeeperInputData = _inputData;
        return;
    }
    teamInputData.TrySetPlayerInputData(player.PlayerIndex(), _inputData);
}

}  // namespace orvo
