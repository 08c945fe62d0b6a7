// The outfield footballer on the host: its identity and stats, its action-state machine, and what its
// movement and states ask of it. The input actions (passing, shooting, tackling, skills, abilities) are
// added with ball play.
#pragma once
#include <memory>

#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/player/soccer_player_capabilities.h"
#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shared/speed_range.h"

namespace orvo {

class AbilityBase;
class ActionStateData;
class MPSoccerPlayerActionStateMachine;
class MPSoccerPlayerMovement;
class MPSoccerPlayerActionStateBehaviour;
class SoccerPlayerAnimator;

class MPSoccerPlayer : public MPBasePlayer {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayer; }
    void FixedUpdateNetwork() override;
    /// Every peer: the replicated animation properties reach the animator.
    void Render() override;

    // IReadOnlyBasePlayer
    orvo::ControlState ControlState() const override { return _controlState; }
    ActionStateKey GetCurrentActionStateKey() const override;

    // MPBasePlayer
    bool IsInputPaused() const override;
    void ResetPlayer() override;
    /// The model's animator, rig, head bone and ball point go to the footballer, its movement and look-at.
    void DistributeInfoFromFrontEndFacade(SceneObject& model) override;
    /// Stunned is followed by Recover, everything else by Move (both forced).
    void OnActionComplete(ActionStateKey key) override;
    /// Not while the current state is Stunned or Recover.
    bool CanTakePossession(IPossessableBall& ball) override;
    /// The ability hears of it (a charge turns into a dash).
    void OnGainedPossession() override;

    /// The ability component on the footballer's object, or null.
    AbilityBase* AbilityComponent() const;
    /// False without an ability component or with the do-nothing one.
    bool HasAbility() const;
    /// Open play and an ability: the Ability action is processed only then.
    bool CanPerformAbility() const;

    /// Host, before spawn: identity, stats and character, then the action states.
    void Initialize(NetworkBehaviour* team, std::int32_t playerIndex, const MPSoccerPlayerStats& stats,
                    std::string_view characterId);
    bool SetState(ActionStateKey key, const ActionStateData* data = nullptr, bool force = false);
    MPSoccerPlayerActionStateBehaviour* CurrentState() const;

    const SoccerPlayerGlobalStats& GlobalStats() const;
    /// The tuning to use where no match locator provides it (tests, tools).
    void SetGlobalStats(std::shared_ptr<const SoccerPlayerGlobalStats> stats) {
        _globalStats = std::move(stats);
    }
    MPSoccerPlayerStats Stats() const { return _stats; }
    MPSoccerPlayerActionStateMachine& StateMachine() const;
    MPSoccerPlayerMovement* Movement() const;

    /// With the ball [OnBallMinSpeed, OnBallMaxSpeed] x m, without it the off-ball pair, m = the multiplier.
    Range CalculateSpeedRange(float inputMultiplier) const;
    /// [0, the maximum speed with or without the ball].
    Range CalculateSpeedRange() const;
    /// Jumps to the range's minimum from below; otherwise eases towards the stat's target inside the range
    /// by AccelerationBase x the engine's frame time.
    float CalculateSpeed(float currentSpeed, Range range) const;
    glm::vec3 GetVelocity() const;
    void StopMoving();

    // Capabilities (the rules are SoccerPlayerCapabilities'; these gather the facts)
    CapabilityFacts Capabilities() const;
    bool IsActive() const;
    bool IsReceivingBall() const;
    bool CanPass() const { return SoccerPlayerCapabilities::CanPass(Capabilities()); }
    bool CanShoot() const { return SoccerPlayerCapabilities::CanShoot(Capabilities()); }
    bool CanClearBall() const { return SoccerPlayerCapabilities::CanClearBall(Capabilities()); }
    bool CanSlideTackle() const { return SoccerPlayerCapabilities::CanSlideTackle(Capabilities()); }
    bool CanSkill() const { return SoccerPlayerCapabilities::CanSkill(Capabilities()); }
    bool CanStartAction(InputActionName action) const {
        return SoccerPlayerCapabilities::CanStartAction(action, Capabilities());
    }
    bool CanUseAction(InputActionName action) const {
        return SoccerPlayerCapabilities::CanUseAction(action, Capabilities());
    }
    /// Active and neither stunned nor getting up.
    bool CanReceivePass() const;
    PassType GetPassType(float heldSeconds) const {
        return SoccerPlayerCapabilities::GetPassType(heldSeconds, GlobalStats());
    }
    float CalculatePassSpeed(PassType type, bool isMissedPass, float magnitude) const {
        return SoccerPlayerCapabilities::CalculatePassSpeed(type, isMissedPass, magnitude, Stats().Pass(),
                                                            GlobalStats());
    }
    float CalculateSlideTackleDuration() const {
        return SoccerPlayerCapabilities::CalculateSlideTackleDuration(Stats().Defence(), GlobalStats());
    }
    float MaxTackleDistance() const {
        return SoccerPlayerCapabilities::MaxTackleDistance(Stats().Defence(), GlobalStats());
    }
    /// The cooldown queries of the slide tackle (key Tackle) and the skill move (key Skill); without the
    /// state: not cooling down, 0 remaining, ratio 1.
    bool IsSlideTackleCoolingDown() const {
        return CooldownOf(ActionStateKey::Tackle, &MPActionStateBehaviour::IsStateInCooldown, false);
    }
    float GetSlideTackleCooldownRemainingDuration() const;
    float GetSlideTackleCooldownRatio() const;
    bool IsSkillInCooldown() const {
        return CooldownOf(ActionStateKey::Skill, &MPActionStateBehaviour::IsStateInCooldown, false);
    }
    float GetSkillCooldownRemainingDuration() const;
    float GetSkillCooldownRatio() const;

    /// Knocked over by a tackle, punch or hit: an unforced Stunned.
    void ReceiveStun(const TackleStunData& stun);
    /// Every footballer stands in GoalScored (unforced); the scorer celebrates.
    void NotifyGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    void OnKickOff();

    /// Plays the animation state on layer 0 of the footballer's animator (when it has one) and remembers it.
    void PlayAnimation(PlayerAnimationStates animation);
    /// The build-up lasts exactly until the ball arrives: playback speed 1 / contact time.
    void PlayBuildUpAnimation(PlayerAnimationStates animation, float contactTime);
    void SetAnimationShotRightFoot(bool isRightFoot) { _animMirror = !isRightFoot; }
    void SetAnimationShotFollowThrough(bool hasFollowThrough) {
        _animShotNoFollowThrough = !hasFollowThrough;
    }
    void SetAnimationShotType(ShotAnimation animation) {
        _animShotIndex = static_cast<std::int32_t>(animation);
    }
    void SetAnimationPossessionState(bool hasPossession) { _animHasPossession = hasPossession; }
    void SetAnimationKickBuildUp(bool isCharging) { _animIsChargingKick = isCharging; }
    /// Starts the state's presentation on this peer ahead of the host: false when it is the current state,
    /// the machine has none for the key, or its entry rule refuses the current state.
    bool TryClientActionStateEnter(ActionStateKey key);
    /// The typed front end of the model's animator, or null while the footballer has no model.
    SoccerPlayerAnimator* Animator() const;
    /// The animation most recently asked for on this peer, and how many were asked for.
    PlayerAnimationStates LastAnimation() const { return _lastAnimation; }
    int AnimationsPlayed() const { return _animationsPlayed; }
    bool IsHandRaised() const { return _isHandRaised; }

private:
    void AnticipateLocalAction();
    void OnControlStateChanged();
    void UpdateRaisedHand(bool raise);
    template <typename R>
    R CooldownOf(ActionStateKey key, R (MPActionStateBehaviour::*query)() const, R missing) const;

    Networked<MPSoccerPlayerStats> _stats;
    Networked<orvo::ControlState> _controlState{orvo::ControlState::AI};
    Networked<std::uint32_t> _inputFlags;
    Networked<bool> _isHandRaised;
    Networked<float> _raiseHandTimestamp;
    Networked<float> _animPlaybackSpeed{1.0f};
    Networked<bool> _animShotNoFollowThrough;
    Networked<bool> _animMirror;
    Networked<std::int32_t> _animShotIndex;
    Networked<bool> _animHasPossession;
    Networked<bool> _animIsChargingKick;

    float _raiseHandDuration = 0.2f;  // seconds the raised-hand pose takes to blend in or out
    std::shared_ptr<const SoccerPlayerGlobalStats> _globalStats;
    mutable MPSoccerPlayerActionStateMachine* _stateMachine = nullptr;
    mutable MPSoccerPlayerMovement* _movement = nullptr;
    mutable SoccerPlayerAnimator* _animator = nullptr;
    PlayerAnimationStates _lastAnimation = PlayerAnimationStates::Move;
    int _animationsPlayed = 0;

    ORVO_TYPE(MPSoccerPlayer, MPBasePlayer);
};

template <typename R>
R MPSoccerPlayer::CooldownOf(ActionStateKey key, R (MPActionStateBehaviour::*query)() const,
                             R missing) const {
    MPActionStateBehaviour* state = nullptr;
    return StateMachine().TryGetState(key, state) ? (state->*query)() : missing;
}

}  // namespace orvo
