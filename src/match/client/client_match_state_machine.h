// The client match states: they pace what the local player sees between set-up and the end (controls
// shown, kick-off panel, goal celebration, swipe transition, results), follow the server's client state
// commands, travel back to the host in the first byte of each tick's input, and end the match on the
// client by turning a completion reason into the match's record.
#pragma once
#include <memory>

#include "foundation/state_machine/state_machine.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/bridge/gameplay_result.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class GameplayInputManager;
class LocalClientManager;
class NetworkRunner;
struct ClientStateTransitionCommand;

class ClientMatchStateMachineData : public StateMachineData {
public:
    GameplayInputManager* InputBehaviour = nullptr;
    NetworkRunner* Runner = nullptr;
    const IReadOnlyGameMode* MPGameMode = nullptr;
    orvo::GameplayCompleteReason GameplayCompleteReason = GameplayCompleteReason::None;
    TeamSide LocalTeamSide = TeamSide::None;
    const IMatchStatus* MatchStatus = nullptr;
    IGameplaySessionHandle* GameplaySessionHandle = nullptr;
    orvo::GameplayData GameplayData;
    bool IsGameplayLoadingScreenReadyForExit = false;
    bool HasMatchmakingScreenFullyExited = false;
    bool IsServer = false;
    /// The manager that owns the machine (its set-up handle, presentation and event hub).
    LocalClientManager* Manager = nullptr;
};

class ClientMatchState : public State<ClientMatchStateName> {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    virtual void CompleteMatch(GameplayCompleteReason reason);

protected:
    bool IsEarlyExiting() const;
    /// The runner's simulation time plus `duration` seconds.
    float GetEndTimestamp(float duration) const;
    float Now() const;
    void SetControlsVisible(bool visible);

    std::shared_ptr<ClientMatchStateMachineData> _clientMatchStateData;
};

class ClientMatchStateMachine : public StateMachine<ClientMatchStateName> {
public:
    explicit ClientMatchStateMachine(std::shared_ptr<ClientMatchStateMachineData> data,
                                     ClientMatchStateName initial = ClientMatchStateName::MatchSetup)
        : StateMachine(std::move(data), initial) {}

    ClientMatchStateName CurrentStateName() const { return _currentState; }
    ClientMatchState* CurrentState();
    /// Ignored while stopped.
    void CompleteMatch(GameplayCompleteReason reason);
    /// What a server command means on this client.
    void OnCommand(const ClientStateTransitionCommand& command, PlayerRef localPlayer);

protected:
    Table CreateStates() override;
};

}  // namespace orvo
