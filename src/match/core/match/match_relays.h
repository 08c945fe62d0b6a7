// The host-side ends of the relays the match calls so that every peer shows the same reaction: the
// camera shake (on the game mode's object) and the crowd (registered with the locator). The networked
// controllers of the presentation implement them; without one the calls go nowhere.
#pragma once
#include "match/core/shared/read_only_views.h"

namespace orvo {

struct TacklePerformedData;

class IGameplayCameraShake {
public:
    virtual ~IGameplayCameraShake() = default;
    virtual void OnPlayerTackled(const TacklePerformedData& tackleData) = 0;
    virtual void OnShotTaken(const ShotData& shot) = 0;
    virtual void OnGoalScored(TeamSide scoringSide) = 0;
    virtual void OnSkillTriggered(const IReadOnlySoccerPlayer& player) = 0;
    virtual void OnAbilityTriggered(const IReadOnlySoccerPlayer& player) = 0;
    virtual void OnBallWallBounce(const IReadOnlySoccerBall& ball) = 0;
};

class IGameplayCrowd {
public:
    virtual ~IGameplayCrowd() = default;
    virtual void OnMatchEnter() = 0;
    /// The reaction MatchExit for both sides.
    virtual void OnMatchExit() = 0;
    virtual void OnTacklePerformed(const TacklePerformedData& tackleData) = 0;
    virtual void OnShotTaken(const IReadOnlyBasePlayer& shotTaker) = 0;
    virtual void OnBlockedShot(const IReadOnlyBasePlayer& shotTaker) = 0;
};

}  // namespace orvo
