/*
 * Plays the client's part in a match by keeping one phase, which server commands set and Update
 * moves on where a screen would have. Update also hooks OnCommand to the command system, so no
 * command arrives before the first Update that finds one. WriteInput then reports the current
 * phase.
 */
#include "match/session/host/headless_client.h"

#include "match/core/match/game_mode.h"
#include "match/core/shared/network_input.h"
#include "match/session/users/base_user.h"

namespace orvo {

void HeadlessClient::Update(NetworkRunner& runner) {
    if (!runner.IsRunning() || !runner.IsPlayer())
        return;
    ClientStateCommandSystem* system = ClientStateCommandSystem::Of(&runner);
    // Registers once for each command system; a different one is bound anew. The callback holds
    // this, so the client must stay at its address while commands can arrive.
    if (system != nullptr && system != _bound) {
        _bound = system;
        system->ClientInitialize([this](const ClientStateTransitionCommand& command) { OnCommand(command); });
    }
    MPGameMode* mode = MPGameMode::Of(&runner);
    // The branches exclude one another, so one call advances at most one phase. Setup completes
    // only when the game mode is ready and the local user exists.
    if (_state == ClientMatchStateName::MatchSetup && mode != nullptr && mode->IsSetupComplete() &&
        BaseUser::Local(&runner) != nullptr)
        _state = ClientMatchStateName::MatchSetupComplete;
    else if (_state == ClientMatchStateName::ExitMatchmakingScreen)
        _state = ClientMatchStateName::ReadyForMatchStart;  // no matchmaking screen to wait for
    else if (_state == ClientMatchStateName::Results && ++_resultsFrames > 1)
        _state = ClientMatchStateName::MatchEnd;  // no results screen to wait for
}

void HeadlessClient::OnCommand(const ClientStateTransitionCommand& command) {
    using C = ClientStateCommandName;
    _lastCommand = command.CommandName;
    _lastCommandPlayer = command.Player;
    // A command without its own case ends the match, so a new one that should not do so needs a
    // case here.
    switch (command.CommandName) {
        case C::ExitMatchMakingScreen:
            _state = ClientMatchStateName::ExitMatchmakingScreen;
            break;
        case C::MatchStart:
            _state = ClientMatchStateName::PreKickOff;
            break;
        case C::Running:
            _state = ClientMatchStateName::Running;
            break;
        case C::GoalCelebration:
            _state = ClientMatchStateName::GoalCelebration;
            break;
        case C::FTUE:
            _state = ClientMatchStateName::FTUE;
            break;
        case C::Results:
            _state = ClientMatchStateName::Results;
            // The first Update after this counts 1 and stays in Results; the second counts 2 and
            // moves to MatchEnd.
            _resultsFrames = 0;
            break;
        default:  // every early end
            _state = ClientMatchStateName::MatchEnd;
            break;
    }
}

// The input type must match the runner's mode; apart from the phase, the data keeps its initial
// values.
void HeadlessClient::WriteInput(NetworkRunner& runner, NetworkInput& input) const {
    if (runner.IsSinglePlayer()) {
        SingleplayerInputData data{};
        data.CurrentClientState = _state;
        input.Set(data);
    } else {
        MultiplayerInputData data{};
        data.CurrentClientState = _state;
        input.Set(data);
    }
}

// Returns true only when this call made the request; without a local user, or once one was made,
// it does nothing. QuitRequestMonitor polls the same HasRequestedDisconnect.
bool HeadlessClient::RequestQuit(NetworkRunner& runner) {
    BaseUser* user = BaseUser::Local(&runner);
    if (user == nullptr || user->HasRequestedDisconnect())
        return false;
    user->RequestDisconnect();
    return true;
}

}  // namespace orvo
