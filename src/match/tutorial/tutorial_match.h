// What the tutorial sees of its match: the game mode's events and input holds, and the footballers and
// ball it places. The host's match answers it; every call that changes the simulation is made inside a
// network tick (the steps queue them through the tick queue).
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "match/core/shared/match_records.h"
#include "match/tutorial/tutorial_types.h"

namespace orvo::ftue {

struct FTUEPassAttempt {
    FootballerId Passer;
    orvo::PassType PassType = PassType::Normal;
    bool BallInPassState = true;
    bool ReceiverIsLobTarget = false;  // the second footballer was marked as the lob's target
};
struct FTUETackle {
    FootballerId Tackler;
    FootballerId Target;
    bool IsSuccess = false;
    bool TacklerOwnsBall = false;
    float HoldSeconds = 0;  // how long the tackle button was held
};
struct FTUEShot {
    FootballerId Shooter;
    ShotTimingQuality Quality = ShotTimingQuality::Common;
};

/// The steps' view of the tutorial game mode: its seven events and the per-side input holds.
class IMPFTUEGameMode {
public:
    virtual ~IMPFTUEGameMode() = default;
    Event<FootballerId, FootballerId> PossessionChanged;  // previous owner, new owner (None: free ball)
    Event<const FTUEPassAttempt&> PassAttempted;
    Event<FootballerId, FootballerId, float> TackleAttempted;  // tackler, target, tackle duration
    Event<const FTUETackle&> TacklePerformed;
    Event<FootballerId> SkillTriggered;
    Event<TeamSide, FootballerId> GoalScored;
    Event<const FTUEShot&> ShotTaken;
    virtual void SetInputPauseFlagState(InputPauseFlag flags, bool isPause, TeamSide teamSide) = 0;
};

enum class FTUEBallState { Idle, Owned, Pass, Shot };

/// The match's footballers, ball, cameras and crowd as the tutorial moves them.
class ITutorialMatch {
public:
    virtual ~ITutorialMatch() = default;
    virtual int OutfieldCount(TeamSide side) const = 0;
    virtual bool Exists(FootballerId player) const = 0;
    virtual void SetActive(FootballerId player, bool active) = 0;
    virtual bool IsActive(FootballerId player) const = 0;
    virtual void Place(FootballerId player, const Marker& marker) = 0;
    virtual glm::vec3 Position(FootballerId player) const = 0;
    /// The side's goalkeeper spawn point.
    virtual Marker GoalkeeperSpawn(TeamSide side) const = 0;
    virtual void TakePossession(FootballerId player) = 0;
    /// The footballer stops, returns to its move state and drops its input.
    virtual void ResetPlayer(FootballerId player) = 0;
    virtual FootballerId BallOwner() const = 0;
    virtual FTUEBallState BallState() const = 0;
    /// The ball loses its owner and comes to rest.
    virtual void ReleaseBall() = 0;
    virtual void SetControlledPlayer(TeamSide side, FootballerId player) = 0;
    /// Whether the local side's controlled footballer may shoot now (open play, beyond its own half).
    virtual bool CanControlledPlayerShoot() const = 0;
    virtual bool IsInSkillMove(FootballerId player) const = 0;
    /// In its slide tackle (not the charge before it).
    virtual bool IsTackling(FootballerId player) const = 0;
    /// Sets the match state back to the tutorial's (after a goal moved it on).
    virtual void ResumeTutorialState() = 0;
    virtual void SetScore(int home, int away) = 0;
    /// Seats the stadium crowd (`present`) or removes it.
    virtual void SetCrowd(bool present) = 0;
    /// Whether the crowd's reactions are heard (off in a tutorial until its challenge).
    virtual void SetCrowdAudioEnabled(bool) {}
    /// On: the match camera stops, the output camera cuts as after a match and the exit camera comes on.
    /// Off: the output camera blends again.
    virtual void SetPostMatchCamera(bool on) = 0;
    /// Each side's held inputs as the game mode now has them (the host's networked flags).
    virtual void SetInputPauseFlags(InputPauseFlag home, InputPauseFlag away) {}
    /// The computer opponent hands its decisions to the tutorial's drills (its game-mode override state).
    virtual void InitAIUserController() {}
    /// The in-match goal announcement: the home side's goal board, then, with `transitionScreen`, the match
    /// transition; `done` is called when the announcement has ended (not when the match goes first).
    virtual void PlayGoalAnnouncement(bool crowdSound, bool transitionScreen, std::function<void()> done) = 0;
};

}  // namespace orvo::ftue
