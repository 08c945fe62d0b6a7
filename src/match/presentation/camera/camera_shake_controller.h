// The networked camera shake. On the host, gameplay events (tackles, great shots, goals, skills, abilities,
// wall bounces) become one shake record per team; each playing client reads its own team's record in its
// rendered frames and raises one shake request per new record, carrying only the part of the shake still
// to run. A record may come from the other player (a hosting client), so what a request carries is
// clamped to the ranges configured here.
#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/net/network_runner.h"
#include "match/core/match/match_relays.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

/// One team's latest shake, as replicated (20 bytes).
struct MPTeamCameraShakeData {
    float Frequency = 0;
    float Amplitude = 0;
    float Duration = 0;   // seconds
    float StartTime = 0;  // the runner's simulation time when written
    std::int32_t LastChangedTick = 0;

    void SetCameraShakeData(const NetworkRunner& runner, const MPCameraShakeData& shakeData);
    bool operator==(const MPTeamCameraShakeData&) const = default;
    ORVO_STRUCT(MPTeamCameraShakeData)
};

/// What the client makes of a team record seen at `simulationTime`: nothing when the shake has run out,
/// else its remainder with every value inside the limits.
struct CameraShakeLimits {
    float maxAmplitude = 5;
    float maxFrequency = 30;
    float maxDuration = 3;  // seconds
    ORVO_STRUCT(CameraShakeLimits)
};
bool TryGetRemainingShake(const MPTeamCameraShakeData& record, float simulationTime, const CameraShakeLimits& limits,
                          MPCameraShakeData& remaining);

class MPCameraShakeController : public NetworkBehaviour, public ICameraShakeController, public IGameplayCameraShake {
public:
    // Set in content.
    MPCameraShakeData _playerTackled, _opponentPlayerTackled, _playerKnockedOut;
    MPCameraShakeData _playerAwesomeShot, _opponentAwesomeShot;
    MPCameraShakeData _playerScoredGoal, _opponentScoredGoal;
    MPCameraShakeData _playerUsedSkill, _opponentUsedSkill;
    MPCameraShakeData _playerUsedAbility, _opponentUsedAbility;
    MPCameraShakeData _playerWellTimedSkill, _opponentWellTimedSkill;
    MPCameraShakeData _ballBouncedOffWall;
    CameraShakeLimits _limits;

    // Host
    void OnPlayerTackled(const TacklePerformedData& tackleData) override;
    void OnShotTaken(const ShotData& shotData) override;
    void OnGoalScored(TeamSide scoringSide) override;
    void OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) override;
    void OnAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer) override;
    void OnBallWallBounce(const IReadOnlySoccerBall& soccerBall) override;
    void SetTeamCameraShakeData(TeamSide side, const MPCameraShakeData& data);
    void SetOppositeTeamCameraShakeData(TeamSide side, const MPCameraShakeData& data);

    // Client
    int AddCameraShakeRequested(std::function<void(const MPCameraShakeData&)> listener) override;
    void RemoveCameraShakeRequested(int listener) override { _listeners.erase(listener); }
    TeamSide LocalPlayerTeamSide();
    /// Throws std::logic_error while the local side is not known.
    MPTeamCameraShakeData LocalPlayerTeamCameraShakeData() const;
    MPTeamCameraShakeData TeamRecord(TeamSide side) const;

    /// The per-frame client check (the rendered frame runs it).
    void CheckForShake();
    void Render() override { CheckForShake(); }

private:
    void Raise(const MPCameraShakeData& data);

    Networked<MPTeamCameraShakeData> _homeTeamCameraShakeData;
    Networked<MPTeamCameraShakeData> _awayTeamCameraShakeData;
    TeamSide _cachedLocalPlayerTeamSide = TeamSide::None;
    std::int32_t _cachedLastChangedTick = 0;
    int _nextListener = 1;
    std::map<int, std::function<void(const MPCameraShakeData&)>> _listeners;

    ORVO_TYPE(MPCameraShakeController, NetworkBehaviour);
};

}  // namespace orvo
