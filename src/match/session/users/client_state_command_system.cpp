/*
 * Holds one replicated command and hands it to the peer's client match states when its simulation
 * time has come. The server writes it through IssueCommand; a server that is also a player runs it
 * at once if it is due, and otherwise Render checks on each frame. Run notes the command as the
 * previous one, which IsPending uses to refuse a repeat. Spawned and Despawned maintain the
 * per-runner table behind Of.
 */
#include "match/session/users/client_state_command_system.h"

namespace orvo {

ORVO_REGISTER(ClientStateTransitionCommand) {
    type.Field("CommandName", &ClientStateTransitionCommand::CommandName)
        .Field("Player", &ClientStateTransitionCommand::Player)
        .Field("ExecutionTimestamp", &ClientStateTransitionCommand::ExecutionTimestamp);
}
ORVO_REGISTER(ClientStateCommandSystem) {
    type.Field("_currentCommand", &ClientStateCommandSystem::_currentCommand);
}

namespace {
// One per runner: a host and its clients may share a process.
std::map<const NetworkRunner*, ClientStateCommandSystem*>& Live() {
    static std::map<const NetworkRunner*, ClientStateCommandSystem*> live;
    return live;
}
}  // namespace

ClientStateCommandSystem* ClientStateCommandSystem::Of(const NetworkRunner* runner) {
    auto found = Live().find(runner);
    return found == Live().end() ? nullptr : found->second;
}

float ClientStateCommandSystem::IssueCommand(ClientStateCommandName name, PlayerRef player, float delay) {
    // Without a runner the bare delay is returned and nothing is issued.
    float when = Runner() != nullptr ? Runner()->SimulationTime() + delay : delay;
    IssueCommand(ClientStateTransitionCommand{name, player, when});
    return when;
}

void ClientStateCommandSystem::IssueCommand(const ClientStateTransitionCommand& command) {
    if (command.CommandName == ClientStateCommandName::None || Runner() == nullptr || !Runner()->IsServer())
        return;
    _currentCommand = command;
    if (Runner()->IsPlayer() && IsPending())
        Run();
}

// A command must differ in name from the last one run and be later. After Running at 10.0 s, a
// GoalCelebration for 12.5 s passes from 12.5 s on, until Run records it.
bool ClientStateCommandSystem::IsPending() const {
    ClientStateTransitionCommand current = _currentCommand.Get();
    return current.CommandName != ClientStateCommandName::None &&
           current.CommandName != _previousCommand.CommandName &&
           _previousCommand.ExecutionTimestamp < current.ExecutionTimestamp &&
           Runner()->SimulationTime() >= current.ExecutionTimestamp;
}

void ClientStateCommandSystem::Run() {
    ClientStateTransitionCommand command = _currentCommand.Get();
    // Recorded before the callback, so that a nested check does not run the same command again.
    _previousCommand = command;
    if (_clientMatchStateMachine)
        _clientMatchStateMachine(command);
}

void ClientStateCommandSystem::Spawned() {
    Live()[Runner()] = this;
}

void ClientStateCommandSystem::Despawned(NetworkRunner& runner, bool) {
    if (auto found = Live().find(&runner); found != Live().end() && found->second == this)
        Live().erase(found);
}

void ClientStateCommandSystem::Render() {
    if (Runner() != nullptr && Runner()->IsPlayer() && IsPending())
        Run();
}

}  // namespace orvo
