// A host with twelve networked objects (a match's worth: ten players, the ball, the status) and one
// client on the in-process link: host ticks per second, and the bytes a tick puts on the wire.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "engine/net/network_runner.h"

namespace orvo {
namespace {

// Stands in for a match object with a mix of changing and idle state: the tick rewrites position,
// velocity and state, while rotation, phase, target and stats keep their initial values.
class Player : public NetworkBehaviour {
public:
    void FixedUpdateNetwork() override {
        float t = Runner()->SimulationTime();
        // Depends on simulation time, so the position differs from tick to tick and the host keeps
        // having changes to send.
        _position = glm::vec3(std::sin(t + _phase.Get()), 0, std::cos(t));
        _velocity = glm::vec3(std::cos(t), 0, -std::sin(t));
        // Integer division holds each value for 30 ticks and then wraps after four: tick 29 gives
        // 0, tick 30 gives 1, tick 95 gives 3 and tick 120 gives 0 again.
        _state = (Runner()->Tick() / 30) % 4;
    }
    Networked<glm::vec3> _position;
    Networked<glm::vec3> _velocity;
    Networked<glm::quat> _rotation{glm::quat(1, 0, 0, 0)};
    Networked<std::int32_t> _state;
    Networked<float> _phase;
    Networked<NetworkBehaviourID> _target;
    Networked<NetworkArray<float, 8>> _stats;
    ORVO_TYPE(Player, NetworkBehaviour);
};

}  // namespace

// Lists all seven networked fields, including those the tick never writes.
ORVO_REGISTER(Player) {
    type.Field("_position", &Player::_position)
        .Field("_velocity", &Player::_velocity)
        .Field("_rotation", &Player::_rotation);
    type.Field("_state", &Player::_state).Field("_phase", &Player::_phase).Field("_target", &Player::_target);
    type.Field("_stats", &Player::_stats);
}

namespace {

struct Input : INetworkRunnerCallbacks {
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        // The same size and first byte as the input built by hand in HostAloneWithTwelveObjects,
        // so the host receives equal input payloads in both benchmarks.
        std::array<std::uint8_t, 324> bytes{};
        bytes[0] = 6;
        input.Set(bytes);
    }
};

// The initializer is run for its side effect: it puts the prefab into the global table during
// static initialization, ahead of the benchmarks that spawn by the same key.
const bool registered = [] {
    NetworkPrefabTable::Global().Register(NetworkPrefabRef::FromKey("Bench/Player"), [] {
        auto root = NetworkObject::MakeDetached("Player");
        root->AddComponent<Player>();
        return root;
    });
    return true;
}();

/// Host and client frames together, over the in-process link.
void HostWithTwelveObjects(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Bench/Player");
    auto network = LoopbackNetwork::Create();
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    Input input;
    client->AddCallbacks(&input);
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.sessionName = "bench";
    args.loopback = network;
    host->StartGame(args);
    // The args are reused: session name and link stay as the host had them, which is how the two
    // runners meet. Only the mode and the token change.
    args.gameMode = GameMode::Client;
    args.connectionToken = {'b'};
    client->StartGame(args);
    // Untimed frames of both runners, giving the client time to join before the objects are
    // spawned.
    for (int i = 0; i < 5; ++i) {
        host->Update(1.0f / 60);
        client->Update(1.0f / 60);
    }
    for (int i = 0; i < 12; ++i) {
        host->Spawn(prefab);
    }
    std::uint64_t ticks = 0;
    // Taken after the join, so its traffic is subtracted from the result. What the first timed
    // update sends for the new objects still counts.
    std::uint64_t bytesOut = host->Stats().totalBytesOut;
    for (auto _ : state) {
        host->Update(1.0f / 60);  // one tick and one snapshot
        client->Update(1.0f / 60);
        ++ticks;
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    // The max keeps the division defined when no tick ran. For example, 12000 bytes over 100 ticks
    // report 120.
    state.counters["host bytes out/tick"] = static_cast<double>(host->Stats().totalBytesOut - bytesOut) /
                                            static_cast<double>(std::max<std::uint64_t>(ticks, 1));
    // Relies on id 1 belonging to one of the spawned objects, whose first behaviour is the Player
    // its prefab adds.
    state.counters["state words/object"] =
        static_cast<double>(host->FindObject(NetworkId{1})->Behaviours()[0]->StateWordCount());
}
BENCHMARK(HostWithTwelveObjects)->Unit(benchmark::kMicrosecond);

/// The host alone: its peer is a bare link end that sends input and acknowledges each snapshot.
void HostAloneWithTwelveObjects(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Bench/Player");
    auto network = LoopbackNetwork::Create();
    auto host = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.sessionName = "bench";
    args.loopback = network;
    host->StartGame(args);
    // Connects to the link directly under the session's name, so no client runner's work enters
    // the timing.
    auto peer = network->Connect("bench");
    // One update comes between connecting and joining, and another between the join and the
    // spawns, so the host handles each step before the next.
    host->Update(1.0f / 60);
    // Sent once and never repeated here, hence the reliable delivery. It carries the same token as
    // the client runner in the other benchmark.
    peer->Send(1, EncodeMessage(JoinMessage{kNetProtocolVersion, {'b'}}), Delivery::Reliable);
    host->Update(1.0f / 60);
    for (int i = 0; i < 12; ++i)
        host->Spawn(prefab);
    std::vector<std::uint8_t> input(324, 0);
    input[0] = 6;
    std::uint64_t ticks = 0;
    std::uint64_t bytesOut = host->Stats().totalBytesOut;
    for (auto _ : state) {
        // Reads the tick straight from the host, since the peer decodes no snapshots. With the
        // host at tick 100 the message acknowledges 100 and carries input for tick 102.
        InputMessage message{host->Tick(), {{host->Tick() + 2, input}}};
        peer->Send(1, EncodeMessage(message), Delivery::Unreliable);
        host->Update(1.0f / 60);
        // Takes the host's messages off the link and drops them unread; otherwise they would pile
        // up from one iteration to the next.
        while (peer->Poll()) {
        }
        ++ticks;
    }
    // The timed loop also encodes and sends the input and drains the link, so the rate includes
    // that small share besides the host's update.
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["bytes out/tick"] = static_cast<double>(host->Stats().totalBytesOut - bytesOut) /
                                       static_cast<double>(std::max<std::uint64_t>(ticks, 1));
}
BENCHMARK(HostAloneWithTwelveObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo
