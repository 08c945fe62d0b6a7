// orvo-lab sim --peers 2 [--ticks N] [--print-ticks] [--latency MS] [--jitter MS] [--loss %] [--duplicate %]
//                        [--seed S]
// A host and a client in one process over the in-process link with the network simulator, under a
// virtual clock. The client steers a ball with a circling stick; the host moves it from the input it
// receives (repairing missing ticks as a match does). Prints each tick on request, then a summary.
#include "apps/orvo-lab/sim_peers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "apps/orvo-lab/lab_peers.h"
#include "engine/core/log.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "match/core/gameplay/user_input_cache.h"

namespace orvo::lab {
namespace {

// On the host this ball moves once per tick from the client's stick, and the position and count
// then travel to the client as networked state. The client's own copy has no authority, so it only
// shows what it receives.
class LabBall : public NetworkBehaviour {
public:
    void FixedUpdateNetwork() override;
    Networked<glm::vec3> _position;
    Networked<std::int32_t> _inputsSeen;
    // A plain reference, not a networked value: RunSimPeers sets it on the host's ball after
    // spawning, and on the client it stays empty.
    Ref<MPMultiplayerUserInputCache> user;
    ORVO_TYPE(LabBall, NetworkBehaviour);
};

/// The one footballer the ball listens to: slot 0 of the client's team.
class LabFootballer : public IReadOnlyBasePlayer {
public:
    const IReadOnlyTeam* Team() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return TeamSide::Away; }
    // Index 0 goes with Player1InputData, the one slot that CirclingStick fills.
    std::int32_t PlayerIndex() const override { return 0; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return {}; }
    glm::vec3 Forward() const override { return {1, 0, 0}; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return true; }
    orvo::ControlState ControlState() const override { return ControlState::Player; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }
};

void LabBall::FixedUpdateNetwork() {
    // The reference is still empty between the spawn and its assignment, so a tick in that gap
    // must leave the ball alone.
    if (!HasStateAuthority() || !user)
        return;
    PlayerInputData input;
    // False means the cache has nothing to give, as before the client's first input. The ball then
    // stands still and the tick is not counted in _inputsSeen.
    if (!user->TryGetPlayerInputData(LabFootballer(), input))
        return;
    // The direction and magnitude came over the link, so they are brought into shape before they
    // are multiplied into a movement.
    input.Sanitize();
    _inputsSeen = _inputsSeen + 1;
    // Scaling by DeltaTime keeps the speed the same at any tick rate: with a tick of 1/60 s, a
    // full stick moves the ball 6 / 60 = 0.1 m. The stick's y becomes the world's z below, since
    // the pitch lies flat and y is height.
    glm::vec2 step =
        input.MovementDirection * input.MovementMagnitude * 6.0f * Runner()->DeltaTime();  // 6 m/s
    _position = _position.Get() + glm::vec3(step.x, 0, step.y);
}

}  // namespace

ORVO_REGISTER(LabBall) {
    type.Field("_position", &LabBall::_position).Field("_inputsSeen", &LabBall::_inputsSeen);
}

namespace {

// Both runners live in one process and look prefabs up in the same global table, so one
// registration under each key serves host and client.
const NetworkPrefabRef kBall = NetworkPrefabRef::FromKey("Lab/Ball");
const NetworkPrefabRef kUser = NetworkPrefabRef::FromKey("Lab/User");

struct PeerOptions {
    int ticks = 600;
    bool printTicks = false;
    NetworkSimulatorSettings link;
};

// Prints its own message and returns nothing on the first bad argument, which RunSimPeers turns
// into exit code 2. An option given twice keeps its last value.
std::optional<PeerOptions> ParsePeerOptions(const std::vector<std::string>& arguments) {
    PeerOptions options;
    auto number = [](const std::string& name, const std::string& text, double low,
                     double high) -> std::optional<double> {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // An empty text needs its own test, because strtod reads it as 0 with no characters left
        // over. "12ms" fails since the end pointer stops at the m. The range is written as a
        // negated "inside" test so that "nan", which strtod accepts, is refused too.
        if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
            std::fprintf(stderr, "sim: %s takes a number from %g to %g, not \"%s\"\n", name.c_str(), low,
                         high, text.c_str());
            return std::nullopt;
        }
        return value;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--print-ticks") {
            options.printTicks = true;
            continue;
        }
        // Every option past this point takes a value, which is why --print-ticks is handled
        // earlier. An unknown name in last place is therefore reported as needing a value.
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "sim: %s needs a value\n", name.c_str());
            return std::nullopt;
        }
        const std::string& text = arguments[++i];
        std::optional<double> value;
        // The count is checked but not stored, as the simulation is built for exactly two peers.
        if (name == "--peers") {
            if (text != "2") {
                std::fprintf(stderr, "sim: --peers takes 2 (a host and one client), not \"%s\"\n",
                             text.c_str());
                return std::nullopt;
            }
        } else if (name == "--ticks") {
            // The condition tests whether a number was returned, not whether it is nonzero, so a
            // value of 0 is accepted by the options below that allow it.
            if (!(value = number(name, text, 1, 10'000'000)))
                return std::nullopt;
            // The cast drops a fraction: --ticks 2.9 runs 2 ticks. The lower bound of 1 keeps the
            // result above zero.
            options.ticks = static_cast<int>(*value);
        } else if (name == "--latency") {
            if (!(value = number(name, text, 0, 5000)))
                return std::nullopt;
            options.link.latencyMilliseconds = static_cast<float>(*value);
        } else if (name == "--jitter") {
            if (!(value = number(name, text, 0, 5000)))
                return std::nullopt;
            options.link.jitterMilliseconds = static_cast<float>(*value);
        } else if (name == "--loss") {
            if (!(value = number(name, text, 0, 100)))
                return std::nullopt;
            options.link.lossPercent = static_cast<float>(*value);
        } else if (name == "--duplicate") {
            if (!(value = number(name, text, 0, 100)))
                return std::nullopt;
            options.link.duplicatePercent = static_cast<float>(*value);
        } else if (name == "--seed") {
            if (!(value = number(name, text, 0, 4294967295.0)))
                return std::nullopt;
            // The upper bound is the largest 32-bit unsigned value, which a double holds exactly,
            // so the cast cannot overflow.
            options.link.seed = static_cast<std::uint32_t>(*value);
        } else {
            std::fprintf(
                stderr,
                "sim: unknown option %s (--peers 2, --ticks N, --print-ticks, --latency MS, --jitter MS, "
                "--loss %%, --duplicate %%, --seed S)\n",
                name.c_str());
            return std::nullopt;
        }
    }
    return options;
}

/// The client's stick goes round once every four seconds.
struct CirclingStick : INetworkRunnerCallbacks {
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        MultiplayerInputData data{};
        data.CurrentClientState = ClientMatchStateName::Running;
        // The factor is a quarter turn per second. After one simulated second the angle is 1.57
        // and the stick points to (0, 1); after four it is back at (1, 0). Taking the angle from
        // the tick keeps the path independent of real time.
        float angle = static_cast<float>(runner.Tick()) * runner.DeltaTime() * 1.5707963f;
        PlayerInputData& first = data.TeamInputData.Player1InputData;
        first.MovementDirection = {std::cos(angle), std::sin(angle)};
        first.MovementMagnitude = 1;
        first.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        input.Set(data);
        // Kept for the per-tick printout, which shows the client's newest stick and not
        // necessarily the one the host used in that tick.
        last = first.MovementDirection;
    }
    glm::vec2 last{0};
};

/// Whether the host had the client's own input for each tick, before any repair.
class InputWatch : public SimulationBehaviour {
public:
    void FixedUpdateNetwork() override {
        MultiplayerInputData input;
        // Asks the runner directly instead of the input cache, so a tick that the cache would
        // bridge still shows up here as missing.
        found = Runner()->TryGetInput(client, input);
        if (found)
            ++arrived;
        else if (arrived > 0)
            ++repaired;  // the cache bridges it from the last input
    }
    PlayerRef client;
    bool found = false;
    // Ticks without input before the first arrival enter neither counter. The summary gets them by
    // subtraction: 600 ticks with 580 arrived and 12 repaired leave 8 before input.
    int arrived = 0, repaired = 0;
};

}  // namespace

bool WantsPeers(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--peers") != arguments.end();
}

// Returns 2 for bad options, 1 when the client cannot join or does not follow the host, and 0
// otherwise, so a script can use the run as a check.
int RunSimPeers(const std::vector<std::string>& arguments) {
    std::optional<PeerOptions> options = ParsePeerOptions(arguments);
    if (!options)
        return 2;
    Log::SetMinimumLevel(LogLevel::Warning);
    // Both prefabs are registered before the peers start, so either runner can build them as soon
    // as an object is spawned or received.
    NetworkPrefabTable::Global().Register(kBall, [] {
        auto root = NetworkObject::MakeDetached("Ball");
        root->AddComponent<LabBall>();
        return root;
    });
    NetworkPrefabTable::Global().Register(kUser, [] {
        auto root = NetworkObject::MakeDetached("User");
        root->AddComponent<MPMultiplayerUserInputCache>();
        return root;
    });
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    CirclingStick stick;
    // Added before the peers start, so the stick is in place when the client first gathers input.
    client->AddCallbacks(&stick);
    const float frame = 1.0f / 60;
    bool joined = StartSimulatedPeers(options->link, "lab", *host, *client);
    if (!joined) {
        std::fprintf(stderr, "sim: the client could not join the host\n");
        return 1;
    }
    NetworkObject* user = host->Spawn(kUser, glm::vec3(0), glm::quat(1, 0, 0, 0), client->LocalPlayer());
    host->SetPlayerObject(client->LocalPlayer(), user);
    NetworkObject* ballObject = host->Spawn(kBall);
    auto* ball = ballObject->GetBehaviour<LabBall>();
    // The user object has to exist first, because the ball reads its input through the cache
    // component on it.
    ball->user = Ref<MPMultiplayerUserInputCache>(user->GetBehaviour<MPMultiplayerUserInputCache>());

    std::printf(
        "sim: 2 peers over the simulated link (latency %.0f ms, jitter %.0f ms, loss %.1f %%, seed %u)\n",
        options->link.latencyMilliseconds, options->link.jitterMilliseconds, options->link.lossPercent,
        options->link.seed);
    auto watch = std::make_shared<InputWatch>();
    // The player is set before the watch joins the host, so its first tick already asks for the
    // right input.
    watch->client = client->LocalPlayer();
    host->AddGlobal(watch);
    // Joining may already have used ticks and bytes. Both starting values are subtracted later, so
    // the summary covers only the measured stretch.
    const std::int32_t firstTick = host->Tick();
    std::uint64_t bytesAtStart = host->Stats().totalBytesOut + client->Stats().totalBytesOut;
    int behindMost = 0, framesShown = 0;
    // The loop counts host ticks, not passes, since an update need not advance exactly one tick.
    // Each pass gives both peers the same fixed 1/60 s, whatever the real time.
    while (host->Tick() - firstTick < options->ticks) {
        host->Update(frame);
        client->Update(frame);
        bool found = watch->found;
        // Null until the ball has reached the client. Looked up again on every pass, so no pointer
        // is kept to an object the client may replace.
        NetworkObject* shown = client->FindObject(ballObject->Id());
        glm::vec3 hostBall = ball->_position.Get();
        if (shown != nullptr) {
            ++framesShown;
            // Measured only while the client has the ball, so the joining phase does not count.
            // Host tick 130 against client tick 124 gives 6; a client that is ahead leaves the
            // maximum as it was.
            behindMost = std::max(behindMost, host->Tick() - client->Tick());
        }
        if (options->printTicks) {
            glm::vec3 clientBall =
                shown ? shown->GetBehaviour<LabBall>()->_position.Interpolated() : glm::vec3(0);
            std::printf(
                "tick %6d  input %-8s stick (%5.2f,%5.2f)  host ball (%6.2f,%6.2f)  client tick %6d ball "
                "(%6.2f,%6.2f)\n",
                host->Tick(),
                found                ? "found"
                : watch->arrived > 0 ? "repaired"
                                     : "none",
                stick.last.x, stick.last.y, hostBall.x, hostBall.z, client->Tick(), clientBall.x,
                clientBall.z);
        }
    }
    const int ticks = host->Tick() - firstTick;
    std::uint64_t bytes = host->Stats().totalBytesOut + client->Stats().totalBytesOut - bytesAtStart;
    // The client passes if it saw the ball at least once and was never 60 or more ticks behind: 59
    // passes, 60 fails.
    bool following = framesShown > 0 && behindMost < 60;
    std::printf("  ticks              %d\n", ticks);
    std::printf("  inputs arrived     %d\n", watch->arrived);
    std::printf("  inputs repaired    %d\n", watch->repaired);
    std::printf("  ticks before input %d\n", ticks - watch->arrived - watch->repaired);
    std::printf("  packets lost       %zu\n", host->Simulator()->Dropped() + client->Simulator()->Dropped());
    std::printf(
        "  packets refused    %llu\n",
        static_cast<unsigned long long>(host->Stats().packetsDropped + client->Stats().packetsDropped));
    // Counts what both peers sent, so it is the traffic of both directions together.
    std::printf("  bytes per tick     %.0f\n", static_cast<double>(bytes) / std::max(1, ticks));
    std::printf("  round trip         %.0f ms\n", host->GetPlayerRtt(client->LocalPlayer()) * 1000);
    std::printf("  client behind      %d ticks at most\n", behindMost);
    std::printf("  client following   %s\n", following ? "yes" : "no");
    // Both runners stop here, while the stick and the watch they call into still exist.
    client->Shutdown();
    host->Shutdown();
    return following ? 0 : 1;
}

}  // namespace orvo::lab
