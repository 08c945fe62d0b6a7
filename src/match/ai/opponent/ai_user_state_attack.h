// The computer opponent while its side has the ball: each frame it tries, in this order, to shoot, to react
// to an incoming slide tackle, to pass under pressure and to use the special ability; when none acts it
// heads for the goal by a directed move or drifts to low heat.
#pragma once
#include <limits>
#include <vector>

#include "match/ai/opponent/ai_user_state_machine.h"

namespace orvo::ai {

class LocalAIUserState_Attack : public LocalAIUserState {
public:
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    glm::vec3 TargetPoint() const { return _targetPoint; }
    bool IsChargingShot() const { return _isChargingShot; }
    bool AlreadyShot() const { return _alreadyShot; }
    double ReleaseChargeShotTime() const { return _releaseChargeShotTime; }

private:
    void CalculateTargetPoint();
    void ClearAlreadyReacted();
    bool TryShoot();
    bool CanShoot();
    void StartChargeShoot();
    void ReleaseShot();
    void ResetChargeShot();
    bool ReactToTackle();
    bool TryPass();
    void PerformPass();
    void MoveToHeatmapLowPointWhileAttacking();
    void DirectedMoveHeatmapWhileAttacking();
    glm::vec2 DrawShotDirection() const;
    void MoveTowardGoalWhileCharging();
    const IReadOnlyGoal* OppositionGoal() const;

    float _prevShootAttemptTime = 0;
    glm::vec3 _targetPoint{0.0f};
    float _passTryTimer = 0;
    float _distToGoal = std::numeric_limits<float>::max();
    bool _isChargingShot = false;
    double _releaseChargeShotTime = 0;
    bool _alreadyShot = false;
    std::vector<const IReadOnlySoccerPlayer*> _alreadyReacted;
    std::vector<const IReadOnlySoccerPlayer*> _oppositionCached;
    float _abilityIntervalTimer = 0;
};

/// The footballer layers of both sides (or of one side) without `self`.
HeatmapLayer PlayerLayersWithout(HeatmapLayer sides, HeatmapLayer self);
inline constexpr HeatmapLayer kHomePlayerLayers =
    HeatmapLayer::HomeP1 | HeatmapLayer::HomeP2 | HeatmapLayer::HomeP3 | HeatmapLayer::HomeP4;
inline constexpr HeatmapLayer kAwayPlayerLayers =
    HeatmapLayer::AwayP1 | HeatmapLayer::AwayP2 | HeatmapLayer::AwayP3 | HeatmapLayer::AwayP4;

}  // namespace orvo::ai
