// The goalkeeper direct controller of a person's team: the movement stick, passes (a throw at a teammate
// or into a direction) and clearances limited to a sector facing away from the keeper's own goal.
#pragma once
#include "match/control/team/direct_controllers.h"
#include "match/core/shared/input_accumulator.h"

namespace orvo {

class IGameplayInputManager;

class HumanGoalKeeperController : public DirectGoalkeeperController {
public:
    float _moveInputAcceleration = 5;
    /// Degrees from the pitch's z axis towards +x.
    float _minClearDirectionAngle = 55;
    float _maxClearDirectionAngle = 125;

    void Initialize(ITeamController& teamController) override;
    void Initialize(ITeamController& teamController, IGameplayInputManager& input);
    void PopulateTeamInputData(TeamInputData& inputData) override;
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) override;
    void UpdateInputFlags();
    void LateStep() override;
    const InputAccumulator& Accumulator() const { return _inputAccumulator; }

    void OnPassChargeStartInput(glm::vec2 raw);
    void OnPassChargeUpdateInput(glm::vec2 raw);
    void OnPassInput(glm::vec2 raw);
    void OnClearChargeStartInput(glm::vec2 raw);
    void OnClearChargeUpdateInput(glm::vec2 raw);
    void OnClearBall();

    static glm::vec2 AngleToDirection(float directionAngle);
    static float Vector2Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
    static glm::vec2 ClampVectorToSegment(glm::vec2 direction, glm::vec2 minDirection, glm::vec2 maxDirection);
    glm::vec2 GetClampedClearDirection(glm::vec2 direction) const;

protected:
    void OnDisable() override;

private:
    bool UpdateKeeperPass(glm::vec2 raw);
    NetworkBehaviourID CalculatePassingTarget(glm::vec2 direction) const;

    InputAccumulator _inputAccumulator;
    IGameplayInputManager* _gameplayInputManager = nullptr;
    glm::vec2 _minClearDirection{0}, _maxClearDirection{0};
    glm::vec2 _minClearDirectionMirror{0}, _maxClearDirectionMirror{0};
    std::vector<Disposable> _inputSubscriptions;
    std::vector<Disposable> _accumulatorSubscriptions;

    ORVO_TYPE(HumanGoalKeeperController, DirectGoalkeeperController);
};

}  // namespace orvo
