// The client side of a match with no window: it follows the server's client state commands through the
// client match phases and reports its phase in every tick's input, as the client match states will.
#pragma once
#include "engine/net/network_runner.h"
#include "match/core/shared/match_enums.h"
#include "match/session/users/client_state_command_system.h"

namespace orvo {

class HeadlessClient {
public:
    ClientMatchStateName State() const { return _state; }
    /// Set once a command ended the match on this peer.
    bool IsMatchComplete() const { return _state == ClientMatchStateName::MatchEnd; }
    ClientStateCommandName LastCommand() const { return _lastCommand; }
    /// The end command's player, when it named one.
    PlayerRef LastCommandPlayer() const { return _lastCommandPlayer; }

    /// Once per rendered frame, after the runner's update.
    void Update(NetworkRunner& runner);
    /// This tick's input: the phase in the first byte, no footballer input.
    void WriteInput(NetworkRunner& runner, NetworkInput& input) const;
    /// Asks the server to end the match for this peer's user.
    bool RequestQuit(NetworkRunner& runner);

private:
    void OnCommand(const ClientStateTransitionCommand& command);

    ClientMatchStateName _state = ClientMatchStateName::MatchSetup;
    ClientStateCommandSystem* _bound = nullptr;
    ClientStateCommandName _lastCommand = ClientStateCommandName::None;
    PlayerRef _lastCommandPlayer;
    int _resultsFrames = 0;
};

}  // namespace orvo
