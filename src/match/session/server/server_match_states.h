// The phases of the host's match flow.
#pragma once
#include <vector>

#include "match/session/server/server_match_state_machine.h"

namespace orvo {

// The only phase that admits players: in any other, the machine disconnects remote players who
// join and does not pass the join on.
class ServerMatchState_MatchSetup : public ServerMatchState {
public:
    enum class SetupSubstate : std::int32_t {
        None = 0,
        WaitingForReadyForSpawnTeams = 1,
        TeamsSpawning = 2,
        ClientSetup = 3,
        WaitingForClientReady = 4,
    };
    static constexpr float TimeoutTime = 25;  // unscaled seconds of set-up, from entry or the last join
    static constexpr float ExitScreenSyncDelay = 1;  // seconds between issuing and running the command

    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override;
    void FixedUpdateNetwork() override;
    void OnPlayerJoined(PlayerRef player) override;
    void OnPlayerLeft(PlayerRef player) override;
    SetupSubstate Substate() const { return _substate; }

private:
    void ClientSetup();
    void WaitingForClientReady();
    bool IsClientSetupFinishedReady() const;
    bool IsReadyForMatchStart() const;
    Task<void> TrySpawnTeams();
    Task<void> InitialiseUserTeams(PlayerRef player);
    void OnBeforeSpawnedUser(NetworkObject& object, PlayerRef player);

    int _requiredUserCount = 1;
    double _timeoutTimestamp = 0;
    std::vector<PlayerRef> _players;
    Task<void> _spawnTeamsTask;
    bool _spawnStarted = false;
    bool _allJoined = false;  // the deadline was moved once, when the last participant joined
    SetupSubstate _substate = SetupSubstate::None;
};

class ServerMatchState_MatchStart : public ServerMatchState {
public:
    static constexpr float SyncTimeDelay = 1;
    void OnEnter() override;
    void FixedUpdateNetwork() override;

private:
    float _stateEndTimestamp = 0;
};

class ServerMatchState_WaitingForKickOff : public ServerMatchState {
public:
    void OnEnter() override;
    void FixedUpdateNetwork() override;

private:
    float _stateEndTimestamp = 0;
};

class ServerMatchState_KickOff : public ServerMatchState {
public:
    static constexpr double _kickOffStateTimeout = 5;  // wall-clock seconds
    void OnEnter() override;
    void OnExit() override;
    void FixedUpdateNetwork() override;

private:
    // A double, as the RealNow clock is: wall-clock seconds can be large, and a float cannot tell
    // every whole second apart beyond 16,777,216.
    double _kickOffStartedAt = 0;
    bool _running = false;
    Disposable _passListener;
};

class ServerMatchState_MatchRunning : public ServerMatchState {
public:
    void OnEnter() override;
    void OnExit() override;
    void FixedUpdateNetwork() override;

private:
    Disposable _goalListener;
};

class ServerMatchState_GoalScored : public ServerMatchState {
public:
    static constexpr float SyncTimeDelay = 1;
    void OnEnter() override;
    void FixedUpdateNetwork() override;
    float StateEndTimestamp() const { return _stateEndTimestamp; }

private:
    float _stateEndTimestamp = 0;
    GoalCelebrationGameData _goalCelebrationDataToUse;
};

class MPFTUEGameMode;

/// The tutorial's own flow: the tutorial game mode runs its sequence; its end ends the match.
class ServerMatchState_FTUE : public ServerMatchState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnFTUEComplete();

private:
    // A plain pointer: it does not keep the mode alive, nor does it turn null when the mode goes,
    // as a Ref does.
    MPFTUEGameMode* _ftueGameMode = nullptr;
    Disposable _completeListener;
};

// The terminal phase. OnEnter prepares the result, then each tick either completes the match or
// lets finished clients go. Completion happens once per entry, and the ending reason stays fixed
// because EndMatch is empty.
class ServerMatchState_MatchEnd : public ServerMatchState {
public:
    // Seconds of simulation time, counted from entry: entered at 130, the match completes at 150
    // at the latest tick-wise, whatever the clients report.
    static constexpr float _timeoutLength = 20;
    void OnEnter() override;
    void FixedUpdateNetwork() override;
    // Empty so that a player quitting on the end screen does not become the conceding side after
    // the result was built.
    void OnPlayerRequestDisconnect(PlayerRef) override {}
    const GameplayCompleteData& CompleteData() const { return _completeData; }
    bool HasCompleted() const { return _hasCompleteBeenCalled; }

protected:
    // The inherited disconnect handlers still remove their players before they arrive here, which
    // is how a lost client stops holding up the end.
    void EndMatch(GameplayCompleteReason) override {}

private:
    void PreSetupEnd(ClientStateCommandName command);
    void PostSetupEnd(ClientStateCommandName command);
    // Has no side effects; the users it counts are removed by TryDisconnectPlayers or by the
    // disconnect handlers.
    bool ShouldCompleteMatch() const;
    void TryDisconnectPlayers();
    void CompleteMatch();

    // Filled during OnEnter, so it can be read before HasCompleted() turns true; it is handed out
    // only in CompleteMatch.
    GameplayCompleteData _completeData;
    bool _hasCompleteBeenCalled = false;
    float _timeoutTimestamp = 0;
};

}  // namespace orvo
