#include "engine/net/network_runner.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/enet_transport.h"
#include "engine/net/loopback_transport.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace orvo {
namespace {

constexpr const char* kLog = "Net";
constexpr int kMaxTicksPerUpdate = 10;
constexpr std::size_t kInputRedundancy = 5;  // each input packet repeats the last few ticks
constexpr std::int32_t kInputHorizon = 240;  // ticks ahead of the server an input may be for
constexpr std::size_t kSnapshotsKept = 64;
constexpr std::size_t kBaselinesKept = 64;  // both ends: how old a baseline may be
constexpr double kPingInterval = 0.25;
constexpr double kClientLeadTicks = 4;

ShutdownReason ShutdownFor(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Refused:
            return ShutdownReason::ConnectionRefused;
        case DisconnectReason::Timeout:
        case DisconnectReason::ConnectFailed:
            return ShutdownReason::ConnectionTimeout;
        case DisconnectReason::ServerShutdown:
            return ShutdownReason::ServerShutdown;
        default:
            return ShutdownReason::DisconnectedByServer;
    }
}

}  // namespace

ORVO_REGISTER(NetworkRunner) {}

NetworkPrefabTable& NetworkPrefabTable::Global() {
    static NetworkPrefabTable table;
    return table;
}

NetworkPrefabRef NetworkPrefabTable::RegisterTemplate(const std::string& path) {
    NetworkPrefabRef ref = NetworkPrefabRef::FromKey(path);
    Register(ref, [path] { return Content::Main().BuildTemplate(path); });
    return ref;
}

NetworkRunner::NetworkRunner() : _prefabs(&NetworkPrefabTable::Global()) {}

void NetworkRunner::Awake() {
    if (_spawnScene == nullptr)
        _spawnScene = GetSceneObject().GetScene();
}

void NetworkRunner::Update() {
    Update(Clock::Main().DeltaTime());
}

void NetworkRunner::OnDestroy() {
    Shutdown(ShutdownReason::Ok);
}

NetworkRunner::~NetworkRunner() {
    _callbacks.clear();
    Shutdown(ShutdownReason::Ok);
}

void NetworkRunner::AddCallbacks(INetworkRunnerCallbacks* callbacks) {
    if (std::find(_callbacks.begin(), _callbacks.end(), callbacks) == _callbacks.end()) {
        _callbacks.push_back(callbacks);
    }
}

void NetworkRunner::RemoveCallbacks(INetworkRunnerCallbacks* callbacks) {
    std::erase(_callbacks, callbacks);
}

void NetworkRunner::Notify(const std::function<void(INetworkRunnerCallbacks&)>& call) {
    auto callbacks = _callbacks;  // a callback may add or remove others
    for (INetworkRunnerCallbacks* callback : callbacks) {
        if (std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end()) {
            call(*callback);
        }
    }
}

// ---------------------------------------------------------------------------------------------- start

void NetworkRunner::StartGame(StartGameArgs args, std::function<void(const StartGameResult&)> done) {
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
    if (static_cast<int>(args.gameMode) < 1 || static_cast<int>(args.gameMode) > 6) {
        return fail(ShutdownReason::InvalidArguments,
                    fmt::format("unknown game mode {}", static_cast<int>(args.gameMode)));
    }
    if (args.tickRate < 1 || args.tickRate > 1000) {
        return fail(ShutdownReason::InvalidArguments,
                    fmt::format("a tick rate of {} per second", args.tickRate));
    }
    _shutdown = false;
    _args = std::move(args);
    _startDone = std::move(done);
    _tickRate = _args.tickRate;
    _sessionName = _args.sessionName;
    _mode = _args.gameMode;
    if (_mode == GameMode::AutoHostOrClient) {
        bool hostExists = _args.loopback ? _args.loopback->IsListening(_sessionName) : false;
        if (!_args.loopback) {
            // Over UDP the port decides: whoever binds it hosts.
            auto probe = EnetTransport::Listen(_args.port, static_cast<std::size_t>(_args.maxPlayers));
            hostExists = probe == nullptr;
            if (probe) {
                _transport = std::move(probe);
            }
        }
        _mode = hostExists ? GameMode::Client : GameMode::Host;
    }
    StartGameResult result = IsServerMode() ? StartServer(_args) : StartClient(_args);
    if (!result.ok) {
        _transport.reset();
        _simulator = nullptr;
        _starting = false;
        FinishStart(result);
    }
}

Task<StartGameResult> NetworkRunner::StartGameAsync(StartGameArgs args) {
    TaskCompletionSource<StartGameResult> done;
    StartGame(std::move(args), [done](const StartGameResult& result) mutable { done.TrySetResult(result); });
    return done.GetTask();
}

StartGameResult NetworkRunner::StartServer(StartGameArgs& args) {
    if (_mode != GameMode::Single && !_transport) {
        std::string error;
        if (args.loopback) {
            _transport = args.loopback->Listen(_sessionName);
            if (!_transport)
                error = fmt::format("the session \"{}\" is already hosted", _sessionName);
        } else {
            _transport = EnetTransport::Listen(args.port, static_cast<std::size_t>(args.maxPlayers), &error);
        }
        if (!_transport) {
            return {false, ShutdownReason::Error, error};
        }
    }
    if (auto* enet = dynamic_cast<EnetTransport*>(_transport.get())) {
        _port = enet->Port();
    }
    if (_transport && args.simulator) {
        auto simulated = std::make_unique<SimulatedTransport>(std::move(_transport), *args.simulator);
        _simulator = simulated.get();
        _transport = std::move(simulated);
    }
    _running = true;
    _provideInput = _mode != GameMode::Server;
    _tick = 0;
    _nextPlayer = 1;
    if (_mode != GameMode::Server) {
        _localPlayer = PlayerRef::FromRaw(_nextPlayer++);
        _players[_localPlayer._raw] = Player{_localPlayer, 0, args.connectionToken, {}, 0};
    }
    Log::Info(kLog, "Session \"{}\" started as {}", _sessionName, GameModeName(_mode));
    if (args.onGameStarted)
        args.onGameStarted(*this);
    if (!_running) {
        return {false, ShutdownReason::Error, "the runner was shut down while starting"};
    }
    FinishStart({true, ShutdownReason::Ok, {}});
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
    _startDeadline = _localTime + args.connectTimeoutSeconds;
    _provideInput = true;
    return {true, ShutdownReason::Ok, {}};
}

void NetworkRunner::FinishStart(const StartGameResult& result) {
    auto done = std::move(_startDone);
    _startDone = nullptr;
    if (done)
        done(result);
}

void NetworkRunner::Shutdown(ShutdownReason reason) {
    if (!_running && !_starting) {
        return;
    }
    bool wasRunning = _running;
    bool wasStarting = _starting;
    _running = false;
    _starting = false;
    _shutdown = true;
    if (_transport) {
        _transport->Close(IsServerMode() ? DisconnectReason::ServerShutdown : DisconnectReason::Requested);
    }
    DespawnAll();
    ClearSession();
    if (wasStarting) {
        FinishStart({false, reason, fmt::format("the runner shut down ({})", ShutdownReasonName(reason))});
    }
    if (wasRunning) {
        Log::Info(kLog, "Session \"{}\" shut down: {}", _sessionName, ShutdownReasonName(reason));
        Notify([&](INetworkRunnerCallbacks& c) { c.OnShutdown(*this, reason); });
    }
}

void NetworkRunner::ClearSession() {
    _transport.reset();
    _simulator = nullptr;
    _players.clear();
    _connections.clear();
    _pendingJoins.clear();
    _playerObjects.clear();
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
}

// ---------------------------------------------------------------------------------------------- frame

void NetworkRunner::Update(float deltaSeconds) {
    if (!_running && !_starting) {
        return;
    }
    deltaSeconds = std::max(0.0f, deltaSeconds);
    _localTime += deltaSeconds;
    if (_transport)
        _transport->SetTime(_localTime);
    ForgetInterpolation();  // the snapshots it points into may go while packets arrive
    PollTransport();
    if (_starting && _localTime >= _startDeadline) {
        Log::Warning(kLog, "No answer from the host of \"{}\" within {} s", _sessionName,
                     _args.connectTimeoutSeconds);
        Notify(
            [&](INetworkRunnerCallbacks& c) { c.OnConnectFailed(*this, ShutdownReason::ConnectionTimeout); });
        Shutdown(ShutdownReason::ConnectionTimeout);
        return;
    }
    if (!_running) {
        return;
    }
    if (IsServerMode()) {
        if (physicsStep)
            physicsStep(deltaSeconds);
        std::int32_t before = _tick;
        RunTicks(deltaSeconds);
        if (_running && _tick != before)
            SendSnapshot();
        _renderTick = _tick;
    } else {
        UpdateClientClock(deltaSeconds);
        ApplyInterpolation();
    }
    if (!_running)
        return;
    SendPings();
    if (_transport)
        _transport->Flush();
    RenderAll();
    if (afterRender)
        afterRender();
}

void NetworkRunner::RunTicks(float deltaSeconds) {
    _accumulator += deltaSeconds;
    const double step = 1.0 / _tickRate;
    int ran = 0;
    while (_accumulator + 1e-9 >= step && _running) {
        _accumulator -= step;
        if (ran++ == kMaxTicksPerUpdate) {
            _accumulator = 0;  // far behind (a stall): drop the backlog instead of spiralling
            break;
        }
        RunTick();
    }
}

void NetworkRunner::RunTick() {
    _stats.lastTick = _tickCounters;
    _tickCounters = {};
    ++_tick;
    _inTick = true;
    PollLocalInput();
    if (IsServerMode()) {
        if (!_localPlayer.IsNone() && !_localInput.empty()) {
            _players[_localPlayer._raw].inputs[_tick] = _localInput;
        }
        for (auto& [raw, player] : _players) {
            if (player.connection != 0 && !player.inputs.contains(_tick)) {
                PlayerRef missing = player.ref;
                Notify([&](INetworkRunnerCallbacks& c) { c.OnInputMissing(*this, missing); });
            }
        }
    } else {
        // Sent every tick, input or not: it also tells the host which snapshot this peer has.
        if (!_localInput.empty()) {
            _sentInputs.push_back({_tick, _localInput});
            while (_sentInputs.size() > kInputRedundancy)
                _sentInputs.pop_front();
        }
        InputMessage message{std::max(0, _newestSnapshot), {_sentInputs.begin(), _sentInputs.end()}};
        Send(_serverConnection, message, Delivery::Unreliable);
    }
    for (const auto& behaviour : TickOrder()) {
        auto* networked = dynamic_cast<NetworkBehaviour*>(behaviour.get());
        if (networked != nullptr && !networked->IsSpawned())
            continue;  // despawned earlier in this tick
        if (!_running)
            break;
        behaviour->FixedUpdateNetwork();
    }
    _inTick = false;
    for (auto& [raw, player] : _players) {
        player.inputs.erase(player.inputs.begin(), player.inputs.upper_bound(_tick));
    }
}

void NetworkRunner::PollLocalInput() {
    _localInput.clear();
    if (!_provideInput || _localPlayer.IsNone())
        return;
    NetworkInput input;
    Notify([&](INetworkRunnerCallbacks& c) { c.OnInput(*this, input); });
    auto bytes = input.Bytes();
    _localInput.assign(bytes.begin(), bytes.end());
}

std::vector<std::shared_ptr<SimulationBehaviour>> NetworkRunner::TickOrder(bool forRender) const {
    std::vector<std::shared_ptr<SimulationBehaviour>> order;
    for (const auto& [id, object] : _objects) {
        if (!object->_spawned)
            continue;
        bool simulated = forRender || IsServerMode() || object->HasInputAuthority();
        if (!simulated)
            continue;
        for (const auto& behaviour : object->_behaviours)
            order.push_back(behaviour);
    }
    for (const auto& global : _globals) {
        if (auto locked = global.lock())
            order.push_back(std::move(locked));
    }
    // Stable within a rank: sort by (rank, position).
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        keys.emplace_back(order[i]->ExecutionOrder(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<std::shared_ptr<SimulationBehaviour>> sorted;
    sorted.reserve(order.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(order[key.second]));
    return sorted;
}

void NetworkRunner::RenderAll() {
    for (const auto& behaviour : TickOrder(true)) {
        auto* networked = dynamic_cast<NetworkBehaviour*>(behaviour.get());
        if (networked != nullptr && !networked->IsSpawned())
            continue;
        if (!_running)
            break;
        behaviour->Render();
    }
    _graveyard.clear();
    _rootGraveyard.clear();
}

void NetworkRunner::SetTickRate(int ticksPerSecond) {
    if (ticksPerSecond < 1 || ticksPerSecond > 1000) {
        throw std::invalid_argument(
            fmt::format("A tick rate of {} per second is outside 1 to 1000.", ticksPerSecond));
    }
    _tickRate = ticksPerSecond;
}

std::int32_t NetworkRunner::Tick() const {
    // A client's own ticks carry its input; between them it shows the snapshot it applied.
    if (IsServerMode() || _inTick)
        return _tick;
    return std::max(0, _appliedSnapshot);
}

// ---------------------------------------------------------------------------------------------- client clock

void NetworkRunner::UpdateClientClock(float deltaSeconds) {
    const double rate = _tickRate;
    _snapshotClock += deltaSeconds * rate;
    _clientTargetTick += deltaSeconds * rate;
    int ran = 0;
    while (_running && _tick < static_cast<std::int32_t>(std::floor(_clientTargetTick))) {
        if (ran++ == kMaxTicksPerUpdate) {
            _tick = static_cast<std::int32_t>(std::floor(_clientTargetTick));  // far behind: catch up at once
            break;
        }
        RunTick();
    }
}

void NetworkRunner::ForgetInterpolation() {
    for (const auto& [id, object] : _objects) {
        for (const auto& behaviour : object->_behaviours) {
            behaviour->_block.from = nullptr;
            behaviour->_block.to = nullptr;
        }
    }
}

void NetworkRunner::ApplyInterpolation() {
    if (_snapshots.empty())
        return;
    _renderTick = _snapshotClock - _args.interpolationDelaySeconds * _tickRate;
    std::size_t from = 0;
    for (std::size_t i = 0; i < _snapshots.size(); ++i) {
        if (_snapshots[i].tick <= _renderTick)
            from = i;
    }
    if (_snapshots[from].tick != _appliedSnapshot) {
        ApplySnapshot(_snapshots[from]);
    }
    const SnapshotMessage* to = from + 1 < _snapshots.size() ? &_snapshots[from + 1] : nullptr;
    float alpha = 0;
    if (to != nullptr && _renderTick > _snapshots[from].tick) {
        alpha =
            static_cast<float>((_renderTick - _snapshots[from].tick) / (to->tick - _snapshots[from].tick));
        alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
    std::map<std::uint32_t, const SnapshotMessage::Object*> next;
    if (to != nullptr) {
        for (const auto& object : to->objects)
            next[object.id] = &object;
    }
    for (const auto& [id, object] : _objects) {
        auto target = next.find(id);
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            NetworkBehaviour& behaviour = *object->_behaviours[b];
            const std::vector<std::uint32_t>* toWords = nullptr;
            if (target != next.end() && b < target->second->behaviours.size() &&
                target->second->behaviours[b].size() == behaviour._state.size()) {
                toWords = &target->second->behaviours[b];
            }
            behaviour._block.from = toWords ? behaviour._state.data() : nullptr;
            behaviour._block.to = toWords ? toWords->data() : nullptr;
            behaviour._block.alpha = alpha;
        }
    }
    // Snapshots older than the one shown are done with (the one shown stays: its successor is in use).
    while (from > 0) {
        _snapshots.pop_front();
        --from;
    }
}

void NetworkRunner::OnSnapshot(SnapshotMessage snapshot) {
    if (snapshot.tick <= _newestSnapshot) {
        return;  // late or duplicated: a newer full state is already here
    }
    if (!Reconstruct(snapshot)) {
        ++_stats.packetsDropped;
        return;
    }
    _received[snapshot.tick] = snapshot;
    while (_received.size() > kBaselinesKept)
        _received.erase(_received.begin());
    const double rate = _tickRate;
    double error = snapshot.tick - _snapshotClock;
    if (_newestSnapshot < 0 || std::abs(error) > 30) {
        _snapshotClock = snapshot.tick;
    } else {
        _snapshotClock += error * 0.1;
    }
    double wanted = snapshot.tick + _serverRtt * rate + kClientLeadTicks;
    double drift = wanted - _clientTargetTick;
    if (_newestSnapshot < 0 || std::abs(drift) > 8) {
        _clientTargetTick = wanted;
    } else {
        _clientTargetTick += drift * 0.05;
    }
    _newestSnapshot = snapshot.tick;
    _snapshots.push_back(std::move(snapshot));
    while (_snapshots.size() > kSnapshotsKept)
        _snapshots.pop_front();
}

bool NetworkRunner::Reconstruct(SnapshotMessage& snapshot) const {
    if (snapshot.baseline == 0)
        return true;
    auto base = _received.find(snapshot.baseline);
    if (base == _received.end())
        return false;  // too old, or never here: wait for the next one
    std::map<std::uint32_t, const SnapshotMessage::Object*> before;
    for (const auto& object : base->second.objects)
        before[object.id] = &object;
    for (auto& object : snapshot.objects) {
        if (!object.delta)
            continue;
        auto found = before.find(object.id);
        if (found == before.end() || found->second->behaviours.size() != object.behaviours.size())
            return false;
        object.prefab = found->second->prefab;
        for (std::size_t b = 0; b < object.behaviours.size(); ++b) {
            const std::vector<std::uint32_t>& old = found->second->behaviours[b];
            if (old.size() != object.wordCounts[b])
                return false;
            std::vector<std::uint32_t> words = old;
            std::size_t next = 0;
            for (std::size_t w = 0; w < words.size(); ++w) {
                if ((object.masks[b][w / 32] >> (w % 32)) & 1u)
                    words[w] = object.behaviours[b][next++];
            }
            object.behaviours[b] = std::move(words);
        }
        object.delta = false;
        object.masks.clear();
        object.wordCounts.clear();
    }
    snapshot.baseline = 0;
    return true;
}

SnapshotMessage NetworkRunner::ChangesSince(const SnapshotMessage& full, const SnapshotMessage& baseline) {
    SnapshotMessage changes;
    changes.tick = full.tick;
    changes.baseline = baseline.tick;
    changes.playerObjects = full.playerObjects;
    std::map<std::uint32_t, const SnapshotMessage::Object*> before;
    for (const auto& object : baseline.objects)
        before[object.id] = &object;
    changes.objects.reserve(full.objects.size());
    for (const auto& object : full.objects) {
        auto found = before.find(object.id);
        bool comparable = found != before.end() && found->second->prefab == object.prefab &&
                          found->second->behaviours.size() == object.behaviours.size();
        for (std::size_t b = 0; comparable && b < object.behaviours.size(); ++b) {
            comparable = found->second->behaviours[b].size() == object.behaviours[b].size();
        }
        if (!comparable) {
            changes.objects.push_back(object);
            continue;
        }
        SnapshotMessage::Object delta{object.id, {}, object.inputAuthority, {}, true, {}, {}};
        for (std::size_t b = 0; b < object.behaviours.size(); ++b) {
            const auto& now = object.behaviours[b];
            const auto& old = found->second->behaviours[b];
            std::vector<std::uint32_t> mask((now.size() + 31) / 32, 0);
            std::vector<std::uint32_t> changed;
            for (std::size_t w = 0; w < now.size(); ++w) {
                if (now[w] != old[w]) {
                    mask[w / 32] |= 1u << (w % 32);
                    changed.push_back(now[w]);
                }
            }
            delta.wordCounts.push_back(static_cast<std::uint16_t>(now.size()));
            delta.masks.push_back(std::move(mask));
            delta.behaviours.push_back(std::move(changed));
        }
        changes.objects.push_back(std::move(delta));
    }
    return changes;
}

void NetworkRunner::ApplySnapshot(const SnapshotMessage& snapshot) {
    std::set<std::uint32_t> present;
    for (const auto& incoming : snapshot.objects) {
        present.insert(incoming.id);
        auto found = _objects.find(incoming.id);
        std::shared_ptr<NetworkObject> object;
        bool fresh = false;
        std::shared_ptr<SceneObject> root;
        if (found == _objects.end()) {
            object = MakeObject(incoming.prefab, root);
            if (!object) {
                if (_unknownPrefabs.insert(incoming.prefab).second) {
                    Log::Error(kLog, "The host spawned template {}, which this build does not have",
                               incoming.prefab.ToString());
                }
                continue;
            }
            object->_id = NetworkId{incoming.id};
            fresh = true;
        } else {
            object = found->second;
        }
        if (incoming.behaviours.size() != object->_behaviours.size()) {
            ++_stats.packetsDropped;
            Log::Warning(kLog, "Object {} arrived with {} behaviours where its template has {}", incoming.id,
                         incoming.behaviours.size(), object->_behaviours.size());
            continue;
        }
        object->_inputAuthority = PlayerRef::FromRaw(incoming.inputAuthority);
        if (fresh) {
            for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
                object->_behaviours[b]->_runner = this;
                object->_behaviours[b]->CreateState(*object, static_cast<int>(b));
            }
        }
        bool fits = true;
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            fits = fits && incoming.behaviours[b].size() == object->_behaviours[b]->_state.size();
        }
        if (!fits) {
            ++_stats.packetsDropped;
            Log::Warning(kLog, "The state of object {} does not fit its template's layout", incoming.id);
            if (fresh) {
                for (auto& behaviour : object->_behaviours)
                    behaviour->ReleaseState();
            }
            continue;
        }
        for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
            std::copy(incoming.behaviours[b].begin(), incoming.behaviours[b].end(),
                      object->_behaviours[b]->_state.begin());
        }
        if (fresh) {
            Adopt(incoming.id, root);
            SpawnLocally(object);
        }
    }
    std::vector<NetworkObject*> gone;
    for (const auto& [id, object] : _objects) {
        if (!present.contains(id))
            gone.push_back(object.get());
    }
    for (NetworkObject* object : gone)
        DespawnLocally(*object);
    _playerObjects.clear();
    _knownPlayers.clear();
    for (const auto& [player, object] : snapshot.playerObjects) {
        _knownPlayers.push_back(PlayerRef::FromRaw(player));
        if (object != 0)
            _playerObjects[player] = object;
    }
    _appliedSnapshot = snapshot.tick;
}

// ---------------------------------------------------------------------------------------------- transport

void NetworkRunner::Send(ConnectionId connection, const Message& message, Delivery delivery) {
    if (!_transport)
        return;
    auto bytes = EncodeMessage(message);
    _tickCounters.bytesOut += static_cast<std::uint32_t>(bytes.size());
    ++_tickCounters.packetsOut;
    _stats.totalBytesOut += bytes.size();
    _transport->Send(connection, bytes, delivery);
}

void NetworkRunner::PollTransport() {
    while (_transport) {
        auto event = _transport->Poll();
        if (!event)
            break;
        switch (event->kind) {
            case TransportEvent::Kind::Connected:
                OnConnected(event->connection);
                break;
            case TransportEvent::Kind::Disconnected:
                OnDisconnected(event->connection, event->reason);
                break;
            case TransportEvent::Kind::Received:
                _tickCounters.bytesIn += static_cast<std::uint32_t>(event->data.size());
                ++_tickCounters.packetsIn;
                _stats.totalBytesIn += event->data.size();
                OnPacket(event->connection, event->data);
                break;
        }
    }
}

void NetworkRunner::OnConnected(ConnectionId connection) {
    if (IsServerMode()) {
        _pendingJoins.insert(connection);  // a player only once its join is accepted
        return;
    }
    if (_starting) {
        _serverConnection = connection;
        Send(connection, JoinMessage{kNetProtocolVersion, _args.connectionToken}, Delivery::Reliable);
    }
}

void NetworkRunner::OnDisconnected(ConnectionId connection, DisconnectReason reason) {
    if (IsServerMode()) {
        _pendingJoins.erase(connection);
        auto found = _connections.find(connection);
        if (found == _connections.end())
            return;
        PlayerRef player = PlayerRef::FromRaw(found->second);
        _connections.erase(found);
        _players.erase(player._raw);
        Log::Info(kLog, "{} left ({})", player.ToString(), DisconnectReasonName(reason));
        Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerLeft(*this, player); });
        return;
    }
    if (_starting) {
        Log::Warning(kLog, "Joining \"{}\" failed: {}", _sessionName, DisconnectReasonName(reason));
        ShutdownReason shutdown = ShutdownFor(reason);
        Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectFailed(*this, shutdown); });
        Shutdown(shutdown);
        return;
    }
    Log::Info(kLog, "Disconnected from the host of \"{}\": {}", _sessionName, DisconnectReasonName(reason));
    Notify([&](INetworkRunnerCallbacks& c) { c.OnDisconnectedFromServer(*this, reason); });
    Shutdown(ShutdownFor(reason));
}

void NetworkRunner::Drop(ConnectionId connection, std::string_view why) {
    ++_stats.packetsDropped;
    if (_stats.packetsDropped <= 20) {
        Log::Warning(kLog, "Dropped a packet from connection {}: {}", connection, why);
    }
}

NetworkRunner::Player* NetworkRunner::PlayerByConnection(ConnectionId connection) {
    auto found = _connections.find(connection);
    if (found == _connections.end())
        return nullptr;
    auto player = _players.find(found->second);
    return player == _players.end() ? nullptr : &player->second;
}

void NetworkRunner::OnPacket(ConnectionId connection, std::span<const std::uint8_t> packet) {
    DecodedMessage decoded = DecodeMessage(packet);
    if (!decoded.message) {
        return Drop(connection, decoded.error);
    }
    Message& message = *decoded.message;
    if (auto* ping = std::get_if<PingMessage>(&message)) {
        return Send(connection, PongMessage{ping->time}, Delivery::Unreliable);
    }
    if (auto* pong = std::get_if<PongMessage>(&message)) {
        double sample = _localTime - pong->time;
        if (!std::isfinite(sample) || sample < 0 || sample > 60)
            return Drop(connection, "a pong from the future");
        double* rtt = &_serverRtt;
        if (IsServerMode()) {
            Player* player = PlayerByConnection(connection);
            if (player == nullptr)
                return;
            rtt = &player->rtt;
        }
        *rtt = *rtt == 0 ? sample : *rtt * 0.9 + sample * 0.1;
        return;
    }
    if (IsServerMode()) {
        if (auto* join = std::get_if<JoinMessage>(&message))
            return OnJoin(connection, *join);
        if (auto* input = std::get_if<InputMessage>(&message))
            return OnInputMessage(connection, *input);
        if (auto* rpc = std::get_if<RpcMessage>(&message))
            return OnRpc(connection, *rpc);
        return Drop(connection, "a packet only a host sends");
    }
    if (connection != _serverConnection)
        return Drop(connection, "a packet from someone other than the host");
    if (auto* welcome = std::get_if<WelcomeMessage>(&message))
        return OnWelcome(*welcome);
    if (auto* snapshot = std::get_if<SnapshotMessage>(&message)) {
        if (!_running)
            return Drop(connection, "a snapshot before the welcome");
        return OnSnapshot(std::move(*snapshot));
    }
    Drop(connection, "a packet only a client sends");
}

void NetworkRunner::OnJoin(ConnectionId connection, const JoinMessage& join) {
    if (!_pendingJoins.contains(connection)) {
        return Drop(connection, "a second join");
    }
    _pendingJoins.erase(connection);
    if (join.protocol != kNetProtocolVersion) {
        Log::Warning(kLog, "Refused a join speaking protocol {} (this build speaks {})", join.protocol,
                     kNetProtocolVersion);
        _transport->Disconnect(connection, DisconnectReason::ProtocolError);
        return;
    }
    if (static_cast<int>(_players.size()) >= _args.maxPlayers) {
        _transport->Disconnect(connection, DisconnectReason::Refused);
        return;
    }
    NetworkConnectRequest request;
    Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectRequest(*this, request, join.token); });
    if (request.IsRefused() || !_transport) {
        Log::Info(kLog, "Refused a join to \"{}\"", _sessionName);
        if (_transport)
            _transport->Disconnect(connection, DisconnectReason::Refused);
        return;
    }
    PlayerRef player = PlayerRef::FromRaw(_nextPlayer++);
    _players[player._raw] = Player{player, connection, join.token, {}, 0};
    _connections[connection] = player._raw;
    Send(connection, WelcomeMessage{player._raw, static_cast<std::uint16_t>(_tickRate), _tick},
         Delivery::Reliable);
    Log::Info(kLog, "{} joined \"{}\"", player.ToString(), _sessionName);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerJoined(*this, player); });
}

void NetworkRunner::OnWelcome(const WelcomeMessage& welcome) {
    if (!_starting)
        return Drop(_serverConnection, "a welcome after the start");
    _starting = false;
    _running = true;
    _localPlayer = PlayerRef::FromRaw(welcome.player);
    _tickRate = welcome.tickRate;
    _tick = welcome.tick;
    _clientTargetTick = welcome.tick + 2 * kClientLeadTicks;
    _snapshotClock = welcome.tick;
    Log::Info(kLog, "Joined \"{}\" as {}", _sessionName, _localPlayer.ToString());
    if (_args.onGameStarted)
        _args.onGameStarted(*this);
    if (!_running)
        return;
    FinishStart({true, ShutdownReason::Ok, {}});
    Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectedToServer(*this); });
}

void NetworkRunner::OnInputMessage(ConnectionId connection, const InputMessage& input) {
    Player* player = PlayerByConnection(connection);
    if (player == nullptr)
        return Drop(connection, "input before the join was accepted");
    if (input.newestSnapshot > player->acked && input.newestSnapshot <= _tick) {
        player->acked = input.newestSnapshot;
    }
    for (const auto& entry : input.entries) {
        if (entry.tick <= _tick) {
            if (&entry == &input.entries.back())
                ++_stats.inputsLate;
            continue;
        }
        if (entry.tick > _tick + kInputHorizon) {
            return Drop(connection,
                        fmt::format("input for tick {}, too far ahead of tick {}", entry.tick, _tick));
        }
        player->inputs.try_emplace(entry.tick, entry.data);
    }
}

void NetworkRunner::OnRpc(ConnectionId connection, const RpcMessage& rpc) {
    Player* player = PlayerByConnection(connection);
    if (player == nullptr)
        return Drop(connection, "a remote call before the join was accepted");
    auto refuse = [&](std::string why) {
        ++_stats.rpcsRefused;
        Log::Warning(kLog, "Refused the remote call {} from {}: {}", rpc.name, player->ref.ToString(), why);
    };
    NetworkObject* object = FindObject(NetworkId{rpc.object});
    if (object == nullptr)
        return refuse("no such object");
    if (rpc.behaviour < 0 || static_cast<std::size_t>(rpc.behaviour) >= object->_behaviours.size()) {
        return refuse("no such behaviour");
    }
    NetworkBehaviour& behaviour = *object->_behaviours[static_cast<std::size_t>(rpc.behaviour)];
    const RpcEntry* entry = FindRpc(behaviour.GetType(), rpc.name);
    if (entry == nullptr)
        return refuse(fmt::format("{} has no such remote procedure", behaviour.GetType().Name()));
    if (entry->sources == RpcSources::InputAuthority && object->InputAuthority() != player->ref) {
        return refuse("only the object's input authority may call it");
    }
    RpcInfo info{player->ref, false};
    _currentRpc = &info;
    entry->handler(behaviour, info);
    _currentRpc = nullptr;
}

void NetworkRunner::InvokeRpc(NetworkBehaviour& behaviour, std::string_view name) {
    const RpcEntry* entry = FindRpc(behaviour.GetType(), name);
    if (entry == nullptr) {
        throw InvalidOperationError(
            fmt::format("{} has no remote procedure {}", behaviour.GetType().Name(), name));
    }
    if (!_running)
        return;
    if (IsServerMode()) {
        RpcInfo info{_localPlayer, true};
        const RpcInfo* outer = _currentRpc;
        _currentRpc = &info;
        entry->handler(behaviour, info);
        _currentRpc = outer;
        return;
    }
    Send(_serverConnection, RpcMessage{behaviour.Object()->Id()._raw, behaviour._index, std::string(name)},
         Delivery::Reliable);
}

void NetworkRunner::SendSnapshot() {
    if (!_transport || _connections.empty())
        return;
    SnapshotMessage snapshot;
    snapshot.tick = _tick;
    snapshot.objects.reserve(_objects.size());
    for (const auto& [id, object] : _objects) {
        SnapshotMessage::Object out{id, object->_prefab, object->_inputAuthority._raw, {}};
        out.behaviours.reserve(object->_behaviours.size());
        for (const auto& behaviour : object->_behaviours)
            out.behaviours.push_back(behaviour->_state);
        snapshot.objects.push_back(std::move(out));
    }
    for (const auto& [raw, player] : _players) {
        auto object = _playerObjects.find(raw);
        snapshot.playerObjects.emplace_back(raw, object == _playerObjects.end() ? 0u : object->second);
    }
    std::vector<std::uint8_t> whole;  // encoded once, for every peer without a usable baseline
    for (const auto& [connection, raw] : _connections) {
        const Player& player = _players.at(raw);
        const SnapshotMessage* baseline = nullptr;
        for (auto it = _history.rbegin(); it != _history.rend() && player.acked > 0; ++it) {
            if (it->tick == player.acked)
                baseline = &*it;
            if (it->tick <= player.acked)
                break;
        }
        std::vector<std::uint8_t> changes;
        if (baseline != nullptr) {
            changes = EncodeMessage(ChangesSince(snapshot, *baseline));
        } else if (whole.empty()) {
            whole = EncodeMessage(snapshot);
        }
        const std::vector<std::uint8_t>& bytes = baseline != nullptr ? changes : whole;
        _tickCounters.bytesOut += static_cast<std::uint32_t>(bytes.size());
        ++_tickCounters.packetsOut;
        _stats.totalBytesOut += bytes.size();
        _transport->Send(connection, bytes, Delivery::Unreliable);
    }
    _history.push_back(std::move(snapshot));
    while (_history.size() > kBaselinesKept)
        _history.pop_front();
}

void NetworkRunner::SendPings() {
    if (!_transport || _localTime < _nextPing)
        return;
    _nextPing = _localTime + kPingInterval;
    if (IsServerMode()) {
        for (const auto& [connection, player] : _connections)
            Send(connection, PingMessage{_localTime}, Delivery::Unreliable);
    } else if (_running) {
        Send(_serverConnection, PingMessage{_localTime}, Delivery::Unreliable);
    }
}

// ---------------------------------------------------------------------------------------------- objects

std::shared_ptr<NetworkObject> NetworkRunner::MakeObject(const NetworkPrefabRef& prefab,
                                                         std::shared_ptr<SceneObject>& root) {
    const NetworkPrefabTable::Factory* factory = _prefabs ? _prefabs->Find(prefab) : nullptr;
    if (factory == nullptr)
        return nullptr;
    root = (*factory)();
    NetworkObject* found = root ? root->GetComponent<NetworkObject>() : nullptr;
    if (found == nullptr) {
        Log::Error(kLog, "The template of network prefab {} has no NetworkObject at its root",
                   prefab.ToString());
        root = nullptr;
        return nullptr;
    }
    auto object = std::static_pointer_cast<NetworkObject>(found->shared_from_this());
    object->_prefab = prefab;
    object->_runner = this;
    object->_behaviours.clear();
    for (NetworkBehaviour* behaviour : root->GetComponentsInChildren<NetworkBehaviour>(true)) {
        object->_behaviours.push_back(
            std::static_pointer_cast<NetworkBehaviour>(behaviour->shared_from_this()));
    }
    return object;
}

void NetworkRunner::Adopt(std::uint32_t id, const std::shared_ptr<SceneObject>& root) {
    _roots[id] = root;
    if (_spawnScene != nullptr && _spawnScene->IsLoaded() && root->GetScene() == nullptr) {
        _spawnScene->AddRootObject(root);  // Awake and OnEnable run here, before the state exists
    }
}

NetworkObject* NetworkRunner::Spawn(const NetworkPrefabRef& prefab, glm::vec3 position, glm::quat rotation,
                                    PlayerRef inputAuthority, const BeforeSpawned& beforeSpawned) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server spawns networked objects.");
    }
    std::shared_ptr<SceneObject> root;
    auto object = MakeObject(prefab, root);
    if (!object) {
        throw InvalidOperationError(
            fmt::format("No template is registered for the network prefab {}.", prefab.ToString()));
    }
    object->_id = NetworkId{_nextObjectId++};
    object->_inputAuthority = inputAuthority;
    root->GetTransform().SetPositionAndRotation(position, rotation);
    for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
        object->_behaviours[b]->_runner = this;
        object->_behaviours[b]->CreateState(*object, static_cast<int>(b));
    }
    Adopt(object->_id._raw, root);  // Awake and OnEnable, with the state in place as on a client
    _objects[object->_id._raw] = object;
    if (beforeSpawned)
        beforeSpawned(*this, *object);
    SpawnLocally(object);
    return object.get();
}

Task<NetworkObject*> NetworkRunner::SpawnAsync(const NetworkPrefabRef& prefab, glm::vec3 position,
                                               glm::quat rotation, PlayerRef inputAuthority,
                                               BeforeSpawned beforeSpawned) {
    try {
        return Task<NetworkObject*>::FromResult(
            Spawn(prefab, position, rotation, inputAuthority, beforeSpawned));
    } catch (...) {
        return Task<NetworkObject*>::FromException(std::current_exception());
    }
}

void NetworkRunner::SpawnLocally(const std::shared_ptr<NetworkObject>& object) {
    _objects[object->_id._raw] = object;
    object->_spawned = true;
    for (auto& behaviour : object->_behaviours)
        behaviour->_spawned = true;
    for (auto& behaviour : object->_behaviours) {
        if (!object->_spawned)
            break;  // despawned by an earlier behaviour's Spawned
        behaviour->Spawned();
    }
}

void NetworkRunner::Despawn(NetworkObject& object) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server despawns networked objects.");
    }
    if (object._runner != this || !object._spawned)
        return;
    DespawnLocally(object);
}

void NetworkRunner::DespawnLocally(NetworkObject& object) {
    auto found = _objects.find(object._id._raw);
    if (found == _objects.end())
        return;
    std::shared_ptr<NetworkObject> keep = found->second;  // alive until the end of the frame
    object._spawned = false;
    for (auto& behaviour : object._behaviours)
        behaviour->Despawned(*this, true);
    for (auto& behaviour : object._behaviours)
        behaviour->ReleaseState();
    _objects.erase(object._id._raw);
    std::erase_if(_playerObjects, [&](const auto& entry) { return entry.second == object._id._raw; });
    auto root = _roots.find(object._id._raw);
    if (root != _roots.end()) {
        if (root->second->GetScene() != nullptr) {
            root->second->Manager()->Destroy(*root->second);
        } else {
            root->second->ForEachInTree([](SceneObject& node) {
                for (const auto& component : node.Components())
                    component->MarkDestroyed();
                node.MarkDestroyed();
            });
        }
        _rootGraveyard.push_back(std::move(root->second));
        _roots.erase(root);
    }
    _graveyard.push_back(std::move(keep));
}

void NetworkRunner::DespawnAll() {
    while (!_objects.empty())
        DespawnLocally(*_objects.begin()->second);
    _graveyard.clear();
    _rootGraveyard.clear();
}

NetworkObject* NetworkRunner::FindObject(NetworkId id) const {
    auto found = _objects.find(id._raw);
    return found == _objects.end() ? nullptr : found->second.get();
}

bool NetworkRunner::TryFindObject(NetworkId id, NetworkObject*& object) const {
    object = FindObject(id);
    return object != nullptr;
}

NetworkBehaviour* NetworkRunner::FindBehaviour(NetworkBehaviourID id) const {
    if (!id.IsValid())
        return nullptr;
    NetworkObject* object = FindObject(id.Object());
    if (object == nullptr || static_cast<std::size_t>(id.Behaviour()) >= object->_behaviours.size())
        return nullptr;
    return object->_behaviours[static_cast<std::size_t>(id.Behaviour())].get();
}

bool NetworkRunner::TryFindBehaviour(NetworkBehaviourID id, NetworkBehaviour*& behaviour) const {
    behaviour = FindBehaviour(id);
    return behaviour != nullptr;
}

void NetworkRunner::SetPlayerObject(PlayerRef player, NetworkObject* object) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server sets a player's object.");
    }
    if (object == nullptr) {
        _playerObjects.erase(player._raw);
    } else {
        _playerObjects[player._raw] = object->_id._raw;
    }
}

NetworkObject* NetworkRunner::GetPlayerObject(PlayerRef player) const {
    auto found = _playerObjects.find(player._raw);
    return found == _playerObjects.end() ? nullptr : FindObject(NetworkId{found->second});
}

bool NetworkRunner::TryGetPlayerObject(PlayerRef player, NetworkObject*& object) const {
    object = GetPlayerObject(player);
    return object != nullptr;
}

void NetworkRunner::AddGlobal(const std::shared_ptr<SimulationBehaviour>& behaviour) {
    RemoveGlobal(*behaviour);
    behaviour->_runner = this;
    _globals.push_back(behaviour);
}

void NetworkRunner::RemoveGlobal(SimulationBehaviour& behaviour) {
    std::erase_if(_globals, [&](const auto& global) {
        auto locked = global.lock();
        return !locked || locked.get() == &behaviour;
    });
}

// ---------------------------------------------------------------------------------------------- players

std::vector<PlayerRef> NetworkRunner::ActivePlayers() const {
    if (!IsServerMode())
        return _knownPlayers;
    std::vector<PlayerRef> players;
    for (const auto& [raw, player] : _players)
        players.push_back(player.ref);
    return players;
}

ConnectionType NetworkRunner::CurrentConnectionType() const {
    return _running && _mode == GameMode::Client ? ConnectionType::Direct : ConnectionType::None;
}

const std::vector<std::uint8_t>* NetworkRunner::InputBytes(PlayerRef player) const {
    if (IsServerMode()) {
        auto found = _players.find(player._raw);
        if (found == _players.end())
            return nullptr;
        auto input = found->second.inputs.find(_tick);
        return input == found->second.inputs.end() ? nullptr : &input->second;
    }
    if (player == _localPlayer && _inTick && !_localInput.empty())
        return &_localInput;
    return nullptr;
}

bool NetworkRunner::HasInputForTick(PlayerRef player, std::int32_t tick) const {
    if (!IsServerMode())
        return false;
    auto found = _players.find(player._raw);
    return found != _players.end() && found->second.inputs.contains(tick);
}

void NetworkRunner::Disconnect(PlayerRef player) {
    if (!IsServer())
        return;
    auto found = _players.find(player._raw);
    if (found == _players.end() || found->second.connection == 0)
        return;
    ConnectionId connection = found->second.connection;
    _transport->Disconnect(connection, DisconnectReason::Kicked);
    _connections.erase(connection);
    _players.erase(found);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerLeft(*this, player); });
}

std::vector<std::uint8_t> NetworkRunner::GetPlayerConnectionToken(PlayerRef player) const {
    auto found = _players.find(player._raw);
    return found == _players.end() ? std::vector<std::uint8_t>{} : found->second.token;
}

double NetworkRunner::GetPlayerRtt(PlayerRef player) const {
    if (!IsServerMode())
        return _serverRtt;
    auto found = _players.find(player._raw);
    return found == _players.end() ? 0.0 : found->second.rtt;
}

}  // namespace orvo
