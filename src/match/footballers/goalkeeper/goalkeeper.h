// A team's networked goalkeeper. On the host he acts on his slot of the team's input each tick: charges
// and performs a throw or a clearance, is made to release a ball held too long, punches opponents in his
// goal area, gathers loose balls there, dives on every shot by the save decision and catches, parries or
// concedes when the shot ends. Every peer shows his animator from the networked values.
#pragma once
#include <memory>
#include <optional>

#include "match/core/bridge/gameplay_data.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/action_states/goalkeeper_action_states.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/goalkeeper/goalkeeper_stats.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/shared/footballer_audio_names.h"

namespace orvo {

class GoalkeeperAnimator;
class IMatchBall;
class MPGoalkeeperAudio;
class MPLobPassMarker;
class MPPlayerChargeUIManager;
class UIPlayerCanvas;
class MPGoalkeeperMovement;
class MPGoalkeeperPassing;
class MPSoccerPlayer;

class MPGoalkeeper : public MPBasePlayer, public IReadOnlyGoalKeeper, public ISavingGoalkeeper {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayer; }
    void FixedUpdateNetwork() override;
    void Render() override;

    // IReadOnlyBasePlayer
    orvo::ControlState ControlState() const final;
    ActionStateKey GetCurrentActionStateKey() const final;

    // MPBasePlayer
    /// The game mode's pause of his side's goalkeeper; false before the runner exists.
    bool IsInputPaused() const final;
    /// Back to the spot he was spawned on, in Move.
    void ResetPlayer() override;
    void DistributeInfoFromFrontEndFacade(SceneObject& model) override;
    /// Moves the character meshes of the visuals to that render layer.
    void SetSkinnedMeshRendererLayer(int renderLayer) override;
    /// Dive and Tackle are followed by Recover with his recovery time, everything else by Move (forced).
    void OnActionComplete(ActionStateKey key) override;
    void OnGainedPossession() override;
    void OnLostPossession() override;

    // IReadOnlyGoalKeeper
    bool CanPass() const override;
    bool CanClearBall() const override;
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2 direction) const override;

    /// Host, before spawn: the line-up's stats and character, player index -1, then the action states.
    void Initialize(NetworkBehaviour* team, const GameGoalkeeperData& goalkeeperData);
    void OnKickOff();
    /// Every goal: GoalScored (unforced), then the shot counter hears it.
    void OnGoalScored(orvo::TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    /// The save decision of a shot: a dive towards its destination (nothing for a Miss).
    void PerformDive(const GoalkeeperSaveData& saveData);
    /// The ball, when the shot marked for his save ends: the counted catch or parry.
    void PerformSave(IMatchBall& ball);
    // ISavingGoalkeeper
    void PerformSave(MPSoccerBall& ball) override;
    float CollectionTimeMult() const override { return GlobalStats().CollectionTimeMult; }
    /// The punch took the ball from its holder: he gathers it when the punch lands.
    void OnSuccessfulTackle(IPossessableBall* ball, const TackleStunData& stun) override;
    /// Requests the punch at `target`; false when the Tackle state refuses it (nobody is stunned then).
    bool TryTackleTarget(MPSoccerPlayer& target);

    // What the save rules read of him
    bool CanDive() const { return GetCurrentActionStateKey() == ActionStateKey::Move; }
    float GetParryDamageThreshold() const { return orvo::GetParryDamageThreshold(GlobalStats(), Stats()); }
    float GetGoalDamageThreshold() const { return orvo::GetGoalDamageThreshold(GlobalStats(), Stats()); }
    float GetBasicRecoveryTime() const { return orvo::GetBasicRecoveryTime(GlobalStats()); }
    float CalculateParryRecoveryTime() const {
        return orvo::CalculateParryRecoveryTime(GlobalStats(), Stats());
    }
    glm::vec3 DetermineGoalkeeperTargetPosition() const;
    std::int32_t TotalShotsFaced() const { return ShotCounter().GetTotalShotsFaced(); }
    std::int32_t RecentShotsFaced() const { return ShotCounter().GetRecentShotsFaced(); }

    /// The footballer his pass is marked for, or none.
    orvo::NetworkBehaviourID GetPassingTargetId() const;
    MPGameGoalkeeperStats Stats() const { return _stats; }
    /// Host: replaces the line-up's stats (tools, the tutorial's scripted keeper).
    void SetStats(const MPGameGoalkeeperStats& stats) { _stats = stats; }
    const MPGoalkeeperGlobalStats& GlobalStats() const;
    /// The tuning to use where no match provides one (tests, tools).
    void SetGlobalStats(std::shared_ptr<const MPGoalkeeperGlobalStats> stats) {
        _globalStats = std::move(stats);
    }
    MPGoalkeeperActionStateMachine& StateMachine() const {
        return _stateMachine != nullptr ? *_stateMachine : FindStateMachine();
    }
    MPGoalkeeperActionStateBehaviour* CurrentState() const { return StateMachine().CurrentState(); }
    bool SetState(ActionStateKey key, const ActionStateData* data = nullptr, bool force = false);
    MPGoalkeeperMovement* Movement() const;
    MPGoalkeeperPassing* Passing() const;
    MPGoalkeeperShotCounter& ShotCounter() const;
    GoalkeeperAnimator* Animator() const { return _animator; }
    MPGoalkeeperAudio* Audio() const;
    /// The on-screen companions on his object; null when absent (a windowless host has none).
    MPPlayerChargeUIManager* ChargeManager() const;
    MPLobPassMarker* ClearBallMarker() const;
    UIPlayerCanvas* PlayerCanvas() const;
    /// Shows the clearance's landing point for that input, or hides the marker when it lands nowhere.
    void UpdateClearBallMarker(const PlayerInputData& input);

    void PlayAnimation(GoalkeeperAnimationState state);
    /// Playback speed 1 / `animationTime` (1 for a time that is not positive).
    void SetAnimationPlaybackSpeed(float animationTime);
    GoalkeeperAnimationState LastAnimation() const { return _lastAnimation; }
    float AnimationPlaybackSpeed() const { return _animPlaybackSpeed; }

    SaveOutcome LastSaveOutcome() const { return _saveOutcome; }
    float RecoveryTime() const { return _recoveryTime; }
    InputActionName ChargingActionName() const { return _chargingActionName; }
    float ChargingTime() const { return _chargingTime; }
    glm::vec3 ClearKickVelocity() const { return _clearKickVelocity; }
    /// The clearance's launch velocity for that input.
    glm::vec3 CalculateClearBallVelocity(const PlayerInputData& input) const;
    /// The kick event of the clearance: a lob from his hands, only while he holds the ball in KickClear.
    void OnBallKicked();

    /// Seconds of simulation time; 0 without a runner.
    float SimulationTime() const;

private:
    MPGoalkeeperActionStateMachine& FindStateMachine() const;
    bool CanUseAction(InputActionName action) const;
    void StartAction(const PlayerInputData& input);
    void UpdateAction(const PlayerInputData& input);
    void ExecuteAction(const PlayerInputData& input);
    void CancelAction(InputActionName action);
    void ClearChargingData();
    void Pass(const PlayerInputData& input);
    void ClearBall(const PlayerInputData& input);
    void HandleAnimationEvents();
    void ReactToBall(const PlayerInputData& input);
    void ReleaseHeldBall(const PlayerInputData& input);
    /// The live footballer behind a read-only view, or null.
    MPSoccerPlayer* Footballer(const IReadOnlyBasePlayer* view) const;
    /// The opposing team's footballer nearest to him that is not stunned, or null.
    MPSoccerPlayer* NearestOpponent() const;
    /// Whom the forced release passes to: the game mode's choice (by default the nearest team-mate that
    /// is not stunned).
    MPSoccerPlayer* ForcedPassTarget() const;
    bool IsInMyGoalArea(glm::vec3 position) const;
    bool IsInOpenPlay() const;
    void PlaySound(GoalkeeperAudioName sound) const;
    /// Each rendered frame on a peer with a local player: the charge bar and the clearance marker.
    void RenderChargeDisplay();
    // The display as a frame left it with nothing shown: the object's components stamp and the
    // companions' revisions then. While they hold, a frame without the ball or a charge changes nothing.
    struct DisplayRest {
        bool valid = false;
        std::uint64_t stamp = 0;
        const MPPlayerChargeUIManager* barPart = nullptr;  // the companions then: alive while the stamp holds
        const MPLobPassMarker* markerPart = nullptr;
        std::uint32_t bar = 0, marker = 0;
    };
    DisplayRest _displayRest;

    Networked<MPGameGoalkeeperStats> _stats;
    Networked<std::uint32_t> _inputFlags;
    Networked<InputActionName> _chargingActionName;
    Networked<float> _chargingTime;
    Networked<glm::vec3> _chargingVector;
    Networked<bool> _animHasPossession;
    Networked<float> _animPlaybackSpeed{1.0f};
    Networked<SaveOutcome> _saveOutcome{SaveOutcome::Concede};
    Networked<float> _diveDamage;
    Networked<float> _recoveryTime;

    // Host only
    float _forceThrowTime = 0;
    glm::vec3 _clearKickVelocity{0};
    PlayerInputData _previousInput;

    std::shared_ptr<const MPGoalkeeperGlobalStats> _globalStats;
    mutable std::unique_ptr<MPGoalkeeperShotCounter> _shotCounter;
    mutable MPGoalkeeperActionStateMachine* _stateMachine = nullptr;
    mutable MPGoalkeeperMovement* _movement = nullptr;
    mutable MPGoalkeeperPassing* _passing = nullptr;
    mutable MPGoalkeeperAudio* _audio = nullptr;
    GoalkeeperAnimator* _animator = nullptr;
    GoalkeeperAnimationState _lastAnimation = GoalkeeperAnimationState::Move;

    ORVO_TYPE(MPGoalkeeper, MPBasePlayer);
};

}  // namespace orvo
