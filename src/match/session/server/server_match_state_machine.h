// The host's match flow: set-up, start, kick-off, play, goal, end (or the tutorial), as a state machine
// over ServerMatchStateName whose states share one ServerMatchStateMachineData.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/task.h"
#include "foundation/state_machine/state_machine.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/pitch_behaviour.h"
#include "match/core/match/soccer_ball.h"
#include "match/session/server/server_status_reporter.h"
#include "match/session/users/base_user.h"
#include "match/session/users/client_state_command_system.h"

namespace orvo {

// Keys of the state table. The machine starts in MatchSetup; None has no state of its own.
enum class ServerMatchStateName : std::int32_t {
    None = 0,
    MatchSetup = 1,
    MatchStart = 2,
    WaitingForKickoff = 3,
    KickOff = 4,
    MatchRunning = 5,
    GoalScored = 6,
    MatchEnd = 7,
    FTUE = 8,
};
ORVO_ENUM(ServerMatchStateName, None, MatchSetup, MatchStart, WaitingForKickoff, KickOff, MatchRunning,
          GoalScored, MatchEnd, FTUE)

class IUserQueries {
public:
    virtual ~IUserQueries() = default;
    /// Clears `users` and fills it with every registered user.
    virtual void GetUsers(std::map<PlayerRef, IBaseUser*>& users) const = 0;
};

// The blackboard of the flow: states keep what they must hand to one another here, so that the end
// state can build the result whichever phase the match ended in. Many members may be null and are
// tested before use.
class ServerMatchStateMachineData : public StateMachineData, public IUserQueries {
public:
    NetworkPrefabRef UserPrefab, SoccerBallPrefab, StateCommandSystemPrefab, MPGameModePrefab;
    GameMode FusionGameMode = GameMode::Single;
    // Not owned. The states' Runner() throws std::logic_error while this is null, whereas the
    // machine's join and leave handling tests it first.
    NetworkRunner* Runner = nullptr;
    orvo::GameplayData GameplayData;
    // None until something ends the match. The end state derives the client command, the match
    // phase and the result grouping from it.
    orvo::GameplayCompleteReason GameplayCompleteReason = GameplayCompleteReason::None;
    const orvo::PitchBehaviour* PitchBehaviour = nullptr;
    // Weak: the runner despawns these before it reports its shutdown.
    Ref<MPSoccerBall> SoccerBall;
    Ref<orvo::MPGameMode> MPGameMode;
    Ref<orvo::MatchStatus> MatchStatus;
    Ref<orvo::TeamManager> TeamManager;
    // A Ref in here can be empty while its key remains, so test it before use. Erasing an entry
    // invalidates iterators to it, so do not remove players while looping over the map.
    std::map<PlayerRef, Ref<BaseUser>> UserObjects;
    std::shared_ptr<IGameplaySessionHandle> GameplaySessionHandle;
    Ref<orvo::ClientStateCommandSystem> ClientStateCommandSystem;
    // Tells the end state whether set-up had completed, and so whether a full result is built. If
    // still pending, it is settled with the end data.
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> ServerCompleteSetupHandle;
    std::shared_ptr<IFTUEProgressionTracking> FTUETracking;
    // The side that gave up by leaving, or None. It is set before the switch to the end state,
    // where it goes into the outcome beside the score.
    TeamSide ConcedingTeam = TeamSide::None;
    std::shared_ptr<orvo::ServerStatusReporter> ServerStatusReporter;
    orvo::ServerGameplayEventManager* ServerEventManager = nullptr;
    std::function<void()> CloseSession;
    /// Seconds of the clocks the phases measure: unscaled time (set-up time-out) and the wall clock
    /// (kick-off time-out). Tests and headless runs replace them.
    std::function<double()> UnscaledNow;
    std::function<double()> RealNow;

    void GetUsers(std::map<PlayerRef, IBaseUser*>& users) const override;
};

// Base of the phases. It gives them the shared data and one way to end the match; a phase
// overrides the tick and the join or leave hooks it needs, which do nothing by default.
class ServerMatchState : public State<ServerMatchStateName> {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    virtual void FixedUpdateNetwork() {}
    virtual void OnPlayerJoined(PlayerRef) {}
    virtual void OnPlayerLeft(PlayerRef) {}
    virtual void OnServerRequestedDisconnect(PlayerRef player);
    virtual void OnPlayerRequestDisconnect(PlayerRef player);
    // Not virtual, like the group version and the three endings below: phases cannot change the
    // handling itself, only the EndMatch it finishes with.
    void OnDisconnectedSingle(PlayerRef player);
    void OnDisconnectedGroup(const std::vector<PlayerRef>& players);
    void ForceEnd() { EndMatch(GameplayCompleteReason::ForceQuit); }
    void OnPrematureShutdown() { EndMatch(GameplayCompleteReason::ServerSideNetworkError); }
    void OnSingleplayerSuspendTimeout() { EndMatch(GameplayCompleteReason::SingleplayerSuspendTimeout); }

protected:
    // Virtual so that the end state can make it empty, which stops a second ending from restarting
    // the end or replacing its reason.
    virtual void EndMatch(GameplayCompleteReason reason);
    bool IsEarlyExiting() const;
    void RemovePlayer(PlayerRef player);
    void DisconnectClient(PlayerRef player);
    bool IsClientInState(ClientMatchStateName state, PlayerRef player) const;
    bool AreAllClientsInState(ClientMatchStateName state) const;
    ServerMatchStateMachineData& Data() const;
    NetworkRunner& Runner() const;
    void Switch(ServerMatchStateName next) { SetState(next, true, true, false); }

    // Null until Init, and null after it if the data had another type; go through Data(), which
    // checks.
    std::shared_ptr<ServerMatchStateMachineData> _serverMatchStateData;
};

// Owns no match logic itself: it guards each event with IsRunning() and leaves the answer to the
// current state.
class ServerMatchStateMachine : public StateMachine<ServerMatchStateName>, public IUserQueries {
public:
    // The base is built before the member, so it takes its copy of the pointer before the move
    // empties the parameter.
    explicit ServerMatchStateMachine(std::shared_ptr<ServerMatchStateMachineData> data)
        : StateMachine(data, ServerMatchStateName::MatchSetup), _serverMatchStateData(std::move(data)) {}

    ServerMatchStateName CurrentStateName() const { return CurrentStateKey(); }
    // An unchecked cast, valid only because CreateStates registers nothing but ServerMatchState
    // types.
    ServerMatchState& CurrentMatchState() { return static_cast<ServerMatchState&>(CurrentState()); }
    ServerMatchStateMachineData& Data() const { return *_serverMatchStateData; }

    void OnPlayerJoined(PlayerRef player);
    void OnPlayerLeft(PlayerRef player);
    void FixedUpdateNetwork();
    void OnDisconnectedSingle(PlayerRef player);
    void OnDisconnectedGroup(const std::vector<PlayerRef>& players);
    void OnServerRequestedDisconnect(PlayerRef player);
    void OnPlayerRequestDisconnect(PlayerRef player);
    void ForceQuit();
    void OnPrematureShutdown();
    void OnSingleplayerSuspendTimeout();
    void GetUsers(std::map<PlayerRef, IBaseUser*>& users) const override { _serverMatchStateData->GetUsers(users); }

protected:
    Table CreateStates() override;

private:
    // The same object the base was given, kept under its own type so that Data() needs no cast.
    std::shared_ptr<ServerMatchStateMachineData> _serverMatchStateData;
};

}  // namespace orvo
