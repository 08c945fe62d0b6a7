// orvo-lab ball [--ticks N] [--latency MS] [--jitter MS] [--loss %] [--seed S]
// A scripted passing sequence between four of the match's footballers on a host, watched by a client over the
// simulated link. The host plays the match's own networked ball with its rules: ground passes to running
// receivers and every third kick a lob, the receiver holding the ball briefly each time at his model's ball
// point; the client shows the replicated ball every rendered frame. Prints the largest distance the shown
// ball moved between two frames; fails above 0.5 m.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "apps/orvo-lab/lab_command.h"
#include "apps/orvo-lab/lab_peers.h"
#include "apps/orvo-lab/virtual_world.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/field/playing_field.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::lab {
namespace {

constexpr float kMaxJump = 0.5f;      // metres between two rendered frames
constexpr float kHoldSeconds = 0.4f;  // a receiver keeps the ball this long before passing on
constexpr float kPassSpeed = 13;      // m/s
constexpr float kRunAcross = 0.4f;    // the stick of a receiver waiting for a pass: a jog
constexpr float kArrived = 0.3f;      // metres from a lob's landing point at which its receiver waits

/// The four footballers' side: the ball asks it who is a team-mate and who is nearest a lob's landing.
class DrillSquad : public NetworkBehaviour, public IReadOnlyTeam {
public:
    orvo::TeamSide TeamSide() const override { return TeamSide::Home; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    glm::vec4 PrimaryColor() const override { return {}; }
    glm::vec4 SecondaryColor() const override { return {}; }
    glm::vec4 TertiaryColor() const override { return {}; }
    bool IsLocalHumanTeam() const override { return false; }
    PlayerRef OwningUser() const override { return PlayerRef::None(); }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        return i >= 0 && i < PlayerCount() ? View(players[i]) : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& player) const override {
        return (player = GetSoccerPlayer(i)) != nullptr;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 at, float& nearest,
                                                  const IReadOnlySoccerPlayer* exclude, ActionStateKey,
                                                  float) const override {
        nearest = 3.4e38f;
        const IReadOnlySoccerPlayer* best = nullptr;
        for (MPSoccerPlayer* player : players) {
            const IReadOnlySoccerPlayer* view = View(player);
            if (view != nullptr && view != exclude && glm::distance(player->Position(), at) < nearest) {
                nearest = glm::distance(player->Position(), at);
                best = view;
            }
        }
        return best;
    }
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*,
                                                            ActionStateKey) const override {
        return nullptr;
    }
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float) const override {}
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                           float) const override {}
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                                  std::optional<ActionStateKey>) const override {}
    bool DoesTeamPossessBall() const override { return false; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }

    static const IReadOnlySoccerPlayer* View(const MPSoccerPlayer* player) {
        return dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<const MPBasePlayer*>(player));
    }
    std::vector<MPSoccerPlayer*> players;
    ORVO_TYPE(DrillSquad, NetworkBehaviour);
};

/// The script's sticks, one per footballer, read by their input on the host.
class DrillSticks : public MPUserInputCache {
public:
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override {
        auto found = inputs.find(&player);
        data = found != inputs.end() ? found->second : PlayerInputData{};
        return true;
    }
    void Run(const IReadOnlyBasePlayer& player, glm::vec3 direction, float magnitude = 1) {
        PlayerInputData input;
        float length = glm::length(glm::vec2(direction.x, direction.z));
        input.MovementDirection =
            length > 1e-5f ? glm::vec2(direction.x, direction.z) / length : glm::vec2(0);
        input.MovementMagnitude = length > 1e-5f ? magnitude : 0.0f;
        input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        inputs[&player] = input;
    }
    std::map<const IReadOnlyBasePlayer*, PlayerInputData> inputs;
    ORVO_TYPE(DrillSticks, MPUserInputCache);
};

/// Open play for the whole run.
class DrillField : public IGameplayPlayingField {
public:
    bool IsInOpenPlay() const override { return true; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
};

/// What the footballers ask of the match: the host's ball (a receiver stays in his reception while it names
/// him), their side and the footballers' tuning.
class DrillLocator : public IGameplayPlayingFieldLocator {
public:
    const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const override { return *stats; }
    glm::vec3 GetBallPosition() const override { return ball != nullptr ? ball->Position() : glm::vec3(0); }
    bool IsGoalSide(const IReadOnlyBasePlayer&) const override { return false; }
    const IReadOnlyGoal* GetFriendlyGoal(orvo::TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetTeam(orvo::TeamSide side) const override {
        return side == TeamSide::Home ? squad : nullptr;
    }
    const IReadOnlyGoal* GetOppositionGoal(orvo::TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetOppositionTeam(orvo::TeamSide side) const override {
        return side == TeamSide::Home ? nullptr : squad;
    }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return ball; }
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override {
        return ball != nullptr ? ball->Owner() : nullptr;
    }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(orvo::TeamSide) const override { return nullptr; }
    orvo::TeamSide GetOppositionSide(orvo::TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }

    std::shared_ptr<const orvo::SoccerPlayerGlobalStats> stats = SoccerPlayerGlobalStats::LoadDefault();
    const DrillSquad* squad = nullptr;
    const MPSoccerBall* ball = nullptr;  // the host's: both peers share this process
};

/// The host's script: whoever holds the ball passes on to the next footballer after a short hold; the
/// receiver runs across the pitch (or to a lob's landing point) while the ball is on its way.
class PassingDrill {
public:
    PassingDrill(MPSoccerBall& ball, DrillSquad& squad, DrillSticks& sticks)
        : _ball(ball), _squad(squad), _sticks(sticks) {}

    void Tick(float now) {
        if (_lobRunner != nullptr) {
            // He runs to where the lob lands and waits there.
            glm::vec3 to = _lobLanding - _lobRunner->Position();
            to.y = 0;
            _sticks.Run(*_lobRunner, glm::length(to) > kArrived ? to : glm::vec3(0));
        }
        MPSoccerPlayer* holder = Holder();
        if (holder != _lastHolder) {
            if (holder != nullptr) {
                _lobRunner = nullptr;
                ++passes;
                _heldSince = now;
                _sticks.Run(*holder, glm::vec3(0));
                // The next receiver sets off across the pitch while the ball is held, so the pass meets
                // a runner at his full speed.
                MPSoccerPlayer& next = *_squad.players[(Index(*holder) + 1) % _squad.players.size()];
                glm::vec3 across = -next.Position();
                _sticks.Run(next, glm::vec3(across.z, 0, -across.x), kRunAcross);
            }
            _lastHolder = holder;
        }
        if (holder == nullptr || now - _heldSince < kHoldSeconds)
            return;
        int next = (Index(*holder) + 1) % static_cast<int>(_squad.players.size());
        MPSoccerPlayer& receiver = *_squad.players[next];
        if (_kicks++ % 3 == 2) {
            glm::vec3 flat = receiver.Position() - _ball.Position();
            flat.y = 0;
            glm::vec3 dir = glm::normalize(glm::normalize(flat) + glm::vec3(0, 0.9f, 0));
            _ball.StartLobPass(*holder, dir, kPassSpeed);
            if (const IReadOnlySoccerPlayer* target = _ball.GetPassingTarget()) {
                for (MPSoccerPlayer* player : _squad.players)
                    if (DrillSquad::View(player) == target)
                        _lobRunner = player;
                _lobLanding = _ball.GetPassDestination();
                return;
            }
            if (_ball.GetState() != BallState::Possessed)
                return;  // a lob without a receiver is a loose ball: the nearest footballer fetches it
        }
        _ball.StartPass(*holder, receiver, kPassSpeed, false);
    }

    /// A loose ball is fetched by the nearest footballer, who runs onto it.
    void Fetch() {
        if (_ball.HasOwner() || _ball.GetState() != BallState::Idle)
            return;
        MPSoccerPlayer* nearest = nullptr;
        for (MPSoccerPlayer* player : _squad.players)
            if (nearest == nullptr || glm::distance(player->Position(), _ball.Position()) <
                                          glm::distance(nearest->Position(), _ball.Position()))
                nearest = player;
        if (nearest == nullptr)
            return;
        _sticks.Run(*nearest, _ball.Position() - nearest->Position());
        if (glm::distance(nearest->Position(), _ball.Position()) < 1)
            nearest->TryTakePossession(_ball);
    }

    int passes = 0;

private:
    MPSoccerPlayer* Holder() const {
        for (MPSoccerPlayer* player : _squad.players)
            if (player->Id() == _ball.OwnerId())
                return player;
        return nullptr;
    }
    int Index(const MPSoccerPlayer& player) const {
        for (std::size_t i = 0; i < _squad.players.size(); ++i)
            if (_squad.players[i] == &player)
                return static_cast<int>(i);
        return 0;
    }

    MPSoccerBall& _ball;
    DrillSquad& _squad;
    DrillSticks& _sticks;
    MPSoccerPlayer* _lastHolder = nullptr;
    MPSoccerPlayer* _lobRunner = nullptr;
    glm::vec3 _lobLanding{0};
    float _heldSince = 0;
    int _kicks = 0;
};

}  // namespace

ORVO_REGISTER(DrillSquad) {}
ORVO_REGISTER(DrillSticks) {}

namespace {

const NetworkPrefabRef kSquad = NetworkPrefabRef::FromKey("Lab/DrillSquad");
const NetworkPrefabRef kSticks = NetworkPrefabRef::FromKey("Lab/DrillSticks");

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
    VirtualWorld world(link.seed);
    Content::Main().LoadLayers();
    DrillField field;
    FieldPlayerBoundaries bounds;
    DrillLocator locator;
    GameplayMatchSystems::PlayingField = &field;
    GameplayMatchSystems::PlayerBoundaries = &bounds;
    GameplayMatchSystems::PlayingFieldLocator = &locator;
    struct ResetSystems {
        ~ResetSystems() {
            GameplayMatchSystems::PlayingField = nullptr;
            GameplayMatchSystems::PlayerBoundaries = nullptr;
            GameplayMatchSystems::PlayingFieldLocator = nullptr;
        }
    } resetSystems;
    NetworkPrefabTable& prefabs = NetworkPrefabTable::Global();
    const NetworkPrefabRef ballPrefab = prefabs.RegisterTemplate("templates/match/Ball");
    // The match's own footballer with its character model: the ball is held at the model's ball point, and
    // a receiver runs onto the pass and takes it in his reception and ball-control states.
    const NetworkPrefabRef footballerPrefab = prefabs.RegisterTemplate("templates/match/Footballer");
    prefabs.Register(kSquad, [] {
        auto root = NetworkObject::MakeDetached("Squad");
        root->GetComponent<NetworkObject>()->AddBehaviour<DrillSquad>();
        return root;
    });
    prefabs.Register(kSticks, [] {
        auto root = NetworkObject::MakeDetached("Sticks");
        root->GetComponent<NetworkObject>()->AddBehaviour<DrillSticks>();
        return root;
    });
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    const float frame = 1.0f / 60;
    auto step = [&] {
        world.GetClock().BeginFrame(frame);
        host->Update(frame);
        client->Update(frame);
    };
    bool joined = StartSimulatedPeers(link, "lab-ball", *host, *client);
    if (!joined) {
        std::fprintf(stderr, "ball: the client could not join the host\n");
        return 1;
    }
    auto* sticks = host->Spawn(kSticks)->GetBehaviour<DrillSticks>();
    auto* squad = host->Spawn(kSquad)->GetBehaviour<DrillSquad>();
    locator.squad = squad;
    const std::array<glm::vec3, 4> spots{glm::vec3(-10, 0, -5), glm::vec3(8, 0, -6), glm::vec3(10, 0, 6),
                                         glm::vec3(-8, 0, 5)};
    for (glm::vec3 spot : spots) {
        MPSoccerPlayerStats stats;
        stats.SpeedBase = 50;
        NetworkObject* object =
            host->Spawn(footballerPrefab, spot, glm::quat(1, 0, 0, 0), PlayerRef::None(),
                        [&](NetworkRunner&, NetworkObject& spawned) {
                            spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(sticks);
                            spawned.GetBehaviour<MPSoccerPlayer>()->Initialize(
                                squad, static_cast<std::int32_t>(squad->players.size()), stats, "Drill");
                        });
        squad->players.push_back(object->GetBehaviour<MPSoccerPlayer>());
    }
    glm::vec3 start = spots[0] + glm::vec3(0, 0.11f, 0);
    NetworkObject* ballObject = host->Spawn(
        ballPrefab, start, glm::quat(1, 0, 0, 0), PlayerRef::None(),
        [&](NetworkRunner&, NetworkObject& spawned) { spawned.GetBehaviour<MPSoccerBall>()->Init(start); });
    MPSoccerBall* ball = ballObject->GetBehaviour<MPSoccerBall>();
    locator.ball = ball;
    ball->SetCollisionActive(true);
    squad->players[0]->TakePossession(*ball);
    PassingDrill drill(*ball, *squad, *sticks);
    std::printf(
        "ball: a passing sequence of the match ball seen over the simulated link (latency %.0f ms, jitter "
        "%.0f ms, loss %.1f %%, seed %u)\n",
        link.latencyMilliseconds, link.jitterMilliseconds, link.lossPercent, link.seed);
    const std::int32_t firstTick = host->Tick();
    std::optional<glm::vec3> previous;
    float largest = 0;
    int framesShown = 0;
    while (host->Tick() - firstTick < ticks) {
        drill.Tick(host->SimulationTime());
        drill.Fetch();
        step();
        MPSoccerBall* shown = MPSoccerBall::Of(client.get());
        if (shown == nullptr)
            continue;
        glm::vec3 at = shown->Position();
        // The first frames show the spawn until the first snapshots arrive.
        if (++framesShown > 30 && previous)
            largest = std::max(largest, glm::distance(at, *previous));
        previous = at;
    }
    bool smooth = framesShown > 30 && drill.passes > 1 && largest <= kMaxJump;
    std::printf("  passes completed   %d\n", drill.passes - 1);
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
