// Gathers, between two ticks, one steered player's stick, flags and at most one action with its life
// cycle (begin charging, update, execute, cancel), and writes the result into the team's input.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "match/core/shared/network_input.h"

namespace orvo {

/// Raised with the action and its data.
using InputActionEvent = Event<InputActionName, const InputActionData&>;

class InputAccumulator {
public:
    glm::vec2 MovementDirection() const { return _inputData.MovementDirection; }
    void SetMovementDirection(glm::vec2 direction) { _inputData.MovementDirection = direction; }
    float MovementMagnitude() const { return _inputData.MovementMagnitude; }
    void SetMovementMagnitude(float magnitude) { _inputData.MovementMagnitude = magnitude; }
    std::uint32_t Flags() const { return _inputData.Flags; }
    void SetFlags(std::uint32_t flags) { _inputData.Flags = flags; }
    InputActionName ActionName() const { return _inputData.ActionName; }
    InputActionState ActionState() const { return _inputData.ActionState; }
    glm::vec2 ActionDataRawInput() const { return _inputData.ActionData.RawInput; }
    NetworkBehaviourID ActionDataTargetId() const { return _inputData.ActionData.TargetId; }
    const PlayerInputData& InputData() const { return _inputData; }

    bool BeginCharge(InputActionName actionName, glm::vec2 rawInput = glm::vec2(0),
                     glm::vec3 actionVector = glm::vec3(0), NetworkBehaviourID targetId = {});
    bool BeginCharge(InputActionName actionName, const InputActionData& data);
    bool UpdateActionInput(InputActionName actionName, glm::vec2 rawInput, glm::vec3 actionVector);
    bool UpdateActionData(InputActionName actionName, glm::vec2 rawInput, glm::vec3 actionVector);
    bool UpdateActionTarget(InputActionName actionName, NetworkBehaviourID targetId);
    bool UpdateActionData(InputActionName actionName, glm::vec2 rawInput, glm::vec3 actionVector,
                          NetworkBehaviourID targetId);
    bool Execute(InputActionName actionName);
    void CancelAction();
    void Reset();
    /// Once per gathered tick, after TrySetPlayerInputData: an executed action is sent exactly once.
    void Update(float deltaTime);
    float TryGetActionChargeTime(InputActionName actionName) const;
    void TrySetPlayerInputData(const IReadOnlyBasePlayer& player, TeamInputData& teamInputData) const;

    InputActionEvent ActionBeginCharging;
    InputActionEvent ActionUpdateCharging;
    InputActionEvent ActionExecuted;

private:
    bool IsHeld() const { return _inputData.ActionName != InputActionName::None; }
    float SinceStart() const;

    PlayerInputData _inputData;
    double _actionStartTime = 0;
};

}  // namespace orvo
