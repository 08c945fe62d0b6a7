// The outfield direct controller of a person's team: turns the gameplay input manager's events into the
// actions of its input accumulator, keeps the control flags in line with what the controlled footballer
// can do now (cancelling a held action whose control went away) and switches footballer by hand.
#pragma once
#include "match/control/team/direct_controllers.h"
#include "match/core/shared/input_accumulator.h"

namespace orvo {

class IGameplayInputManager;

class HumanSoccerPlayerController : public DirectSoccerPlayerController {
public:
    /// Metres from the ball beyond which a stick-less switch prefers a goal-side teammate.
    float _switchTargetingDist = 4;
    float _moveInputAcceleration = 5;

    void Initialize(ITeamController& teamController) override;
    /// With the input manager given directly (tests, and a client without the local client slot).
    void Initialize(ITeamController& teamController, IGameplayInputManager& input);
    void PopulateTeamInputData(TeamInputData& inputData) override;
    void UpdateInputFlags();
    void LateStep() override;
    const InputAccumulator& Accumulator() const { return _inputAccumulator; }

    void OnSwitchPlayerInput(glm::vec2 direction);
    void OnTackleChargeStartInput();
    void OnTackleInput();
    void OnTackleCancelInput();
    void OnClearChargeStartInput(glm::vec2 raw);
    void OnClearChargeUpdateInput(glm::vec2 raw);
    void OnClearBall();
    void OnPassChargeStartInput(glm::vec2 raw);
    void OnPassChargeUpdateInput(glm::vec2 raw);
    void OnPassInput(glm::vec2 raw);
    void OnShootChargeStartInput(glm::vec2 raw);
    void OnShootChargeUpdateInput(glm::vec2 raw);
    void OnShootInput(glm::vec2 raw);
    void OnSkillInput(glm::vec2 raw);
    void OnAbilityChargeStartInput(glm::vec2 raw);
    void OnAbilityChargeUpdateInput(glm::vec2 raw);
    void OnAbilityInput(glm::vec2 raw);

    static InputControlFlags ActionNameToControlFlag(InputActionName actionName, InputActionState actionState);
    static void SetControlFlagState(InputControlFlags& flags, InputControlFlags flag, bool isEnabled);

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool UpdatePassInputActionData(glm::vec2 direction);
    void SubscribeAccumulator();

    InputAccumulator _inputAccumulator;
    IGameplayInputManager* _gameplayInputManager = nullptr;
    double _controlledPlayerSwapTime = 0;
    std::vector<Disposable> _inputSubscriptions;
    std::vector<Disposable> _accumulatorSubscriptions;

    ORVO_TYPE(HumanSoccerPlayerController, DirectSoccerPlayerController);
};

}  // namespace orvo
