// The one networked server-to-client command: which client match state to take, for which player, and
// at what simulation time. Only the latest is replicated; each peer runs a command once.
#pragma once
#include <functional>

#include "engine/net/network_runner.h"

namespace orvo {

enum class ClientStateCommandName : std::int32_t {
    None = 0,
    MatchStart = 1,
    Running = 2,
    GoalCelebration = 3,
    Results = 4,
    OpponentDisconnect = 5,
    FTUE = 6,
    SinglePlayerQuit = 7,
    HostQuit = 8,
    ForceQuit = 9,
    SetupFail = 10,
    Timeout = 11,
    ExitMatchMakingScreen = 12,
    ServerRequestedDisconnect = 13,
    ClientRequestedDisconnect = 14,
    ServerSideNetworkError = 15,
};
ORVO_ENUM(ClientStateCommandName, None, MatchStart, Running, GoalCelebration, Results, OpponentDisconnect, FTUE,
          SinglePlayerQuit, HostQuit, ForceQuit, SetupFail, Timeout, ExitMatchMakingScreen,
          ServerRequestedDisconnect, ClientRequestedDisconnect, ServerSideNetworkError)

struct ClientStateTransitionCommand {
    ClientStateCommandName CommandName = ClientStateCommandName::None;
    PlayerRef Player;
    float ExecutionTimestamp = 0;  // simulation seconds
    bool operator==(const ClientStateTransitionCommand&) const = default;
    ORVO_STRUCT(ClientStateTransitionCommand)
};

/// What a peer's client match states bind to: each command is handed to `clientMatchStateMachine` once.
class IStateCommandSystemInitializable {
public:
    using Runner_ = std::function<void(const ClientStateTransitionCommand&)>;
    virtual ~IStateCommandSystemInitializable() = default;
    virtual void ClientInitialize(Runner_ clientMatchStateMachine) = 0;
};

class ClientStateCommandSystem : public NetworkBehaviour, public IStateCommandSystemInitializable {
public:
    /// Server only; a command named None is ignored. Returns the execution time.
    float IssueCommand(ClientStateCommandName name) { return IssueCommand(name, PlayerRef::None(), 0); }
    float IssueCommand(ClientStateCommandName name, PlayerRef player) { return IssueCommand(name, player, 0); }
    float IssueCommand(ClientStateCommandName name, float delay) { return IssueCommand(name, PlayerRef::None(), delay); }
    float IssueCommand(ClientStateCommandName name, PlayerRef player, float delay);
    void IssueCommand(const ClientStateTransitionCommand& command);

    /// This peer's client match states: each pending command is handed to it once.
    void ClientInitialize(Runner_ clientMatchStateMachine) override {
        _clientMatchStateMachine = std::move(clientMatchStateMachine);
    }
    ClientStateTransitionCommand CurrentCommand() const { return _currentCommand.Get(); }
    /// The spawned command system of `runner`'s match, or null.
    static ClientStateCommandSystem* Of(const NetworkRunner* runner);

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    void Render() override;

private:
    bool IsPending() const;
    void Run();

    Networked<ClientStateTransitionCommand> _currentCommand;
    ClientStateTransitionCommand _previousCommand;
    Runner_ _clientMatchStateMachine;

    ORVO_TYPE(ClientStateCommandSystem, NetworkBehaviour);
};

}  // namespace orvo
