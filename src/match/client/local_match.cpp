/*
 * Pairs a headless match peer with the local client that plays on it. The constructor routes the
 * peer's connection quality and input requests to the client, Start sets the client going before
 * the peer, and Frame steps the peer first, then the client, then looks for the client's result.
 * With GameMode::Server the client object is still made, but it gets no input hook, session or
 * frame steps.
 */
#include "match/client/local_match.h"

#include "match/core/field/goal.h"

#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/team/direct_controllers.h"
#include "match/control/team/team_controller.h"
#include "match/session/runner/fusion_utils.h"
#include "match/session/users/base_user.h"

namespace orvo {

namespace {

HeadlessMatchOptions WithoutHeadlessClient(HeadlessMatchOptions options) {
    options.runHeadlessClient = false;
    return options;
}

/// The record with a client-hosted match's roles settled (the host's key moved into the options).
const GameplayData& Settled(HeadlessMatchOptions& options) {
    // An empty key leaves the caller's seatKey as it was.
    if (std::string key = FusionUtils::SettleClientHostedRole(options.gameplayData); !key.empty())
        options.seatKey = std::move(key);
    return options.gameplayData;
}

}  // namespace

// Members initialise in declaration order, so Settled has moved the key into options before _match
// copies them. Declaring _data after _match would give the peer options without it.
LocalMatch::LocalMatch(HeadlessMatchOptions options)
    : _data(Settled(options)), _match(WithoutHeadlessClient(options)), _mode(options.gameplayData.FusionGameMode) {
    _clientObject = SceneObject::MakeDetached("LocalClientManager");
    _input = &_clientObject->AddComponent<GameplayInputManager>();
    _client = &_clientObject->AddComponent<LocalClientManager>();
    _client->SetInputManager(_input);
    _client->SetGoals(_match.Goal(TeamSide::Home), _match.Goal(TeamSide::Away));
    if (_mode == GameMode::Server)
        return;
    MatchQualityReport& quality = _match.Fusion().matchQualityRelay;
    quality.sendCurrentLatencyUpdate = [this](float seconds) { _matchQuality.SendCurrentLatencyUpdate(seconds); };
    quality.sendCurrentConnectionType = [this](ConnectionType type) {
        _matchQuality.SendCurrentConnectionType(type);
    };
    // This peer's input comes from its team controllers, not from the headless client.
    _match.Fusion().onInput = [this](NetworkRunner& runner, NetworkInput& input) {
        // The client writes the input first, so the recorded bytes are the ones it filled in for
        // this call.
        _client->GetClientInput(runner, input);
        if (recordInputs)
            sentInputs.emplace_back(input.Bytes().begin(), input.Bytes().end());
    };
}

LocalMatch::~LocalMatch() {
    // Runs in the destructor's body, while the match, the relay and the session handle the client
    // was given still exist.
    if (_client != nullptr)
        _client->DeInit();
}

bool LocalMatch::IsServerPeer() const {
    return _mode == GameMode::Single || _mode == GameMode::Host || _mode == GameMode::Server;
}

void LocalMatch::Start() {
    if (_mode != GameMode::Server) {
        // The client gets this handle as a raw pointer, so the member has to keep it alive; the
        // set-up handle is shared.
        _clientSession = std::make_shared<GameplaySessionHandle>();
        _clientSetupHandle = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
        _client->Init(_data, _clientSession.get(), _clientSetupHandle, nullptr, &_matchQuality);
        // No loading or matchmaking screen stands between set-up and the match here.
        _client->OnGameplayLoadingScreenReadyForExit();
        _client->OnMatchmakingScreenFullyExited();
    }
    _match.Start();
}

bool LocalMatch::RequestQuit() {
    NetworkRunner* runner = _match.Runner();
    return runner != nullptr && _match.Client().RequestQuit(*runner);  // a request of the local user only
}

void LocalMatch::Frame(float deltaSeconds, bool driveControllers) {
    _match.Frame(deltaSeconds);
    if (_mode == GameMode::Server)
        return;
    NetworkRunner* runner = _match.Runner();
    // Stays unset until the runner is running, so the check repeats each frame and the block runs
    // once.
    if (!_gameModeKnown && runner != nullptr && runner->IsRunning()) {
        _gameModeKnown = true;
        _client->OnGameModeKnown(runner->Mode());
        // The connection's monitors exist once the runner has started.
        ConnectionStatusManager& connection = _match.Fusion().GetConnectionStatusManager();
        if (!IsServerPeer()) {  // a hosting peer's server ends its own match
            // Both listeners only raise a flag, which Frame handles below, outside the event; if
            // both fire in one frame, the client is told once.
            _shutdownListener = connection.Shutdown.Subscribe([this](ShutdownReason) { _disconnected = true; });
            _disconnectListener =
                connection.DisconnectedFromServer.Subscribe([this](DisconnectReason) { _disconnected = true; });
        }
    }
    if (_disconnected) {
        _disconnected = false;
        // Losing the connection after the match is complete is not reported to the client.
        if (!_client->IsMatchComplete())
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
    CollectClientResult();
}

void LocalMatch::CollectClientResult() {
    // The first result stands; later frames change nothing.
    if (_clientResult)
        return;
    if (_clientSetupHandle && !_clientSetupRead && _clientSetupHandle->IsCompleted()) {
        // A completion source keeps the first result it is given: read once, not through a task per frame.
        _clientSetupRead = true;
        GameplayCompleteData data = _clientSetupHandle->GetTask().Result();
        // Only a failed set-up is a result by itself. A successful one falls through, and the
        // result then comes from the session once that completes.
        if (data.MatchEarlyExitErrorCode != MatchEarlyExitErrorCode::None ||
            data.GameplayResultValidity != GameplayResultValidity::Success) {
            _clientResult = data;
            return;
        }
    }
    if (_clientSession && _clientSession->IsCompleted())
        _clientResult = _clientSession->Begin().Result();
}

const std::optional<GameplayCompleteData>& LocalMatch::Result() const {
    // A peer that simulates reports the host's record, so what the client collects is not returned
    // there.
    return IsServerPeer() ? _match.Result() : _clientResult;
}

}  // namespace orvo
