// The networked rules of a running match: whose input is held, the mode's flags and hooks, and the count
// of users ready for the teams to be spawned. The team manager, match status and its clock are
// components of the same object.
#pragma once
#include <memory>
#include <set>

#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/core/match/match_relays.h"
#include "match/core/match/match_status.h"
#include "match/core/match/match_tracker.h"
#include "match/core/match/team_manager.h"

namespace orvo {

enum class GameModeGameplayFlags : std::int32_t { None = 0 };
ORVO_ENUM(GameModeGameplayFlags, None)
ORVO_FLAGS(GameModeGameplayFlags)

/// The host's view of the running mode that gameplay code reports to and sets flags on.
class IMPGameMode : public IReadOnlyGameMode {
public:
    /// The fan-out of gameplay events; host only, after the mode was initialised (null before).
    virtual orvo::GameplayServerEvents* GameplayServerEvents() const = 0;
    virtual void SetGameplayFlagState(GameModeGameplayFlags flags, bool state) = 0;
    virtual bool GetGameplayFlagState(GameModeGameplayFlags flags) const = 0;
};

class MPGameMode : public NetworkBehaviour, public IMPGameMode {
public:
    // IReadOnlyGameMode
    const ITeamManager* TeamManager() const override { return _teamManager; }
    const IMatchStatus* MatchStatus() const override { return _matchStatus; }
    /// The relays on the game mode's object; null when it carries none.
    ICameraShakeController* CameraShakeController() const override { return _cameraShakeController; }
    ICrowdController* CrowdController() const override { return _crowdController; }
    /// Both teams initialised and the ball present on this peer.
    bool IsSetupComplete() const override;
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const override {
        flags = InputControlFlags::None;
        return false;
    }
    bool TryCreateAIUserSubStateMachine(StateMachineData&,
                                        std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) override {
        machine.reset();
        return false;
    }
    bool GetInputPauseState(TeamSide teamSide, InputPauseFlag flagQuery) const override;
    bool IsGoalAutomaticallyScored() const override { return false; }

    orvo::TeamManager* Teams() const { return _teamManager; }
    orvo::MatchStatus* Status() const { return _matchStatus; }
    MPMatchTracker& Tracker() { return _tracker; }
    // IMPGameMode
    orvo::GameplayServerEvents* GameplayServerEvents() const override { return _serverEvents.get(); }
    void SetGameplayFlagState(GameModeGameplayFlags flags, bool state) override;
    bool GetGameplayFlagState(GameModeGameplayFlags flags) const override;

    /// Host, in the spawn callback: phase MatchSetup, the match length and a paused clock; the gameplay
    /// event fan-out over `eventManager`.
    virtual void Initialize(std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                            IGameplayServerEventManager* eventManager);
    float MatchLengthSeconds() const { return _matchLengthSec; }
    void SetMatchLengthSeconds(float seconds) { _matchLengthSec = seconds; }

    // Hooks the gameplay events call; the camera shake reacts to tackles, skills, abilities, goals and shots
    /// The tracker times possession on the host; a mode that overrides it calls it.
    virtual void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner);
    virtual void OnPassAttempted(const PassData&) {}
    virtual void OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                   float tackleDuration) {}
    virtual void OnTacklePerformed(const TacklePerformedData& tackleData);
    virtual void OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer);
    virtual void OnAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer, const IReadOnlyAbility* ability);
    virtual void OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    virtual void OnShotTaken(const ShotData& shotDesc);
    /// False: the goalkeeper keeps its own forced-throw time.
    virtual bool TryGetGoalkeeperForceThrowTimeOverride(float& forceThrowTimeOverride) const {
        forceThrowTimeOverride = 0;
        return false;
    }
    /// The goalkeeper's team's nearest footballer that is not stunned (none when there is none); always true.
    virtual bool TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer& goalkeeper, const IReadOnlySoccerPlayer*& target) const;
    /// The ball bounced off a pitch wall.
    void OnBallWallBounce(const IReadOnlySoccerBall& soccerBall);

    /// The users that reported ready, each counted once (host).
    std::uint8_t PlayersReadyForSpawn() const { return static_cast<std::uint8_t>(_readyPlayers.size()); }
    /// A connection that left before the teams were made no longer counts as ready.
    void ForgetReadyPlayer(PlayerRef player) { _readyPlayers.erase(player); }
    void RPC_ReadyForTeamSpawn(const RpcInfo& info);

    /// The spawned game mode of `runner`'s match, or null.
    static MPGameMode* Of(const NetworkRunner* runner);

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    void Render() override;

    /// Host: the side's held inputs become exactly `flags` (Both: both sides; None: nothing).
    void SetInputPauseFlags(TeamSide teamSide, InputPauseFlag flags);

protected:
    Networked<InputPauseFlag> HomePauseFlags;
    Networked<InputPauseFlag> AwayPauseFlags;
    Networked<GameModeGameplayFlags> _gameplayFlags;

private:
    /// The team manager and match status on the same object (the spawn callback runs before Spawned).
    void FindServices();

    orvo::TeamManager* _teamManager = nullptr;
    orvo::MatchStatus* _matchStatus = nullptr;
    ICameraShakeController* _cameraShakeController = nullptr;
    ICrowdController* _crowdController = nullptr;
    IGameplayCameraShake* _cameraShake = nullptr;
    float _matchLengthSec = 180;
    bool _wasTeamSpawnRPCSent = false;
    std::set<PlayerRef> _readyPlayers;
    MPMatchTracker _tracker;
    std::unique_ptr<orvo::GameplayServerEvents> _serverEvents;

    ORVO_TYPE(MPGameMode, NetworkBehaviour);
};

/// The ordinary match: no input held, no automatic goals, accidental goals count.
class MPClassicGameMode : public MPGameMode {
public:
    bool IsGoalAutomaticallyScored() const override { return false; }
    ORVO_TYPE(MPClassicGameMode, MPGameMode);
};

}  // namespace orvo
