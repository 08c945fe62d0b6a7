// The networking engine: runs a session as server (single player, host, dedicated server) or client.
// The server simulates; clients send one input structure per tick and show replicated snapshots,
// interpolated. Drive it with Update(seconds) once per rendered frame:
//   physics step hook, then 0..n ticks (input poll, then behaviours by rank), then Render on every peer,
//   then the after-render hook.
#pragma once
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/net/messages.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/peer_log.h"
#include "engine/net/runner_types.h"

namespace orvo {

/// Makes the objects the runner spawns: one factory per template (both ends register the same ones).
class NetworkPrefabTable {
public:
    /// A detached object tree with a NetworkObject at its root.
    using Factory = std::function<std::shared_ptr<SceneObject>()>;
    static NetworkPrefabTable& Global();
    void Register(const NetworkPrefabRef& prefab, Factory factory) {
        _factories[prefab] = std::move(factory);
    }
    /// The content template at `path` ("templates/Ball"), under NetworkPrefabRef::FromKey(path).
    NetworkPrefabRef RegisterTemplate(const std::string& path);
    const Factory* Find(const NetworkPrefabRef& prefab) const {
        auto it = _factories.find(prefab);
        return it == _factories.end() ? nullptr : &it->second;
    }

private:
    std::map<NetworkPrefabRef, Factory> _factories;
};

class Scene;

class NetworkRunner : public Behaviour {
public:
    NetworkRunner();
    ~NetworkRunner() override;

    /// Spawned objects enter this scene (by default the runner's own, once it is in one); without a scene
    /// they stay detached, which headless tools and tests use.
    void SetSpawnScene(Scene* scene);
    /// The scene spawned objects enter; null when none (or once it is unloaded).
    Scene* SpawnScene() const;

    // Start and stop
    /// Host, single player and dedicated server finish inside the call; a client finishes once the
    /// host welcomes or refuses it (during Update). `done` then receives the result.
    void StartGame(StartGameArgs args, std::function<void(const StartGameResult&)> done = {});
    /// StartGame as a task that completes with the result.
    Task<StartGameResult> StartGameAsync(StartGameArgs args);
    void Shutdown(ShutdownReason reason = ShutdownReason::Ok);
    void AddCallbacks(INetworkRunnerCallbacks* callbacks);
    void RemoveCallbacks(INetworkRunnerCallbacks* callbacks);
    bool ProvideInput() const { return _provideInput; }
    void SetProvideInput(bool provide) { _provideInput = provide; }
    void SetPrefabTable(NetworkPrefabTable* table) { _prefabs = table; }

    // Frame
    void Update(float deltaSeconds);
    std::function<void(float deltaSeconds)> physicsStep;  // before the ticks, on the server
    std::function<void()> afterRender;

    // Queries
    bool IsRunning() const { return _running; }
    bool IsShutdown() const { return _shutdown; }
    bool IsStarting() const { return _starting; }
    bool IsServer() const { return _running && IsServerMode(); }
    bool IsClient() const { return _running && _mode == GameMode::Client; }
    bool IsPlayer() const { return _running && _mode != GameMode::Server; }
    bool IsSinglePlayer() const { return _running && _mode == GameMode::Single; }
    bool IsForward() const { return true; }  // no resimulation: every tick runs once
    bool IsResimulation() const { return false; }
    GameMode Mode() const { return _mode; }
    PlayerRef LocalPlayer() const { return _localPlayer; }
    std::vector<PlayerRef> ActivePlayers() const;
    ConnectionType CurrentConnectionType() const;
    const std::string& SessionName() const { return _sessionName; }
    /// The UDP port a host listens on (after the start).
    std::uint16_t Port() const { return _port; }

    // Time
    std::int32_t Tick() const;
    int TickRate() const { return _tickRate; }
    float DeltaTime() const { return _deltaTime; }
    float SimulationTime() const { return static_cast<float>(Tick()) * DeltaTime(); }
    double LocalTime() const { return _localTime; }
    /// The tick (fractional on clients) that Render shows.
    double LocalRenderTime() const { return _renderTick * DeltaTime(); }
    /// Changes the tick rate; takes effect from the next tick.
    void SetTickRate(int ticksPerSecond);

    // Objects
    using BeforeSpawned = std::function<void(NetworkRunner&, NetworkObject&)>;
    /// Server only: makes the template's object, gives it state holding the template's values, runs
    /// `beforeSpawned` (the state is writable there), then Spawned on each behaviour.
    NetworkObject* Spawn(const NetworkPrefabRef& prefab, glm::vec3 position = glm::vec3(0),
                         glm::quat rotation = glm::quat(1, 0, 0, 0),
                         PlayerRef inputAuthority = PlayerRef::None(),
                         const BeforeSpawned& beforeSpawned = {});
    /// Spawn as a task (complete on return: the server spawns at once); a failure faults the task.
    Task<NetworkObject*> SpawnAsync(const NetworkPrefabRef& prefab, glm::vec3 position = glm::vec3(0),
                                    glm::quat rotation = glm::quat(1, 0, 0, 0),
                                    PlayerRef inputAuthority = PlayerRef::None(),
                                    BeforeSpawned beforeSpawned = {});
    void Despawn(NetworkObject& object);
    NetworkObject* FindObject(NetworkId id) const;
    bool TryFindObject(NetworkId id, NetworkObject*& object) const;
    NetworkBehaviour* FindBehaviour(NetworkBehaviourID id) const;
    bool TryFindBehaviour(NetworkBehaviourID id, NetworkBehaviour*& behaviour) const;
    template <typename T>
    bool TryFindBehaviour(NetworkBehaviourID id, T*& behaviour) const {
        behaviour = dynamic_cast<T*>(FindBehaviour(id));
        return behaviour != nullptr;
    }
    void SetPlayerObject(PlayerRef player, NetworkObject* object);
    NetworkObject* GetPlayerObject(PlayerRef player) const;
    bool TryGetPlayerObject(PlayerRef player, NetworkObject*& object) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    /// Changes whenever an object is spawned or despawned (or a global added or removed).
    std::uint64_t ObjectsVersion() const { return _orderVersion; }

    /// Non-networked behaviours that tick and render with the runner.
    void AddGlobal(const std::shared_ptr<SimulationBehaviour>& behaviour);
    void RemoveGlobal(SimulationBehaviour& behaviour);

    // Input
    /// This tick's input of `player`: on the server any player's, on a client its own. False when none
    /// arrived for this tick or its size is not T's.
    template <typename T>
    bool TryGetInput(PlayerRef player, T& input) const {
        static_assert(std::is_trivially_copyable_v<T>);
        auto bytes = InputBytes(player);
        if (!bytes || bytes->size() != sizeof(T))
            return false;
        std::memcpy(&input, bytes->data(), sizeof(T));
        return true;
    }
    const std::vector<std::uint8_t>* InputBytes(PlayerRef player) const;
    /// Server: whether `player`'s input for `tick` has arrived and waits for that tick to run.
    bool HasInputForTick(PlayerRef player, std::int32_t tick) const;

    // Connections
    void Disconnect(PlayerRef player);
    std::vector<std::uint8_t> GetPlayerConnectionToken(PlayerRef player) const;
    /// Round-trip time to `player` (server) or to the server (client), in seconds; 0 when unknown.
    double GetPlayerRtt(PlayerRef player) const;

    // Statistics
    const NetworkStats& Stats() const { return _stats; }
    /// The client's link, when a simulator was requested in the start arguments.
    SimulatedTransport* Simulator() const { return _simulator; }

    // Used by NetworkBehaviour
    void InvokeRpc(NetworkBehaviour& behaviour, std::string_view name);
    /// The RPC being handled, when called from inside one.
    const RpcInfo* CurrentRpc() const { return _currentRpc; }

private:
    struct Player {
        PlayerRef ref;
        ConnectionId connection = 0;
        std::vector<std::uint8_t> token;
        std::map<std::int32_t, std::vector<std::uint8_t>> inputs;  // by tick
        double rtt = 0;
        std::int32_t acked = 0;  // the newest snapshot it has: the baseline of the next one
    };

    bool IsServerMode() const {
        return _mode == GameMode::Single || _mode == GameMode::Host || _mode == GameMode::Server;
    }
    /// After every change of _running, _mode or _localPlayer.
    void SyncAuthority() { _authority = {_running && IsServerMode(), _localPlayer}; }
    StartGameResult StartServer(StartGameArgs& args);
    StartGameResult StartClient(StartGameArgs& args);
    void FinishStart(const StartGameResult& result);
    /// Calls `call` on each callback registered when the notice starts that is still registered when its
    /// turn comes (a callback may add or remove others).
    template <typename F>
    void Notify(F&& call) {
        constexpr std::size_t kOnStack = 8;  // a runner rarely has more: no copy on the heap per notice
        std::array<INetworkRunnerCallbacks*, kOnStack> onStack;
        std::vector<INetworkRunnerCallbacks*> onHeap;
        std::span<INetworkRunnerCallbacks* const> snapshot;
        if (_callbacks.size() <= kOnStack) {
            std::copy(_callbacks.begin(), _callbacks.end(), onStack.begin());
            snapshot = {onStack.data(), _callbacks.size()};
        } else {
            onHeap = _callbacks;
            snapshot = onHeap;
        }
        for (INetworkRunnerCallbacks* callback : snapshot) {
            if (std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end())
                call(*callback);
        }
    }

    void PollTransport();
    void OnConnected(ConnectionId connection);
    void OnDisconnected(ConnectionId connection, DisconnectReason reason);
    void OnPacket(ConnectionId connection, std::span<const std::uint8_t> packet);
    void OnJoin(ConnectionId connection, const JoinMessage& join);
    void OnWelcome(const WelcomeMessage& welcome);
    void OnInputMessage(ConnectionId connection, const InputMessage& input);
    void OnSnapshot(SnapshotMessage snapshot);
    void OnRpc(ConnectionId connection, const RpcMessage& rpc);
    bool Accepts(ConnectionId connection, std::uint8_t kind, std::string& why);
    void Drop(ConnectionId connection, std::string_view why);
    /// Logs what a peer did, within the peer log's budget.
    template <typename... Args>
    void PeerLog(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        std::uint64_t held = 0;
        if (_peerLog.Allow(_localTime, held))
            WritePeerLog(level, fmt::format(format, std::forward<Args>(args)...), held);
    }
    void WritePeerLog(LogLevel level, const std::string& line, std::uint64_t held);
    void DropUnjoined();
    void Send(ConnectionId connection, const Message& message, Delivery delivery);

    void RunTicks(float deltaSeconds);
    void RunTick();
    void PollLocalInput();
    /// Books this tick's own input on the host, in the node kept from the last erase when there is one.
    void BookLocalInput(std::map<std::int32_t, std::vector<std::uint8_t>>& inputs);
    void SendSnapshot();
    static SnapshotMessage ChangesSince(const SnapshotMessage& full, const SnapshotMessage& baseline);
    bool Reconstruct(SnapshotMessage& snapshot) const;
    void SendPings();
    void UpdateClientClock(float deltaSeconds);
    /// Client: how far past the host's newest tick its own clocks may run before they wait for the host.
    double ClientClockCeiling() const;
    void ApplyInterpolation();
    void ForgetInterpolation();
    void ApplySnapshot(const SnapshotMessage& snapshot);
    void RenderAll();
    struct OrderEntry {
        SimulationBehaviour* behaviour = nullptr;  // an object's, owned by it
        std::weak_ptr<SimulationBehaviour> global;
        NetworkBehaviour* networked = nullptr;
        NetworkObject* owner = nullptr;  // null for a global
    };
    using Order = std::vector<OrderEntry>;
    /// Every behaviour of an object, then the globals, by (ExecutionOrder, position); sorted once per change
    /// of the set. A walk holds the list it started with: a change during it (a spawn, a despawn, a nested
    /// frame) sorts a new list and leaves the one walked whole.
    const std::shared_ptr<const Order>& TickOrder() const;
    /// The walk of one hook: TickOrder without the behaviours whose type has no such hook of its own (seen
    /// when its inherited empty one ran). Made again from TickOrder when that is sorted anew, or when a
    /// walk found more of them.
    struct HookOrder {
        std::shared_ptr<const Order> order;
        std::shared_ptr<const Order> madeFrom;  // the TickOrder it was filtered from
        bool stale = true;
        bool walked = false;  // walked whole once since it was made: each of its behaviours has a hook of its own
        /// Every object entry was spawned when the list was made. Until the set changes again (a spawn or
        /// a despawn bumps _orderVersion before any spawned flag goes down) a walk need not ask each one.
        bool allSpawned = false;
        /// What a trusted walk reads: the behaviours of the object entries of `order`, in order, and for
        /// each global entry how many object entries come before it.
        struct Direct {
            std::vector<SimulationBehaviour*> objects;
            std::vector<std::size_t> globalsAfter;
        };
        std::shared_ptr<const Direct> direct;
    };
    const Order& OrderOf(HookOrder& hook, bool SimulationBehaviour::* inherited);
    /// Calls `call` on each behaviour of the order that is due when its turn comes: a global still alive,
    /// or the behaviour of a spawned object, still spawned itself (on a client's tick, only the objects
    /// this peer has input authority over). An object's behaviours outlive the walk: a despawned object
    /// stays in the graveyard until the frame ends.
    void Walk(bool forRender, void (SimulationBehaviour::*call)());
    /// Marks the sorted set stale: any change to the objects, their behaviours or the globals, and a
    /// shutdown (a trusted walk then asks each entry, and stops).
    void OrderChanged() {
        ++_orderVersion;
        _walkLimit = nullptr;  // a flat run under way stops after the call that made the change
    }
    void UseTickRate(int ticksPerSecond) {
        _tickRate = ticksPerSecond;
        _deltaTime = 1.0f / static_cast<float>(ticksPerSecond);
    }

    std::shared_ptr<NetworkObject> MakeObject(const NetworkPrefabRef& prefab,
                                              std::shared_ptr<SceneObject>& root);
    void Adopt(std::uint32_t id, const std::shared_ptr<SceneObject>& root);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// Enters the object in _objects and _objectsById: every spawn on either end goes through here.
    void AddObject(const std::shared_ptr<NetworkObject>& object);
    void SpawnLocally(const std::shared_ptr<NetworkObject>& object);
    void DespawnLocally(NetworkObject& object);
    void DespawnAll();
    Player* PlayerByConnection(ConnectionId connection);
    void ClearSession();

    GameMode _mode = GameMode::Single;
    bool _running = false;
    bool _starting = false;
    bool _shutdown = false;
    bool _provideInput = true;
    bool _inTick = false;
    std::string _sessionName;
    std::uint16_t _port = 0;
    std::unique_ptr<Transport> _transport;
    SimulatedTransport* _simulator = nullptr;
    std::vector<INetworkRunnerCallbacks*> _callbacks;
    NetworkPrefabTable* _prefabs = nullptr;
    StartGameArgs _args;
    std::function<void(const StartGameResult&)> _startDone;
    double _startDeadline = 0;

    int _tickRate = 60;
    float _deltaTime = 1.0f / 60.0f;  // 1 / _tickRate, asked for many times a tick; kept by UseTickRate
    std::int32_t _tick = 0;
    double _accumulator = 0;
    double _localTime = 0;
    double _renderTick = 0;
    double _nextPing = 0;

    PlayerRef _localPlayer;
    RunnerAuthority _authority;  // what the objects read of the three above
    std::int32_t _nextPlayer = 1;
    std::map<std::int32_t, Player> _players;            // server: every connected player
    std::map<ConnectionId, std::int32_t> _connections;  // server: welcomed connections
    std::map<ConnectionId, double> _pendingJoins;       // server: connected, not yet joined; join by
    std::vector<std::uint8_t> _localInput;              // this tick's own input
    /// A node of a Player::inputs map kept from the last tick's erase, so that booking the host's own input
    /// each tick reuses its bytes instead of allocating a node and a vector.
    std::map<std::int32_t, std::vector<std::uint8_t>>::node_type _spareInput;
    NetworkInput _polledInput;                    // what the callbacks fill at each poll
    std::deque<InputMessage::Entry> _sentInputs;  // client: the last few, sent again
    ConnectionId _serverConnection = 0;
    double _serverRtt = 0;
    std::vector<PlayerRef> _knownPlayers;  // client: from snapshots

    std::uint32_t _nextObjectId = 1;
    std::map<std::uint32_t, std::shared_ptr<NetworkObject>> _objects;
    /// The objects of _objects with an id below kObjectsByIdBelow, indexed by id (null where none), so a
    /// lookup by id is one load; a session rarely spawns more, and ids a peer sends stay bounded here.
    static constexpr std::uint32_t kObjectsByIdBelow = 4096;
    std::vector<NetworkObject*> _objectsById;
    std::map<std::uint32_t, std::shared_ptr<SceneObject>> _roots;  // keeps detached trees alive
    Ref<Scene> _spawnScene;
    std::map<std::int32_t, std::uint32_t> _playerObjects;
    std::vector<std::weak_ptr<SimulationBehaviour>> _globals;
    bool _walking = false;  // in the tick or render walk: the graveyard must outlive it
    std::uint64_t _orderVersion = 1;
    /// Where the flat run of a trusted walk under way ends, while the set is as when the run began:
    /// OrderChanged drops it to null, below every entry. The run's loop compares with it after each call,
    /// which tells both "at the end" and "the set changed" at once.
    SimulationBehaviour* const* _walkLimit = nullptr;
    mutable std::uint64_t _orderBuiltAt = 0;
    mutable std::shared_ptr<const Order> _order;
    /// Lists a walk under way still reads that a walk nested in it replaced (sorted or filtered anew): kept
    /// until the outermost walk ends, so that a walk reads its lists without holding a count on them.
    mutable std::vector<std::shared_ptr<const void>> _retiredOrders;
    HookOrder _fixedUpdateOrder;
    HookOrder _renderOrder;

    bool _interpolating = false;  // client: some behaviour's block points into a snapshot
    std::deque<SnapshotMessage> _snapshots;             // client: received, by tick, until shown
    std::map<std::int32_t, SnapshotMessage> _received;  // client: full states, baselines of changes
    std::deque<SnapshotMessage> _history;               // server: full states sent lately
    std::int32_t _appliedSnapshot = -1;
    std::int32_t _newestSnapshot = -1;
    double _snapshotClock = 0;     // client: the host's tick as the snapshots show it
    double _clientTargetTick = 0;  // client: the tick its input should be for, ahead of the host
    std::int32_t _hostSeenTick = 0;      // client: the newest tick the host told of (welcome or snapshot)
    double _hostTicksPerSnapshot = 1;    // client: how many ticks the host runs between two snapshots
    std::set<NetworkPrefabRef> _unknownPrefabs;
    std::vector<std::shared_ptr<NetworkObject>> _graveyard;
    std::vector<std::shared_ptr<SceneObject>> _rootGraveyard;  // despawned this frame, freed after Render

    const RpcInfo* _currentRpc = nullptr;
    NetworkStats _stats;
    LogBudget _peerLog{20, 1};  // lines about what peers sent: a burst of 20, then one a second
    NetworkTickStats _tickCounters;

    ORVO_TYPE(NetworkRunner, Behaviour);
};

}  // namespace orvo
