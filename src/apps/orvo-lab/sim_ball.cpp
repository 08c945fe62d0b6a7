// orvo-lab ball [--ticks N] [--latency MS] [--jitter MS] [--loss %] [--seed S]
// A scripted passing sequence between four footballers on a host, watched by a client over the simulated
// link. The host flies the ball with the match's ball physics (ground passes to running receivers and lobs,
// the receiver holding it briefly each time); the client reads the replicated position every rendered
// frame. Prints the largest distance the shown ball moved between two frames; fails above 0.5 m.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "apps/orvo-lab/lab_command.h"
#include "apps/orvo-lab/lab_peers.h"
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "match/ball/flight/ball_flight.h"
#include "match/ball/rules/gameplay_utils_passing.h"

namespace orvo::lab {
namespace {

constexpr float kMaxJump = 0.5f;      // metres between two rendered frames
constexpr float kHoldSeconds = 0.4f;  // a receiver keeps the ball this long before passing on

/// A footballer of the script: where it stands and how it runs.
struct Runner4 : IReadOnlyBasePlayer {
    glm::vec3 position{0}, velocity{0};
    const IReadOnlyTeam* Team() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return TeamSide::Home; }
    std::int32_t PlayerIndex() const override { return 0; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return {1, 0, 0}; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return false; }
    orvo::ControlState ControlState() const override { return ControlState::AI; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }
};

class LabPassingBall : public NetworkBehaviour {
public:
    LabPassingBall() : _flight(_field), _passing(_field, [] { return nullptr; }) {}

    void Spawned() override {
        if (!HasStateAuthority())
            return;
        _players[0].position = {-10, 0, -5};
        _players[1].position = {8, 0, -6};
        _players[2].position = {10, 0, 6};
        _players[3].position = {-8, 0, 5};
        _flight.SetPosition(Feet(_players[0]));
        _flight.SetState(BallState::Possessed);
        _position = _flight.Position();
    }

    void FixedUpdateNetwork() override {
        if (!HasStateAuthority())
            return;
        float dt = Runner()->DeltaTime(), now = Runner()->SimulationTime();
        for (Runner4& p : _players)
            p.position = _field.GetPositionWithinPlayerBoundaries(p.position + p.velocity * dt);
        if (_flight.State() == BallState::Possessed) {
            _flight.SetPosition(Feet(_players[_owner]));
            if (now - _heldSince >= kHoldSeconds)
                Kick(now);
        } else {
            _flight.Step(dt, now, [&] {
                _owner = _target;
                _players[_owner].velocity = glm::vec3(0);
                _flight.SetState(BallState::Possessed);
                _heldSince = now;
                ++passes;
                return true;
            });
            if (_flight.State() == BallState::Possessed)
                _flight.SetPosition(Feet(_players[_owner]));
        }
        _position = _flight.Position();
    }

    Networked<glm::vec3> _position;
    int passes = 0;

private:
    glm::vec3 Feet(const Runner4& p) const { return {p.position.x, _flight.Settings().Radius, p.position.z}; }

    void Kick(float now) {
        _target = (_owner + 1) % 4;
        Runner4& receiver = _players[_target];
        glm::vec3 toCentre = -receiver.position;
        receiver.velocity = glm::normalize(glm::vec3(toCentre.z, 0, -toCentre.x)) * 2.5f;  // runs across
        if (_kicks++ % 3 == 2) {
            glm::vec3 flat = receiver.position - _flight.Position();
            flat.y = 0;
            glm::vec3 dir = glm::normalize(glm::normalize(flat) + glm::vec3(0, 0.9f, 0));
            if (_flight.StartLobPass(_passing, _players[_owner], dir, 13, now)) {
                // The receiver runs to where the lob lands, arriving with it.
                glm::vec3 run = _flight.PassDestination() - receiver.position;
                run.y = 0;
                receiver.velocity = run / std::max(_flight.TotalKickTime(), 0.1f);
                return;
            }
        }
        _flight.StartGroundPass(_passing, receiver.position, receiver.velocity, 13, now);
    }

    FieldBoundaries _field;
    BallFlight _flight;
    GameplayUtilsPassing _passing;
    std::array<Runner4, 4> _players;
    int _owner = 0, _target = 1, _kicks = 0;
    float _heldSince = 0;

    ORVO_TYPE(LabPassingBall, NetworkBehaviour);
};

}  // namespace

ORVO_REGISTER(LabPassingBall) {
    type.Field("_position", &LabPassingBall::_position);
}

namespace {

const NetworkPrefabRef kPassingBall = NetworkPrefabRef::FromKey("Lab/PassingBall");

std::optional<double> Number(const std::string& name, const std::string& text, double low, double high) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
        std::fprintf(stderr, "ball: %s takes a number from %g to %g, not \"%s\"\n", name.c_str(), low, high,
                     text.c_str());
        return std::nullopt;
    }
    return value;
}

int RunBall(const std::vector<std::string>& arguments) {
    int ticks = 1200;
    NetworkSimulatorSettings link;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "ball: %s needs a value\n", name.c_str());
            return 2;
        }
        const std::string& text = arguments[i + 1];
        std::optional<double> v;
        if (name == "--ticks" && (v = Number(name, text, 60, 1'000'000)))
            ticks = static_cast<int>(*v);
        else if (name == "--latency" && (v = Number(name, text, 0, 5000)))
            link.latencyMilliseconds = static_cast<float>(*v);
        else if (name == "--jitter" && (v = Number(name, text, 0, 5000)))
            link.jitterMilliseconds = static_cast<float>(*v);
        else if (name == "--loss" && (v = Number(name, text, 0, 100)))
            link.lossPercent = static_cast<float>(*v);
        else if (name == "--seed" && (v = Number(name, text, 0, 4294967295.0)))
            link.seed = static_cast<std::uint32_t>(*v);
        else {
            if (!v && (name == "--ticks" || name == "--latency" || name == "--jitter" || name == "--loss" ||
                       name == "--seed"))
                return 2;
            std::fprintf(
                stderr,
                "ball: unknown option %s (--ticks N, --latency MS, --jitter MS, --loss %%, --seed S)\n",
                name.c_str());
            return 2;
        }
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    NetworkPrefabTable::Global().Register(kPassingBall, [] {
        auto root = NetworkObject::MakeDetached("PassingBall");
        root->AddComponent<LabPassingBall>();
        return root;
    });
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    const float frame = 1.0f / 60;
    bool joined = StartSimulatedPeers(link, "lab-ball", *host, *client);
    if (!joined) {
        std::fprintf(stderr, "ball: the client could not join the host\n");
        return 1;
    }
    NetworkObject* ballObject = host->Spawn(kPassingBall);
    auto* ball = ballObject->GetBehaviour<LabPassingBall>();
    std::printf(
        "ball: a passing sequence seen over the simulated link (latency %.0f ms, jitter %.0f ms, loss %.1f "
        "%%, seed %u)\n",
        link.latencyMilliseconds, link.jitterMilliseconds, link.lossPercent, link.seed);
    const std::int32_t firstTick = host->Tick();
    std::optional<glm::vec3> previous;
    float largest = 0;
    int framesShown = 0;
    while (host->Tick() - firstTick < ticks) {
        host->Update(frame);
        client->Update(frame);
        NetworkObject* shown = client->FindObject(ballObject->Id());
        if (shown == nullptr)
            continue;
        glm::vec3 at = shown->GetBehaviour<LabPassingBall>()->_position.Interpolated();
        // The first frames show the spawn until the first snapshots arrive.
        if (++framesShown > 30 && previous)
            largest = std::max(largest, glm::distance(at, *previous));
        previous = at;
    }
    bool smooth = framesShown > 30 && ball->passes > 0 && largest <= kMaxJump;
    std::printf("  passes completed   %d\n", ball->passes);
    std::printf("  frames shown       %d\n", framesShown);
    std::printf("  packets lost       %zu\n", host->Simulator()->Dropped() + client->Simulator()->Dropped());
    std::printf("  largest ball jump  %.3f m\n", largest);
    std::printf("  ball smooth        %s\n", smooth ? "yes" : "no");
    client->Shutdown();
    host->Shutdown();
    return smooth ? 0 : 1;
}

}  // namespace

ORVO_LAB_COMMAND("ball",
                 "a passing sequence on a host seen by a client: --latency MS --jitter MS --loss % --seed S",
                 RunBall);

}  // namespace orvo::lab
