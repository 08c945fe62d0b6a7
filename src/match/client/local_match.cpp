#include "match/client/local_match.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/team/direct_controllers.h"
#include "match/control/team/team_controller.h"
#include "match/core/match/game_mode.h"
#include "match/session/host/headless_match.h"
#include "match/session/host/match_prefabs.h"
#include "match/session/users/base_user.h"

namespace orvo {

LocalMatch::LocalMatch(LocalMatchOptions options) : _options(std::move(options)) {
    MatchPrefabs::Register(NetworkPrefabTable::Global(), _options.script.lengthSeconds);
    try {
        _pitchObject = Content::Main().BuildTemplate("templates/match/Pitch");
        _pitch = _pitchObject != nullptr ? _pitchObject->GetComponent<PitchBehaviour>() : nullptr;
    } catch (const std::exception& error) {
        Log::Info("Match", "The pitch template could not be read ({}); using the built-in pitch", error.what());
        _pitch = nullptr;
    }
    if (_pitch == nullptr) {
        _pitchObject = SceneObject::MakeDetached("Pitch");
        _pitch = &_pitchObject->AddComponent<PitchBehaviour>();
        FillDemoPitch(*_pitch);
    }
    _clientObject = SceneObject::MakeDetached("LocalClientManager");
    _input = &_clientObject->AddComponent<GameplayInputManager>();
    _client = &_clientObject->AddComponent<LocalClientManager>();
    _client->SetInputManager(_input);
    _fusion.transportArgs = _options.transport;
    _fusion.onInput = [this](NetworkRunner& runner, NetworkInput& input) {
        _client->GetClientInput(runner, input);
        if (recordInputs)
            sentInputs.emplace_back(input.Bytes().begin(), input.Bytes().end());
    };
    const GameplayData& record = _options.gameplayData;
    if (record.FusionGameMode == GameMode::Server || record.FusionGameMode == GameMode::Host)
        _fusion.admittedUserIds = {record.homeTeam.PlayerProfile.UserID, record.awayTeam.PlayerProfile.UserID};
}

LocalMatch::~LocalMatch() {
    if (_client != nullptr)
        _client->DeInit();
    if (_server != nullptr)
        _server->Deinitialize();
    if (NetworkRunner* runner = _fusion.Runner())
        runner->Shutdown();
}

void LocalMatch::Stop() {
    _fusion.StopStarting();
    if (NetworkRunner* runner = _fusion.Runner())
        runner->Shutdown();
}

void LocalMatch::Start() {
    const GameplayData& record = _options.gameplayData;
    _sessionHandle = std::make_shared<GameplaySessionHandle>();
    _setupHandle = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
    _clientSetupHandle = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
    GameMode mode = record.FusionGameMode;
    if (mode != GameMode::Client) {
        _serverObject = SceneObject::MakeDetached(mode == GameMode::Single ? "SingleplayerServer" : "MultiplayerServer");
        _server = &_serverObject->AddComponent<Server>();
        _server->_userPrefab = mode == GameMode::Single ? MatchPrefabs::SingleplayerUser() : MatchPrefabs::MultiplayerUser();
        _server->_soccerBallPrefab = MatchPrefabs::SoccerBall();
        _server->_stateCommandSystemPrefab = MatchPrefabs::StateCommandSystem();
        _server->_mpClassicGameModePrefab = MatchPrefabs::ClassicGameMode();
        _server->_mpFtueGameModePrefab = MatchPrefabs::ClassicGameMode();
    }
    if (mode != GameMode::Server) {
        _client->Init(record, _sessionHandle.get(), _clientSetupHandle, nullptr, nullptr);
        // No loading or matchmaking screen stands between set-up and the match here.
        _client->OnGameplayLoadingScreenReadyForExit();
        _client->OnMatchmakingScreenFullyExited();
    }
    std::string userId = mode == GameMode::Server ? std::string() : record.LocalUserId;
    _startTask = _fusion.StartAsync(mode, record.RoomCode, userId, record.FusionAuthValues, record.FusionRegion,
                                    [this](NetworkRunner& runner) { OnStarted(runner); });
}

void LocalMatch::OnStarted(NetworkRunner& runner) {
    if (_options.gameplayData.FusionGameMode != GameMode::Server)
        _client->OnGameModeKnown(runner.Mode());
    if (_server != nullptr && runner.IsServer()) {
        _server->Initialize(runner, _options.gameplayData, _pitch, _sessionHandle, _setupHandle, nullptr,
                            _options.statusSink, _fusion.GetConnectionStatusManager());
    }
    ConnectionStatusManager& connection = _fusion.GetConnectionStatusManager();
    _shutdownListener = connection.Shutdown.Subscribe([this](ShutdownReason reason) {
        if (_server != nullptr) {
            if (!_server->IsMatchComplete())
                _server->OnPrematureShutdown();
            _server->OnShutdown(reason);
        } else if (!_client->IsMatchComplete()) {
            _disconnected = true;
        }
    });
    _disconnectListener = connection.DisconnectedFromServer.Subscribe([this](DisconnectReason) {
        if (_server == nullptr)
            _disconnected = true;
    });
}

bool LocalMatch::RequestQuit() {
    NetworkRunner* runner = _fusion.Runner();
    BaseUser* user = runner != nullptr ? BaseUser::Local(runner) : nullptr;
    if (user == nullptr || user->HasRequestedDisconnect())
        return false;
    user->RequestDisconnect();
    return true;
}

void LocalMatch::Frame(float deltaSeconds, bool driveControllers) {
    if (!_result && _startTask.IsCompleted() && _fusion.Runner() == nullptr) {
        _result = GameplayCompleteData{GameplayResultValidity::FusionStartFail, MatchEarlyExitErrorCode::FusionStartFail, nullptr};
        return;
    }
    NetworkRunner* runner = _fusion.Runner();
    if (runner == nullptr)
        return;
    if (runner->IsStarting()) {
        runner->Update(deltaSeconds);
    } else if (runner->IsRunning()) {
        runner->Update(deltaSeconds);
        _fusion.Update();
        RunKickOffScript();
    }
    if (_options.gameplayData.FusionGameMode != GameMode::Server) {
        if (_disconnected) {
            _disconnected = false;
            _client->OnDisconnectedFromServer();
        }
        _client->Frame(runner);
        if (driveControllers) {
            for (TeamController* controller : _client->TeamControllers()) {
                if (DirectSoccerPlayerController* outfield = controller->OutfieldController(); outfield && outfield->IsEnabled())
                    outfield->LateStep();
                if (DirectGoalkeeperController* keeper = controller->GoalkeeperController(); keeper && keeper->IsEnabled())
                    keeper->LateStep();
            }
        }
    }
    if (!_result)
        CollectResult();
}

void LocalMatch::RunKickOffScript() {
    NetworkRunner* runner = _fusion.Runner();
    MPGameMode* mode = MPGameMode::Of(runner);
    if (mode == nullptr || mode->Status() == nullptr || !runner->IsServer() || !_options.script.kickOffSeconds)
        return;
    if (mode->Status()->MatchState() == MatchStateName::Kickoff) {
        if (_kickOffSeenAt < 0)
            _kickOffSeenAt = runner->SimulationTime();
        if (runner->SimulationTime() - _kickOffSeenAt >= *_options.script.kickOffSeconds && mode->ServerEvents() != nullptr)
            mode->Teams()->ForceKickOff(*mode->ServerEvents());
    } else {
        _kickOffSeenAt = -1;
    }
}

void LocalMatch::CollectResult() {
    for (auto* handle : {_setupHandle.get(), _clientSetupHandle.get()}) {
        if (handle != nullptr && handle->IsCompleted()) {
            GameplayCompleteData data = handle->GetTask().Result();
            if (data.MatchEarlyExitErrorCode != MatchEarlyExitErrorCode::None ||
                data.GameplayResultValidity != GameplayResultValidity::Success) {
                _result = data;
                return;
            }
        }
    }
    if (_sessionHandle && _sessionHandle->IsCompleted())
        _result = _sessionHandle->Begin().Result();
}

}  // namespace orvo
