// The outfield footballer: its identity and stats, its action-state machine, what its movement and states
// ask of it, and on the host the input actions of each tick (tackle, clear, pass, shoot, skill, ability)
// with passing, pass reception and tackling.
#pragma once
#include <memory>
#include <optional>

#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/action_states/skill_state.h"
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
class IQueuedReceiveBallHandler;
class MPSoccerPlayerShoot;
class MPSoccerPlayerPassing;
class MPSoccerPlayerTackle;
class MPLobPassMarker;
class MPPlayerChargeUIManager;
class WallPassPreview;
class UIPlayerCanvas;

class MPSoccerPlayer : public MPBasePlayer, public virtual IReadOnlySoccerPlayer {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayer; }
    void FixedUpdateNetwork() override;
    /// Every peer: the replicated animation properties reach the animator.
    void Render() override;

    // IReadOnlyBasePlayer
    orvo::ControlState ControlState() const final { return _controlState; }
    ActionStateKey GetCurrentActionStateKey() const final;

    // MPBasePlayer
    bool IsInputPaused() const final;
    void ResetPlayer() override;
    /// The model's animator, rig, head bone and ball point go to the footballer, its movement and look-at.
    void DistributeInfoFromFrontEndFacade(SceneObject& model) override;
    /// Moves the character meshes of the visuals to that render layer.
    void SetSkinnedMeshRendererLayer(int renderLayer) override;
    /// Stunned is followed by Recover, everything else by Move (both forced).
    void OnActionComplete(ActionStateKey key) override;
    /// Not while the current state is Stunned or Recover.
    bool CanTakePossession(IPossessableBall& ball) override;
    /// A queued first-time kick goes off; otherwise the footballer takes the ball in ControlBall.
    void OnGainedPossession() override;
    void OnLostPossession() override;
    /// The ability hears of it; a won ball is taken.
    void OnSuccessfulTackle(IPossessableBall* ball, const TackleStunData& stun) override;

    /// Host, before spawn: identity, stats and character, then the action states.
    void Initialize(NetworkBehaviour* team, std::int32_t playerIndex, const MPSoccerPlayerStats& stats,
                    std::string_view characterId);
    bool SetState(ActionStateKey key, const ActionStateData* data = nullptr, bool force = false);
    /// An unforced request of a state the footballer's template may lack: false when it has none.
    bool RequestState(ActionStateKey key, const ActionStateData& data);
    MPSoccerPlayerActionStateBehaviour* CurrentState() const;

    const SoccerPlayerGlobalStats& GlobalStats() const override;
    /// The tuning to use where no match locator provides it (tests, tools).
    void SetGlobalStats(std::shared_ptr<const SoccerPlayerGlobalStats> stats) {
        _globalStats = std::move(stats);
    }
    const MPSoccerPlayerStats& Stats() const override;
    MPSoccerPlayerActionStateMachine& StateMachine() const {
        return _stateMachine != nullptr ? *_stateMachine : FindStateMachine();
    }
    MPSoccerPlayerMovement* Movement() const;

    /// With the ball [OnBallMinSpeed, OnBallMaxSpeed] x m, without it the off-ball pair, m = the multiplier.
    Range CalculateSpeedRange(float inputMultiplier) const {
        return CalculateSpeedRange(inputMultiplier, GlobalStats());
    }
    /// The same with the tuning GlobalStats() gives, already looked up.
    Range CalculateSpeedRange(float inputMultiplier, const SoccerPlayerGlobalStats& tuning) const;
    /// [0, the maximum speed with or without the ball].
    Range CalculateSpeedRange() const;
    /// Jumps to the range's minimum from below; otherwise eases towards the stat's target inside the range
    /// by AccelerationBase x the engine's frame time.
    float CalculateSpeed(float currentSpeed, Range range) const {
        return CalculateSpeed(currentSpeed, range, GlobalStats());
    }
    float CalculateSpeed(float currentSpeed, Range range, const SoccerPlayerGlobalStats& tuning) const;
    glm::vec3 GetVelocity() const override;
    void StopMoving();

    // Capabilities (the rules are SoccerPlayerCapabilities'; these gather the facts)
    CapabilityFacts Capabilities() const;
    bool IsActive() const override;
    bool IsReceivingBall() const override;
    bool CanPass() const override { return SoccerPlayerCapabilities::CanPass(Capabilities()); }
    bool CanShoot() const override { return SoccerPlayerCapabilities::CanShoot(Capabilities()); }
    bool CanClearBall() const override { return SoccerPlayerCapabilities::CanClearBall(Capabilities()); }
    bool CanSlideTackle() const override { return SoccerPlayerCapabilities::CanSlideTackle(Capabilities()); }
    bool CanSkill() const override { return SoccerPlayerCapabilities::CanSkill(Capabilities()); }
    bool CanStartAction(InputActionName action) const {
        return SoccerPlayerCapabilities::CanStartAction(action, Capabilities());
    }
    bool CanUseAction(InputActionName action) const {
        return SoccerPlayerCapabilities::CanUseAction(action, Capabilities());
    }
    /// Active and neither stunned nor getting up.
    bool CanReceivePass() const override;
    PassType GetPassType(float heldSeconds) const override {
        return SoccerPlayerCapabilities::GetPassType(heldSeconds, GlobalStats());
    }
    float CalculatePassSpeed(PassType type, bool isMissedPass, float magnitude) const override {
        return SoccerPlayerCapabilities::CalculatePassSpeed(type, isMissedPass, magnitude, Stats().Pass(),
                                                            GlobalStats());
    }
    float CalculateSlideTackleDuration() const override {
        return SoccerPlayerCapabilities::CalculateSlideTackleDuration(Stats().Defence(), GlobalStats());
    }
    float MaxTackleDistance() const override {
        return SoccerPlayerCapabilities::MaxTackleDistance(Stats().Defence(), GlobalStats());
    }
    /// The cooldown queries of the slide tackle (key Tackle) and the skill move (key Skill); without the
    /// state: not cooling down, 0 remaining, ratio 1.
    bool IsSlideTackleCoolingDown() const override {
        return CooldownOf(ActionStateKey::Tackle, &MPActionStateBehaviour::IsStateInCooldown, false);
    }
    float GetSlideTackleCooldownRemainingDuration() const override;
    float GetSlideTackleCooldownRatio() const override;
    bool IsSkillInCooldown() const override {
        return CooldownOf(ActionStateKey::Skill, &MPActionStateBehaviour::IsStateInCooldown, false);
    }
    float GetSkillCooldownRemainingDuration() const override;
    float GetSkillCooldownRatio() const override;

    bool CanStartPassCharge() const override {
        return SoccerPlayerCapabilities::CanStartPassCharge(Capabilities());
    }
    bool CanStartShotCharge() const override {
        return SoccerPlayerCapabilities::CanStartShotCharge(Capabilities());
    }
    bool CanPerformAbility() const override {
        return SoccerPlayerCapabilities::CanPerformAbility(Capabilities());
    }

    // IReadOnlySoccerPlayer: the rest of the view
    bool IsChargingTackle() const override { return ChargingActionName() == InputActionName::Tackle; }
    Transform* CenterVFXContainer() const override { return _centerVFXContainer; }
    Transform* BottomVFXContainer() const override { return _bottomVFXContainer; }
    const IReadOnlySoccerPlayer* MarkingPlayer() const override;
    /// HomeP1..HomeP4 or AwayP1..AwayP4 by index; None outside a team's slots.
    HeatmapLayer SelfHeatLayer() const override;
    HeatmapLayer UseLayers() const override { return _useLayers; }
    void SetUseLayers(HeatmapLayer layers) override { _useLayers = layers; }
    const IReadOnlyAbility* Ability() const override;
    /// False without an ability component or with the do-nothing one.
    bool HasAbility() const override;
    /// The ability component on the footballer's object, or null.
    AbilityBase* AbilityComponent() const;
    float GetWeakShotMaxTiming() const override;
    float GetCommonShotMaxTiming() const override;
    float GetAwesomeShotMaxTiming() const override;
    float GetAutoShotTiming() const override;
    const orvo::ArchetypeStats& ArchetypeStats() const override;
    InputActionName ChargingActionName() const override { return _chargingActionName; }
    float ChargingTime() const override { return _chargingTime; }
    /// The aimed point in the opposition goal for the stick and the charge held for `time` seconds.
    glm::vec3 CalculateShotTarget(glm::vec2 direction, float time) const override;
    /// The passing rules' receiver for the stick and the pass type of `time` held; none outside a match.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2 direction, float time,
                                                        std::optional<float>& xWall,
                                                        std::optional<float>& zWall) const override;
    bool IsLobPassTargetPlayer() const override { return _isLobPassTargetPlayer; }
    std::pair<glm::vec2, float> GetLobPassDestinationInput() const override;
    /// The charge a shot held for `chargingTime` seconds has reached (0 without a shooting component).
    float CalculateShotCharge(float chargingTime) const;

    // Passing (host)
    /// The pass of an executed pass input: to the input's receiver (who must be a team-mate), off the wall
    /// it encodes, or into space; a forced kick-off picks the receiver itself. The marking ends with it.
    void Pass(const PlayerInputData& input, bool isForcedKickOff);
    /// The kick-off was not taken in time: pass with the current input.
    void ForceKickOff();
    void ClearBall(const PlayerInputData& input);
    /// (r.x, 0.7, r.y) normalised, r the stick or the facing for an idle stick.
    glm::vec3 CalculateClearKickDir(const PlayerInputData& input) const;
    /// From the ball: a pass is on its way to `passDestination`, arriving in `passTime` seconds.
    void StartReceivingPass(glm::vec3 passDestination, float passTime);
    void SetIsPassingTarget(bool isPassingTarget, bool isWallReceivingTarget);
    bool IsPassingTarget() const { return _isPassingTarget; }
    bool IsWallReceivingTarget() const { return _isWallReceivingTarget; }
    /// The handler acts when the ball arrives; one already queued is told it was cancelled.
    void QueueReceiveBallHandler(IQueuedReceiveBallHandler* handler);
    IQueuedReceiveBallHandler* QueuedReceiveBallHandler() const;
    /// A pass input's action vector names a wall: (x, 0) the side wall at x, (0, z) the end wall at z.
    static void GetWallPassingData(glm::vec2 actionVector, std::optional<float>& xWall,
                                   std::optional<float>& zWall);
    static float GetRawInputMagnitude(const PlayerInputData& input);
    glm::vec3 CalculateLobPassDirection(const PlayerInputData& input) const;

    // Tackling (host)
    /// A slide towards an opponent or the ball (by id), or straight on for the empty id.
    void SlideTackle(orvo::NetworkBehaviourID targetId);
    /// A slide will reach this footballer in `timeToImpact` seconds.
    void NotifyIncomingSlideTackle(double timeToImpact);
    bool HasActiveIncomingSlideTackleThreat() const;
    /// A failed direct slide at this footballer while it holds the ball: it dodges forward.
    void AvoidTackle(TackleType tackleType, TackleInteraction interaction);
    /// A skill move along the stick (the facing for an idle stick); reported when it starts.
    void StartSkill(glm::vec2 inputDirection);
    /// The forward skill of a dodge: no dodge flag, nothing reported.
    void StartSkill(FlickDirection flick);
    /// A punch always lands; nothing else lands during a skill move or a brute charge.
    bool DetermineTackleSuccess(const IReadOnlyBasePlayer& tackler, TackleType tackleType,
                                TackleInteraction interaction) const;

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
    /// The shot animation's options, then the kick on layer 0.
    void PlayShotAnimation(bool hasFollowThrough, bool isRightFoot, ShotAnimation animation);
    /// The aim marker in the goal, on this peer.
    void SetShootingTargetVisibility(bool visible) { _shootingTargetVisible = visible; }
    void SetShootingTargetPosition(glm::vec3 position) { _shootingTargetPosition = position; }
    bool IsShootingTargetVisible() const { return _shootingTargetVisible; }
    glm::vec3 ShootingTargetPosition() const { return _shootingTargetPosition; }
    /// Starts the state's presentation on this peer ahead of the host: false when it is the current state,
    /// the machine has none for the key, or its entry rule refuses the current state.
    bool TryClientActionStateEnter(ActionStateKey key);
    /// The typed front end of the model's animator, or null while the footballer has no model.
    SoccerPlayerAnimator* Animator() const;
    /// The animation most recently asked for on this peer, and how many were asked for.
    PlayerAnimationStates LastAnimation() const { return _lastAnimation; }
    int AnimationsPlayed() const { return _animationsPlayed; }
    bool IsHandRaised() const { return _isHandRaised; }
    /// Head- and chest-height reference points of the model: the ball's height against them picks a
    /// header or a volley. Null while the model has none.
    Transform* HighControlTransform() const { return _controlTransformHigh; }
    Transform* MediumControlTransform() const { return _controlTransformMedium; }
    void SetControlTransforms(Transform* high, Transform* medium) {
        _controlTransformHigh = high;
        _controlTransformMedium = medium;
    }
    void SetVFXContainers(Transform* center, Transform* bottom) {
        _centerVFXContainer = center;
        _bottomVFXContainer = bottom;
    }
    /// The match ball as the match's locator gives it, or null outside a match.
    static const IReadOnlySoccerBall* MatchBall();
    /// Seconds between two skill moves, fixed at initialisation from the skill stat.
    float SkillCooldown() const { return _skillCooldown; }
    SoccerPlayerLookAt GetLookAt() const { return _lookAt; }
    bool IsAIStrafing() const {
        return (_inputFlags.Get() & static_cast<std::uint32_t>(PlayerInputFlags::AIStrafe)) != 0;
    }

    MPSoccerPlayerPassing* Passing() const;
    MPSoccerPlayerTackle* Tackling() const;
    MPSoccerPlayerShoot* Shooting() const;
    // On-screen companions on the footballer's object (null when absent); see presentation/.
    MPPlayerChargeUIManager* ChargeManager() const;
    MPLobPassMarker* LobPassMarker() const;
    UIPlayerCanvas* PlayerCanvas() const;
    WallPassPreview* PassPreview() const;
    /// Shows where a clearance of that input would land, or hides the lob marker when nowhere.
    void DisplayClearBallMarker(const PlayerInputData& input);
    /// Each rendered frame on a peer with a local player: the charge bar, the receiving marker and, for
    /// the footballer this person owns, the pass preview.
    void RenderOwnDisplay();
    /// IsOwnedByLocalUser as the rendered frame sees it: looked up once a frame and tick (ownership only
    /// changes in a tick), afresh on each call before the clock's first frame.
    bool IsOwnedByLocalUserThisFrame() const;
    /// The networked footballer with that id on this runner, or null.
    MPSoccerPlayer* FindFootballer(orvo::NetworkBehaviourID id) const;

private:
    MPSoccerPlayerActionStateMachine& FindStateMachine() const;
    // The held input action (host)
    void HandleInput(const PlayerInputData& input);
    void UpdateMarking(const PlayerInputData& input);
    void StartAction(const PlayerInputData& input);
    void UpdateAction(const PlayerInputData& input);
    void ExecuteAction(const PlayerInputData& input);
    void CancelAction();
    void ClearChargingData();
    void SetChargingVectors(const PlayerInputData& input);
    void AnticipateLocalAction();
    void OnControlStateChanged();
    void UpdateRaisedHand(bool raise);
    // The owning client's pass preview (presentation/)
    void UpdatePassPreview(const PlayerInputData& input, MPPlayerChargeUIManager* bar);
    void HidePassPreview(MPPlayerChargeUIManager* bar);
    /// Whether any part of the pass preview is drawn or a team-mate is marked for the lob.
    bool IsPassPreviewShowing(const MPPlayerChargeUIManager* bar) const;
    void SetLobPassTarget(MPSoccerPlayer* target, glm::vec3 destination);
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
    Networked<orvo::NetworkBehaviourID> _markingPlayer;
    Networked<orvo::NetworkBehaviourID> _queuedReceiveBallObject;
    Networked<bool> _isPassingTarget;
    Networked<bool> _isWallReceivingTarget;
    Networked<InputActionName> _chargingActionName{InputActionName::None};
    Networked<float> _chargingTime;
    Networked<glm::vec3> _chargingVector;
    Networked<glm::vec3> _actionVector;
    Networked<SoccerPlayerLookAt> _lookAt{SoccerPlayerLookAt::SoccerBall};
    Networked<float> _skillCooldown;

    MPSoccerPlayer* _markedPlayer = nullptr;
    double _incomingSlideTackleWindowEndSimTime = 0;
    PlayerInputData _serverCachedInput;
    float _inputActionStartTime = 0;
    bool _isLobPassTargetPlayer = false;
    glm::vec3 _lobPassDestination{0};
    orvo::NetworkBehaviourID _lobPassTarget;  // owning client: the team-mate marked to take the held lob
    HeatmapLayer _useLayers = HeatmapLayer::None;
    Transform* _centerVFXContainer = nullptr;
    Transform* _bottomVFXContainer = nullptr;
    Transform* _controlTransformHigh = nullptr;
    Transform* _controlTransformMedium = nullptr;
    mutable MPSoccerPlayerStats _statsView;
    mutable bool _statsViewCurrent = false;  // _statsView holds the host's words; see Stats()

    float _raiseHandDuration = 0.2f;  // seconds the raised-hand pose takes to blend in or out
    std::shared_ptr<const SoccerPlayerGlobalStats> _globalStats;
    mutable MPSoccerPlayerActionStateMachine* _stateMachine = nullptr;
    mutable MPSoccerPlayerMovement* _movement = nullptr;
    mutable SoccerPlayerAnimator* _animator = nullptr;
    mutable MPSoccerPlayerPassing* _passBehaviour = nullptr;
    mutable MPSoccerPlayerTackle* _tackleBehaviour = nullptr;
    PlayerAnimationStates _lastAnimation = PlayerAnimationStates::Move;
    int _animationsPlayed = 0;
    bool _shootingTargetVisible = false;
    glm::vec3 _shootingTargetPosition{0};
    // Presentation memos (presentation/): the frame's ownership answer, and the display companions
    // found while the object's components keep their stamp.
    struct DisplayParts {
        std::uint64_t stamp = 0;
        MPPlayerChargeUIManager* bar = nullptr;
        MPLobPassMarker* marker = nullptr;
        WallPassPreview* preview = nullptr;
    };
    const DisplayParts& Parts() const;
    mutable DisplayParts _displayParts;
    // The display as a frame left it with nothing shown: the companions' stamp and revisions then. While
    // they hold and nothing asks to be shown, a frame has nothing to change (see RenderOwnDisplay).
    struct DisplayRest {
        bool valid = false;
        std::uint64_t stamp = 0;
        std::uint32_t bar = 0, marker = 0, preview = 0;
    };
    bool DisplayStillAtRest() const;
    void NoteDisplayRest(const DisplayParts& parts, bool idle);
    DisplayRest _displayRest;
    mutable std::int64_t _ownerMemoFrame = -1;
    mutable std::int32_t _ownerMemoTick = -1;
    mutable bool _ownerMemo = false;

    ORVO_TYPE(MPSoccerPlayer, MPBasePlayer);
};

template <typename R>
R MPSoccerPlayer::CooldownOf(ActionStateKey key, R (MPActionStateBehaviour::*query)() const,
                             R missing) const {
    MPActionStateBehaviour* state = nullptr;
    return StateMachine().TryGetState(key, state) ? (state->*query)() : missing;
}

}  // namespace orvo
