/*
 * Runs one peer's local side of a match. Init builds the state machine and event hub, then Frame
 * polls until the user object and both line-ups exist and calls UserObjectSpawned, which makes the
 * team controllers. From then on GetClientInput packs what the controllers want into each tick's
 * input. The runner owns the match objects, so pointers to them are dropped when it stops or in
 * DeInit, and most queries answer null or a neutral value without a running runner.
 */
#include "match/client/local_client_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/collections/key_name.h"
#include "match/client/gameplay_achievements.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/team/computer_stand_in.h"
#include "match/control/team/human_goalkeeper_controller.h"
#include "match/control/team/human_soccer_player_controller.h"
#include "match/control/team/team_controller.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/soccer_player.h"
#include "match/session/users/base_user.h"
#include "match/core/field/playing_field.h"
#include "match/session/users/client_state_command_system.h"

namespace orvo {

ORVO_REGISTER(LocalClientManager) {}

// ---- the client's view of the match objects ----

const IReadOnlyTeam* ClientPlayingFieldStandIn::GetTeam(TeamSide side) const {
    // Teams are looked up through the user on each call, so the answer turns null as soon as the
    // manager clears the user at the end of a match.
    const ITeamManager* teams = user != nullptr ? user->TeamManager() : nullptr;
    return teams != nullptr ? teams->GetITeam(side) : nullptr;
}

const IReadOnlyGoal* ClientPlayingFieldStandIn::GetFriendlyGoal(TeamSide side) const {
    return side == TeamSide::Home ? homeGoal : side == TeamSide::Away ? awayGoal : nullptr;
}

const IReadOnlySoccerPlayer* ClientPlayingFieldStandIn::GetDeepestPlayer(TeamSide side) const {
    return FindDeepestPlayer(GetTeam(TeamSide::Home), GetTeam(TeamSide::Away), side);
}

const IReadOnlySoccerBall* ClientPlayingFieldStandIn::GetSoccerBall() const {
    // A runner without a ball gives null here too, since a dynamic_cast of a null pointer yields
    // null.
    return dynamic_cast<const IReadOnlySoccerBall*>(MPSoccerBall::Of(runner));
}

const IReadOnlyBasePlayer* ClientPlayingFieldStandIn::GetPlayerInPossession() const {
    const IReadOnlySoccerBall* ball = GetSoccerBall();
    return ball != nullptr ? ball->Owner() : nullptr;
}

const PlayerMatchStats& ClientPlayingFieldStandIn::GetMatchStats(TeamSide side) const {
    MPGameMode* mode = MPGameMode::Of(runner);
    // The return type is a reference, so the fallback has to be a member that outlives the call.
    return mode != nullptr ? mode->Tracker().GetMatchStats(side) : _empty;
}

bool ClientPlayingFieldStandIn::IsWaitingForKickOffPass() const {
    const IMatchStatus* status = user != nullptr ? user->MatchStatus() : nullptr;
    return status != nullptr && status->MatchState() == MatchStateName::Kickoff;
}

// ---- set-up and tear-down ----

namespace {

// The teams of a user whose game mode offers none yet: every team controller plays nobody.
class NullTeamManager : public ITeamManager {
public:
    // Answers as a game mode whose teams have not been made. The kick-off side is only a
    // placeholder, as no team can be had from it.
    TeamSide KickOffSide() const override { return TeamSide::Home; }
    const IReadOnlyTeam* GetITeam(TeamSide) const override { return nullptr; }
    bool TryGetITeam(TeamSide, const IReadOnlyTeam*& team) const override {
        team = nullptr;
        return false;
    }
    bool AreTeamsInitialized() const override { return false; }
};

}  // namespace

LocalClientManager::~LocalClientManager() {
    // The shared pointers are cleared only while they still name this object. A newer manager that
    // has already put itself there keeps its place.
    if (ClientMatchSystems::LocalClient == this)
        ClientMatchSystems::LocalClient = nullptr;
    if (ClientMatchSystems::PlayingFieldLocator == &_field)
        ClientMatchSystems::PlayingFieldLocator = nullptr;
    if (ClientMatchSystems::PlayingField == &_field)
        ClientMatchSystems::PlayingField = nullptr;
}

void LocalClientManager::SetInputManager(GameplayInputManager* input) {
    _inputManager = input;
    if (input != nullptr)
        input->SetLocalClient(this);
}

void LocalClientManager::Init(const GameplayData& gameplayData, IGameplaySessionHandle* sessionHandle,
                              std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> clientSetupHandle,
                              IAchievementProgressionTracking* tracking, IMatchQualityRelay* relay) {
    _isSetupComplete = false;
    _networkRunner = nullptr;
    _gameplaySessionHandle = sessionHandle;
    _clientSetupHandle = std::move(clientSetupHandle);
    _matchQualityRelay = relay;
    // Set before the input manager and state machine start, so that code they run can already find
    // this client.
    ClientMatchSystems::LocalClient = this;
    if (_inputManager != nullptr)
        _inputManager->Initialize();
    _gameplayData = gameplayData;
    _eventManager = std::make_shared<MPClientEventManager>();
    // The state machine and this manager share this one record: later calls such as
    // OnGameModeKnown and UserObjectSpawned write to it, and the machine was constructed with the
    // same pointer.
    _clientStateMachineData = std::make_shared<ClientMatchStateMachineData>();
    _clientStateMachineData->InputBehaviour = _inputManager;
    _clientStateMachineData->GameplayData = gameplayData;
    _clientStateMachineData->GameplaySessionHandle = sessionHandle;
    _clientStateMachineData->Manager = this;
    _clientMatchStateMachine = std::make_unique<ClientMatchStateMachine>(_clientStateMachineData);
    _clientMatchStateMachine->Run();
    // Achievements are optional. Without a tracker no manager is made, which DeInit allows for.
    if (tracking != nullptr) {
        _gameplayAchievementManager = std::make_unique<GameplayAchievementManager>(*tracking, *this);
        _gameplayAchievementManager->Init();
    }
    // Team controllers receive raw pointers to these, so the manager has to keep them alive as
    // long as the controllers use them.
    _homeTeamBlackboard = std::make_shared<Blackboard>();
    _awayTeamBlackboard = std::make_shared<Blackboard>();
}

void LocalClientManager::OnGameModeKnown(orvo::GameMode mode) {
    // Every mode but Client counts as server, including Single. A call before Init has no record
    // to write to and is ignored.
    if (_clientStateMachineData)
        _clientStateMachineData->IsServer = mode != GameMode::Client;
}

// Requires a prior Init, because the event hub and the state machine's record are used unchecked.
// The runner and user are stored first: the queries depend on them, and CreateTeamController hands
// the stored runner to each controller.
void LocalClientManager::UserObjectSpawned(NetworkRunner& runner, const IBaseUser& user) {
    _user = &user;
    _networkRunner = &runner;
    _field.runner = &runner;
    _field.user = &user;
    // The locator asks the manager anew each time, so a change of controlled footballer shows at
    // once.
    _field.controlledPlayer = [this] { return GetLocalControlledPlayer(); };
    ClientMatchSystems::PlayingFieldLocator = &_field;
    ClientMatchSystems::PlayingField = &_field;
    _eventManager->Initialize(runner, *this);
    runner.AddGlobal(_eventManager);
    TeamSide own = user.LocalTeamSide();
    TeamSide other = own == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    // The person's controller comes first in the list, so GetLocalControlledPlayer meets its
    // footballer before one steered by the computer.
    CreateTeamController(true, own, user);
    // Only a single-player match steers both sides here. The resulting count of two controllers is
    // also what makes GetClientInput choose the single-player record.
    if (runner.Mode() == GameMode::Single)
        CreateTeamController(false, other, user);
    _clientStateMachineData->Runner = &runner;
    _clientStateMachineData->MPGameMode = user.GameMode();
    _clientStateMachineData->MatchStatus = user.MatchStatus();
    _clientStateMachineData->LocalTeamSide = own;
    if (_inputManager != nullptr && user.MatchStatus() != nullptr)
        _inputManager->OnUserObjectSpawned(const_cast<IMatchStatus&>(*user.MatchStatus()));
    _isSetupComplete = true;
}

void LocalClientManager::CreateTeamController(bool human, TeamSide side, const IBaseUser& user) {
    std::string name = fmt::format("TeamController-{}-{}", KeyName(side), human ? "Human" : "AI");
    std::shared_ptr<SceneObject> object = SceneObject::MakeDetached(name);
    // A template set by the owner takes precedence over the components put together below, and
    // then has to supply its own direct controllers.
    auto& make = human ? makeHumanTeamController : makeComputerTeamController;
    TeamController* controller = nullptr;
    if (make) {
        controller = &make(*object);
    } else if (human) {
        auto& outfield = object->AddComponent<HumanSoccerPlayerController>();
        auto& keeper = object->AddComponent<HumanGoalKeeperController>();
        controller = &object->AddComponent<TeamController>();
        controller->SetDirectControllers(&outfield, &keeper);
    } else {
        auto& outfield = object->AddComponent<ChaseBallSoccerPlayerController>();
        auto& keeper = object->AddComponent<IdleGoalkeeperController>();
        controller = &object->AddComponent<TeamController>();
        controller->SetDirectControllers(&outfield, &keeper);
    }
    // A manager outside a scene leaves the object detached; the shared pointer stored at the end
    // keeps it alive in either case.
    if (GetSceneObject().GetScene() != nullptr)
        object->SetParent(&GetSceneObject(), false);
    // The person's teammates take their places from the team (a side the computer steers places its own).
    controller->runPositioningPass = human && !make;
    // Static, so that a reference to it stays valid however long a controller keeps it.
    static NullTeamManager none;
    const ITeamManager* teams = user.TeamManager();
    controller->Initialize(side, teams != nullptr ? *teams : none,
                           side == TeamSide::Home ? _homeTeamBlackboard.get() : _awayTeamBlackboard.get(), _networkRunner);
    _teamControllers.push_back(controller);
    // The raw pointers in _teamControllers point into these objects, so the two lists must grow
    // and shrink together.
    _teamControllerObjects.push_back(std::move(object));
}

// Stops the consumers of match data first, then lets go of the runner's objects. The event hub is
// taken off the runner only while that still runs, and the controllers release the match before
// the pointers are cleared.
void LocalClientManager::DeInit() {
    _isSetupComplete = false;
    if (_gameplayAchievementManager)
        _gameplayAchievementManager->DeInit();
    if (_clientMatchStateMachine)
        _clientMatchStateMachine->Stop();
    if (_inputManager != nullptr)
        _inputManager->DeInit();
    if (_networkRunner != nullptr && _networkRunner->IsRunning() && _eventManager)
        _networkRunner->RemoveGlobal(*_eventManager);
    // The runner goes with the match; the controllers' objects may outlive it in their scene.
    for (TeamController* controller : _teamControllers)
        controller->ReleaseMatch();
    // Tells Frame that the controllers have already been released, so it does not release them
    // again.
    _matchReleased = true;
    _networkRunner = nullptr;
    _user = nullptr;
    _field.runner = nullptr;
    _field.user = nullptr;
}

// ---- each frame and each tick ----

namespace {

// Both teams with their whole line-up (a client sees them a few ticks after the host made them).
bool AreTeamsPresent(const IBaseUser& user, const GameplayData& data) {
    const ITeamManager* teams = user.TeamManager();
    if (teams == nullptr)
        return true;  // a game mode without teams: the controllers steer nobody
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        const IReadOnlyTeam* team = teams->GetITeam(side);
        const GameTeamData& lineUp = side == TeamSide::Home ? data.homeTeam : data.awayTeam;
        // With four outfield players in the line-up and three arrived, 3 < 4 holds and the set-up
        // waits for a later frame.
        if (team == nullptr || team->PlayerCount() < static_cast<int>(lineUp.SoccerPlayers.size()))
            return false;
    }
    return true;
}

}  // namespace

void LocalClientManager::Frame(NetworkRunner* runner) {
    if (runner != nullptr && runner->IsRunning() && runner->IsPlayer()) {
        // Each command system is bound once; a different system replaces it. The callback captures
        // this manager and the runner, so both must be alive when a command arrives.
        if (ClientStateCommandSystem* system = ClientStateCommandSystem::Of(runner); system != nullptr && system != _boundCommands) {
            _boundCommands = system;
            system->ClientInitialize([this, runner](const ClientStateTransitionCommand& command) {
                if (_clientMatchStateMachine)
                    _clientMatchStateMachine->OnCommand(command, runner->LocalPlayer());
            });
        }
        MPGameMode* mode = MPGameMode::Of(runner);
        BaseUser* user = BaseUser::Local(runner);
        // Checked anew every frame until all parts have arrived. Once _user is set the branch is
        // closed, so the controllers are not made a second time.
        if (_user == nullptr && user != nullptr && mode != nullptr && mode->IsSetupComplete() &&
            AreTeamsPresent(*user, _gameplayData))
            UserObjectSpawned(*runner, *user);
    }
    // Covers a runner that stops, or is already gone, before DeInit is called.
    if (!_teamControllers.empty() && !_matchReleased && (runner == nullptr || !runner->IsRunning())) {
        // The footballers, teams and ball went with the runner: nothing may read them any more.
        _matchReleased = true;
        for (TeamController* controller : _teamControllers)
            controller->ReleaseMatch();
        _field.user = nullptr;
    }
    // Copied while the status exists, so that LastSeenScore still answers after the runner has
    // gone.
    if (const IMatchStatus* status = MatchStatus())
        _lastScore = status->MatchScore();
    // Advanced last, so the machine sees the user and controllers bound earlier in the same frame.
    if (_clientMatchStateMachine)
        _clientMatchStateMachine->Update();
}

void LocalClientManager::GetClientInput(NetworkRunner&, NetworkInput& input) {
    std::size_t count = _teamControllers.size();
    // Before the controllers exist the input is left untouched.
    if (count != 1 && count != 2)
        return;
    ClientMatchStateName state = CurrentClientState();
    if (count == 2) {
        SingleplayerInputData data{};
        data.CurrentClientState = state;
        // Controller 0 belongs to the user, but the record is ordered by side. For an away user
        // userHome is false, so controller 1 fills the home block and controller 0 the away block.
        bool userHome = _teamControllers[0]->Side() == TeamSide::Home;
        // A new record's blocks already hold TeamInputData{}.
        _teamControllers[userHome ? 0 : 1]->FillClearedTeamInputData(data.HomeTeamInputData);
        _teamControllers[userHome ? 1 : 0]->FillClearedTeamInputData(data.AwayTeamInputData);
        input.Set(data);
    } else {
        MultiplayerInputData data{};
        data.CurrentClientState = state;
        _teamControllers[0]->FillClearedTeamInputData(data.TeamInputData);
        input.Set(data);
    }
}

// ---- milestones and endings ----

void LocalClientManager::OnGameplayLoadingScreenReadyForExit() {
    if (_clientStateMachineData)
        _clientStateMachineData->IsGameplayLoadingScreenReadyForExit = true;
}

void LocalClientManager::OnMatchmakingScreenFullyExited() {
    if (_clientStateMachineData)
        _clientStateMachineData->HasMatchmakingScreenFullyExited = true;
}

void LocalClientManager::CompleteSetup() {
    // The camera is set up on the controlled footballer before the waiting side is told that the
    // set-up succeeded.
    InitializeCamera();
    CompleteSetup(GameplayCompleteData{GameplayResultValidity::Success, MatchEarlyExitErrorCode::None, nullptr});
}

void LocalClientManager::CompleteSetup(GameplayCompleteData data) {
    // Does nothing when Init was given no handle.
    if (_clientSetupHandle)
        _clientSetupHandle->TrySetResult(std::move(data));
}

void LocalClientManager::InitializeCamera() {
    Presentation().InitializeCamera(GetLocalControlledPlayer());
}

void LocalClientManager::CompleteMatch(GameplayCompleteReason reason) {
    // An ending is only requested here; the state machine carries it out, and without one the
    // request is dropped.
    if (_clientMatchStateMachine)
        _clientMatchStateMachine->CompleteMatch(reason);
}

void LocalClientManager::OnDisconnectedFromServer() {
    CompleteMatch(GameplayCompleteReason::DisconnectedFromServer);
}

void LocalClientManager::RequestQuit() {
    // Raises the event and nothing more: ending the match is left to the subscribers.
    QuitRequest.Invoke();
}

// ---- queries ----

ITeamController* LocalClientManager::GetTeamController(TeamSide side) const {
    for (TeamController* controller : _teamControllers)
        if (controller->Side() == side)
            return controller;
    return nullptr;
}

bool LocalClientManager::IsLocalTeamSide(TeamSide side) const {
    // True for a side steered by the computer as well, so in a single-player match both sides are
    // local. IsLocalHumanTeamSide singles out the person's side.
    return GetTeamController(side) != nullptr;
}

bool LocalClientManager::IsLocalHumanTeamSide(TeamSide side) const {
    if (_teamControllers.empty() || !IsFusionRunningAndUserSpawned())
        return false;
    return _user->LocalTeamSide() == side;
}

const IReadOnlyBasePlayer* LocalClientManager::GetLocalControlledPlayer() const {
    if (_teamControllers.empty() || !IsFusionRunningAndUserSpawned())
        return nullptr;
    for (TeamController* controller : _teamControllers)
        if (controller->ControlledPlayer() != nullptr)
            return controller->ControlledPlayer();
    return nullptr;
}

bool LocalClientManager::IsFusionRunningAndUserSpawned() const {
    // The user needs no check of its own: UserObjectSpawned stores it together with the runner,
    // and DeInit clears both. IsLocalHumanTeamSide relies on this when it dereferences _user.
    return _networkRunner != nullptr && _networkRunner->IsRunning();
}

const IReadOnlyGameMode* LocalClientManager::GameMode() const {
    return IsFusionRunningAndUserSpawned() && _user != nullptr ? _user->GameMode() : nullptr;
}

IGameplayInputManager* LocalClientManager::GameplayInput() const {
    return _inputManager;
}

const IBaseUser* LocalClientManager::User() const {
    // _user may still be set after the runner has stopped, when its object is gone, so callers
    // outside get null from that moment.
    return IsFusionRunningAndUserSpawned() ? _user : nullptr;
}

const IMatchStatus* LocalClientManager::MatchStatus() const {
    const IBaseUser* user = User();
    return user != nullptr ? user->MatchStatus() : nullptr;
}

orvo::ConnectionType LocalClientManager::ConnectionType() const {
    return IsFusionRunningAndUserSpawned() ? _networkRunner->CurrentConnectionType() : ConnectionType::None;
}

bool LocalClientManager::IsMatchComplete() const {
    return _clientMatchStateMachine && _clientMatchStateMachine->CurrentStateName() == ClientMatchStateName::MatchEnd;
}

ClientMatchStateName LocalClientManager::CurrentClientState() const {
    // None stands for the time before Init has made a state machine.
    return _clientMatchStateMachine ? _clientMatchStateMachine->CurrentStateName() : ClientMatchStateName::None;
}

bool LocalClientManager::GetGameSoccerPlayerDataFromNetworkID(const NetworkRunner* runner, NetworkBehaviourID id,
                                                              GameSoccerPlayerData& data) const {
    // Emptied first, so a failed lookup never leaves the caller with an earlier footballer's data.
    data = {};
    MPSoccerPlayer* footballer = nullptr;
    if (runner == nullptr || !runner->TryFindBehaviour(id, footballer))
        return false;
    const GameTeamData& team =
        footballer->TeamSide() == TeamSide::Home ? _gameplayData.homeTeam : _gameplayData.awayTeam;
    std::int32_t index = footballer->PlayerIndex();
    // The sign is tested before the conversion to an unsigned type. In a line-up of four, indexes
    // 0 to 3 pass and 4 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= team.SoccerPlayers.size())
        return false;  // a footballer the line-up does not hold: a peer's or a stale id
    data = team.SoccerPlayers[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace orvo
