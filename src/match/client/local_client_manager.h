// The hub of the local side of a match on every peer that shows it: the gameplay input manager, the
// client match state machine, the client event hub, the team controllers (made once the local user
// object exists) and the per-tick input they gather; quit and disconnection requests become completion
// reasons of the state machine.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "foundation/blackboard/blackboard.h"
#include "match/client/client_event_manager.h"
#include "match/client/gameplay_achievements.h"
#include "match/client/client_match_state_machine.h"
#include "match/client/match_presentation.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/team_controller_interface.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/shared/network_input.h"

namespace orvo {

class GameplayAchievementManager;
class GameplayInputManager;
class NetworkInput;
class TeamController;
class IAchievementProgressionTracking;

/// The client's view of the match objects until the match core's own client locator exists: the
/// user's teams and the ball, as far as they offer the read-only views.
class ClientPlayingFieldStandIn : public IClientPlayingFieldLocator, public IClientPlayingField {
public:
    NetworkRunner* runner = nullptr;
    const IBaseUser* user = nullptr;
    std::function<const IReadOnlyBasePlayer*()> controlledPlayer;
    const IReadOnlyGoal* homeGoal = nullptr;  // the pitch's goals on this peer
    const IReadOnlyGoal* awayGoal = nullptr;

    const IReadOnlyGoal* GetFriendlyGoal(TeamSide side) const override;
    const IReadOnlyTeam* GetTeam(TeamSide side) const override;
    const IReadOnlyGoal* GetOppositionGoal(TeamSide side) const override { return GetFriendlyGoal(GetOppositionSide(side)); }
    const IReadOnlyTeam* GetOppositionTeam(TeamSide side) const override { return GetTeam(GetOppositionSide(side)); }
    const IReadOnlySoccerBall* GetSoccerBall() const override;
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override;
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide side) const override;
    TeamSide GetOppositionSide(TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }
    const IReadOnlyBasePlayer* GetLocalControlledPlayer() const override {
        return controlledPlayer ? controlledPlayer() : nullptr;
    }
    const PlayerMatchStats& GetMatchStats(TeamSide side) const override;
    bool IsWaitingForKickOffPass() const override;

private:
    PlayerMatchStats _empty;
};

class LocalClientManager : public Behaviour, public ILocalClient {
public:
    ~LocalClientManager() override;

    /// The scene's input manager (required) and the match's presentation (none: nothing is shown).
    void SetInputManager(GameplayInputManager* input);
    void SetPresentation(IMatchPresentation* presentation) { _presentation = presentation; }
    /// What the client's locator answers: its teams, ball, goals and deepest footballer.
    const ClientPlayingFieldStandIn& FieldLocator() const { return _field; }
    /// The goals of the pitch this peer built, which the client's locator answers for.
    void SetGoals(const IReadOnlyGoal* home, const IReadOnlyGoal* away) {
        _field.homeGoal = home;
        _field.awayGoal = away;
    }
    IMatchPresentation& Presentation() { return _presentation != nullptr ? *_presentation : _silent; }
    /// The stadium crowd, through the presentation (nothing without one).
    void SpawnCrowd() { Presentation().SpawnCrowd(); }
    void DespawnCrowd() { Presentation().DespawnCrowd(); }
    void SetCrowdAudioEnabled(bool enabled) { Presentation().SetCrowdAudioEnabled(enabled); }

    void Init(const GameplayData& gameplayData, IGameplaySessionHandle* sessionHandle,
              std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> clientSetupHandle,
              IAchievementProgressionTracking* tracking, IMatchQualityRelay* relay);
    void OnGameModeKnown(orvo::GameMode mode);
    void UserObjectSpawned(NetworkRunner& runner, const IBaseUser& user);
    /// This tick's input: 644 bytes in a single-player match, 324 otherwise, nothing before the teams exist.
    void GetClientInput(NetworkRunner& runner, NetworkInput& input);
    void OnGameplayLoadingScreenReadyForExit();
    void OnMatchmakingScreenFullyExited();
    void CompleteSetup();
    void CompleteSetup(GameplayCompleteData data);
    void InitializeCamera();
    void CompleteMatch(GameplayCompleteReason reason);
    void OnDisconnectedFromServer();
    void RequestQuit();
    Event<> QuitRequest;
    void DeInit();

    /// Each rendered frame, after the runner's update: binds the command system and the user object
    /// once they exist, then advances the state machine.
    void Frame(NetworkRunner* runner);

    ITeamController* GetTeamController(TeamSide side) const;
    bool IsLocalTeamSide(TeamSide side) const;
    bool IsLocalHumanTeamSide(TeamSide side) const;
    const IReadOnlyBasePlayer* GetLocalControlledPlayer() const;
    const std::vector<TeamController*>& TeamControllers() const { return _teamControllers; }

    bool IsFusionRunningAndUserSpawned() const override;
    NetworkRunner* Runner() const override { return _networkRunner; }
    const IReadOnlyGameMode* GameMode() const override;
    IGameplayInputManager* GameplayInput() const override;
    const IBaseUser* User() const;
    const IMatchStatus* MatchStatus() const;
    orvo::ConnectionType ConnectionType() const;
    bool IsLocalClientManagerSetupComplete() const { return _isSetupComplete; }
    bool IsMatchSetupComplete() const { return _clientSetupHandle && _clientSetupHandle->IsCompleted(); }
    bool IsMatchComplete() const;
    ClientMatchStateName CurrentClientState() const;
    ClientMatchStateMachine* StateMachine() const { return _clientMatchStateMachine.get(); }
    MPClientEventManager* EventManager() const { return _eventManager.get(); }
    const GameplayData& Data() const { return _gameplayData; }
    /// The line-up entry of the footballer whose networked id is `id` on `runner`: false, with an empty
    /// record, when the id is not a footballer's or its index is outside its team's line-up.
    bool GetGameSoccerPlayerDataFromNetworkID(const NetworkRunner* runner, NetworkBehaviourID id,
                                              GameSoccerPlayerData& data) const;
    /// Where the connection's latency and type arrive during the match; null when nothing reports them.
    IMatchQualityRelay* GetMatchQualityRelay() const { return _matchQualityRelay; }
    /// The score as last seen while the match status existed.
    MatchScore LastSeenScore() const { return _lastScore; }

    /// The team controllers' templates: each makes a controller with its two direct controllers.
    std::function<TeamController&(SceneObject& object)> makeHumanTeamController;
    std::function<TeamController&(SceneObject& object)> makeComputerTeamController;

private:
    void CreateTeamController(bool human, TeamSide side, const IBaseUser& user);

    GameplayInputManager* _inputManager = nullptr;
    IMatchPresentation* _presentation = nullptr;
    IMatchPresentation _silent;
    std::unique_ptr<ClientMatchStateMachine> _clientMatchStateMachine;
    std::shared_ptr<ClientMatchStateMachineData> _clientStateMachineData;
    std::shared_ptr<MPClientEventManager> _eventManager;
    const IBaseUser* _user = nullptr;
    std::vector<TeamController*> _teamControllers;
    std::vector<std::shared_ptr<SceneObject>> _teamControllerObjects;
    IGameplaySessionHandle* _gameplaySessionHandle = nullptr;
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> _clientSetupHandle;
    GameplayData _gameplayData;
    bool _isSetupComplete = false;
    bool _matchReleased = false;
    std::unique_ptr<GameplayAchievementManager> _gameplayAchievementManager;
    NetworkRunner* _networkRunner = nullptr;
    IMatchQualityRelay* _matchQualityRelay = nullptr;
    class ClientStateCommandSystem* _boundCommands = nullptr;
    ClientPlayingFieldStandIn _field;
    MatchScore _lastScore;
    std::shared_ptr<Blackboard> _homeTeamBlackboard, _awayTeamBlackboard;

    ORVO_TYPE(LocalClientManager, Behaviour);
};

}  // namespace orvo
