// Start and stop, the modes, callbacks and the queries about them.
#include "engine/net/network_runner.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/enet_transport.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner_limits.h"
#include "engine/net/player_object_changes.h"
#include "engine/scene/scene.h"

namespace orvo {

using namespace runner_detail;

ORVO_REGISTER(NetworkRunner) {}

NetworkRunner::NetworkRunner() : _prefabs(&NetworkPrefabTable::Global()) {}

// A scene set before waking is kept; only an empty reference falls back to the runner's own scene.
void NetworkRunner::Awake() {
    if (_spawnScene.Get() == nullptr)
        SetSpawnScene(GetSceneObject().GetScene());
}

void NetworkRunner::SetSpawnScene(Scene* scene) {
    _spawnScene = scene != nullptr ? Ref<Scene>(scene) : Ref<Scene>();
}

Scene* NetworkRunner::SpawnScene() const {
    return _spawnScene.Get();
}

void NetworkRunner::Update() {
    Update(Clock::Main().DeltaTime());
}

void NetworkRunner::OnDestroy() {
    Shutdown(ShutdownReason::Ok);
}

// Emptying the list first means this shutdown notifies no callback. After an OnDestroy that
// already stopped the session, Shutdown returns at once.
NetworkRunner::~NetworkRunner() {
    _callbacks.clear();
    Shutdown(ShutdownReason::Ok);
}

// A second add of the same pointer is ignored, so each notice reaches it once. The runner doesn't
// own callbacks: remove one before it is destroyed.
void NetworkRunner::AddCallbacks(INetworkRunnerCallbacks* callbacks) {
    if (std::find(_callbacks.begin(), _callbacks.end(), callbacks) == _callbacks.end()) {
        _callbacks.push_back(callbacks);
    }
}

// This may be called from inside a notice, because Notify walks a copy and looks each pointer up
// here before calling it.
void NetworkRunner::RemoveCallbacks(INetworkRunnerCallbacks* callbacks) {
    std::erase(_callbacks, callbacks);
}

// ---------------------------------------------------------------------------------------------- start

void NetworkRunner::StartGame(StartGameArgs args, std::function<void(const StartGameResult&)> done) {
    // Answers through the caller's own `done`, not _startDone, so a rejected second call leaves
    // the callback of a start still under way in place.
    auto fail = [&](ShutdownReason reason, std::string message) {
        Log::Warning(kLog, "The network session could not start: {}", message);
        if (done)
            done({false, reason, std::move(message)});
    };
    if (_running || _starting) {
        return fail(ShutdownReason::AlreadyRunning, "the runner is already running");
    }
    if (args.gameMode == GameMode::Shared) {
        return fail(ShutdownReason::GameModeNotSupported, "shared mode is not supported");
    }
    // Shared was already turned away with its own reason; this catches numbers outside the enum,
    // such as 0 or 7.
    if (static_cast<int>(args.gameMode) < 1 || static_cast<int>(args.gameMode) > 6) {
        return fail(ShutdownReason::InvalidArguments,
                    fmt::format("unknown game mode {}", static_cast<int>(args.gameMode)));
    }
    // The lower bound also keeps UseTickRate from dividing by zero; the upper one gives a tick of
    // 0.001 s.
    if (args.tickRate < 1 || args.tickRate > 1000) {
        return fail(ShutdownReason::InvalidArguments,
                    fmt::format("a tick rate of {} per second", args.tickRate));
    }
    if (args.maxPlayers < 1 || args.maxPlayers > static_cast<int>(net_limits::kPlayers)) {
        return fail(ShutdownReason::InvalidArguments, fmt::format("{} players (a snapshot addresses 1 to {})",
                                                                  args.maxPlayers, net_limits::kPlayers));
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(args.joinTimeoutSeconds > 0 && args.joinTimeoutSeconds <= 3600)) {
        return fail(
            ShutdownReason::InvalidArguments,
            fmt::format("a join time-out of {} s (more than 0, at most 3600)", args.joinTimeoutSeconds));
    }
    // Runner state changes only from here on, after every argument check has passed.
    _shutdown = false;
    _args = std::move(args);
    _startDone = std::move(done);
    UseTickRate(_args.tickRate);
    _sessionName = _args.sessionName;
    _mode = _args.gameMode;
    if (_mode == GameMode::AutoHostOrClient) {
        bool hostExists = _args.loopback ? _args.loopback->IsListening(_sessionName) : false;
        if (!_args.loopback) {
            // Over UDP the port decides: whoever binds it hosts.
            auto probe = EnetTransport::Listen(_args.port, static_cast<std::size_t>(_args.maxPlayers),
                                               nullptr, _args.joinTimeoutSeconds);
            hostExists = probe == nullptr;
            // The bound transport is kept for StartServer, which then skips its own Listen.
            // Closing and binding again would let another process take the port in between.
            if (probe) {
                _transport = std::move(probe);
            }
        }
        _mode = hostExists ? GameMode::Client : GameMode::Host;
    }
    SyncAuthority();
    // An ok result means different things: a server has already called `done`, while a client has
    // only begun connecting and keeps _startDone for later. Only a failure is reported below.
    StartGameResult result = IsServerMode() ? StartServer(_args) : StartClient(_args);
    if (!result.ok) {
        _transport.reset();
        _simulator = nullptr;
        _starting = false;
        FinishStart(result);
    }
}

// The task is completed by the copy held in the callback. In the server modes that happens before
// GetTask is reached, so the task comes back already finished.
Task<StartGameResult> NetworkRunner::StartGameAsync(StartGameArgs args) {
    TaskCompletionSource<StartGameResult> done;
    StartGame(std::move(args), [done](const StartGameResult& result) mutable { done.TrySetResult(result); });
    return done.GetTask();
}

StartGameResult NetworkRunner::StartServer(StartGameArgs& args) {
    // Single player runs without a transport, and one bound while choosing the automatic mode is
    // used as it is.
    if (_mode != GameMode::Single && !_transport) {
        std::string error;
        if (args.loopback) {
            _transport = args.loopback->Listen(_sessionName);
            if (!_transport)
                error = fmt::format("the session \"{}\" is already hosted", _sessionName);
        } else {
            _transport = EnetTransport::Listen(args.port, static_cast<std::size_t>(args.maxPlayers), &error,
                                               args.joinTimeoutSeconds);
        }
        if (!_transport) {
            return {false, ShutdownReason::Error, error};
        }
    }
    // Must come before the simulator wraps the transport, since the cast would no longer find the
    // EnetTransport. In single player the pointer is null and so is the cast.
    if (auto* enet = dynamic_cast<EnetTransport*>(_transport.get())) {
        _port = enet->Port();
    }
    if (_transport && args.simulator) {
        auto simulated = std::make_unique<SimulatedTransport>(std::move(_transport), *args.simulator);
        // A plain pointer into the object _transport owns, so it has to be nulled wherever
        // _transport is reset.
        _simulator = simulated.get();
        _transport = std::move(simulated);
    }
    _running = true;
    _provideInput = _mode != GameMode::Server;
    _tick = 0;
    _nextPlayer = 1;
    // A host or single player takes number 1 and leaves _nextPlayer at 2. A dedicated server has
    // no local player, so number 1 stays free.
    if (_mode != GameMode::Server) {
        _localPlayer = PlayerRef::FromRaw(_nextPlayer++);
        _players[_localPlayer._raw] = Player{_localPlayer, 0, args.connectionToken, {}, 0};
    }
    SyncAuthority();
    Log::Info(kLog, "Session \"{}\" started as {}", _sessionName, GameModeName(_mode));
    if (args.onGameStarted)
        args.onGameStarted(*this);
    // onGameStarted may have called Shutdown. That found _starting false and didn't call `done`,
    // so the failure returned here lets StartGame do it.
    if (!_running) {
        return {false, ShutdownReason::Error, "the runner was shut down while starting"};
    }
    FinishStart({true, ShutdownReason::Ok, {}});
    // If `done` shut the session down, ClearSession has reset the local player and no join is
    // announced. The copy keeps the number the same for each callback even if one of them shuts
    // down.
    if (!_localPlayer.IsNone()) {
        PlayerRef local = _localPlayer;
        Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerJoined(*this, local); });
    }
    return {true, ShutdownReason::Ok, {}};
}

StartGameResult NetworkRunner::StartClient(StartGameArgs& args) {
    std::string error;
    if (args.loopback) {
        _transport = args.loopback->Connect(_sessionName);
    } else {
        _transport = EnetTransport::Connect(args.address, args.port, &error);
    }
    if (!_transport) {
        return {false, ShutdownReason::Error, error};
    }
    if (args.simulator) {
        auto simulated = std::make_unique<SimulatedTransport>(std::move(_transport), *args.simulator);
        _simulator = simulated.get();
        _transport = std::move(simulated);
    }
    _starting = true;
    // Measured on the runner's own _localTime, not wall time.
    _startDeadline = _localTime + args.connectTimeoutSeconds;
    _provideInput = true;
    return {true, ShutdownReason::Ok, {}};
}

// Emptying the member before the call makes the callback run at most once, and lets it start
// another session whose new _startDone isn't wiped afterwards.
void NetworkRunner::FinishStart(const StartGameResult& result) {
    auto done = std::move(_startDone);
    _startDone = nullptr;
    if (done)
        done(result);
}

// The flags drop before anything else, so a nested call, say from a despawn, returns at the first
// check. _mode is left alone because the close reason below still depends on it.
void NetworkRunner::Shutdown(ShutdownReason reason) {
    if (!_running && !_starting) {
        return;
    }
    bool wasRunning = _running;
    bool wasStarting = _starting;
    _running = false;
    _starting = false;
    _shutdown = true;
    // Makes a tick or render walk under way stop trusting its list.
    OrderChanged();
    SyncAuthority();
    if (_transport) {
        _transport->Close(IsServerMode() ? DisconnectReason::ServerShutdown : DisconnectReason::Requested);
    }
    DespawnAll();
    ClearSession();
    // A start that never finished reports through `done`; OnShutdown is kept for sessions that
    // ran. Both come after the clean-up, so a callback sees an empty runner and may start again.
    if (wasStarting) {
        FinishStart({false, reason, fmt::format("the runner shut down ({})", ShutdownReasonName(reason))});
    }
    if (wasRunning) {
        Log::Info(kLog, "Session \"{}\" shut down: {}", _sessionName, ShutdownReasonName(reason));
        Notify([&](INetworkRunnerCallbacks& c) { c.OnShutdown(*this, reason); });
    }
}

// Leaves _mode, _args and _sessionName as they were; Shutdown still logs the name afterwards.
void NetworkRunner::ClearSession() {
    _transport.reset();
    _simulator = nullptr;
    _players.clear();
    _connections.clear();
    _pendingJoins.clear();
    _playerObjects.clear();
    PlayerObjectChanges::Note();
    _snapshots.clear();
    _received.clear();
    _history.clear();
    _sentInputs.clear();
    _knownPlayers.clear();
    _localInput.clear();
    _appliedSnapshot = -1;
    _newestSnapshot = -1;
    _serverConnection = 0;
    _localPlayer = PlayerRef::None();
    // _localPlayer has just changed, so the copy that objects read must follow.
    SyncAuthority();
}

// On a server the map is keyed by raw number, so the list comes out in joining order. A runner
// never started is in Single mode and gives an empty list.
std::vector<PlayerRef> NetworkRunner::ActivePlayers() const {
    if (!IsServerMode())
        return _knownPlayers;
    std::vector<PlayerRef> players;
    for (const auto& [raw, player] : _players)
        players.push_back(player.ref);
    return players;
}

// A host, and a client still waiting for its welcome, both report None.
ConnectionType NetworkRunner::CurrentConnectionType() const {
    return _running && _mode == GameMode::Client ? ConnectionType::Direct : ConnectionType::None;
}

}  // namespace orvo
