// orvo-lab sim --footballer [--seconds S] [--print-ticks]
// A dedicated host and a client in one process over the in-process link, under a virtual clock. The host
// spawns one footballer from its content template for the client's team; the client's scripted stick runs
// it at full and half speed and into the side of the pitch; at 6 s the host knocks it over. The run checks
// that the footballer keeps within its speed ranges and the players' boundaries, that the stun and its
// recovery play through their states on the host, and that the client shows their entries and exits.
#include "apps/orvo-lab/sim_footballer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "apps/orvo-lab/virtual_world.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/shared/player_team.h"

namespace orvo::lab {
namespace {

/// The client's team: one footballer, steered by a person on the client.
class LabTeam : public NetworkBehaviour, public IReadOnlyTeam, public IMPTeam {
public:
    orvo::TeamSide TeamSide() const override { return TeamSide::Home; }
    // One footballer is counted, yet the lookups below return null or an empty list, so code that
    // asks this team for team-mates finds nobody. The footballer's own link to the team is the
    // pointer and index 0 passed to Initialize in RunSimFootballer.
    std::int32_t PlayerCount() const override { return 1; }
    glm::vec4 PrimaryColor() const override { return {0.16f, 0.55f, 0.94f, 1}; }
    glm::vec4 SecondaryColor() const override { return PrimaryColor(); }
    glm::vec4 TertiaryColor() const override { return PrimaryColor(); }
    // The answer differs per peer: the host runs in server mode and has no local person, while the
    // client compares the replicated owner with its own player. The null test comes first because
    // the object may be asked while it has no runner.
    bool IsLocalHumanTeam() const override {
        return Runner() != nullptr && Runner()->IsPlayer() && OwningUser() == Runner()->LocalPlayer();
    }
    PlayerRef OwningUser() const override { return _owner; }
    bool IsHumanTeam() const override { return true; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t) const override { return nullptr; }
    bool TryGetSoccerPlayer(std::int32_t, const IReadOnlySoccerPlayer*& player) const override {
        // The out parameter is cleared along with the false result, so a caller that ignores the
        // result reads null and not a stale pointer.
        player = nullptr;
        return false;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3, float&, const IReadOnlySoccerPlayer*, ActionStateKey,
                                                  float) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*,
                                                            ActionStateKey) const override {
        return nullptr;
    }
    // The three list queries empty the caller's list, so one reused from an earlier query does not
    // keep its old entries.
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3, float) const override {
        out.clear();
    }
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3, float, float) const override {
        out.clear();
    }
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3, float,
                                  std::optional<ActionStateKey>) const override {
        out.clear();
    }
    bool DoesTeamPossessBall() const override { return false; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }

    // The person who steers the team. The host writes it in the team's spawn callback, and
    // OwningUser and IsLocalHumanTeam read it on either peer.
    Networked<PlayerRef> _owner;
    ORVO_TYPE(LabTeam, NetworkBehaviour);
};

/// Open play on a 40 by 24 metre pitch whose players keep a metre from every wall.
class LabPitch : public IGameplayPlayingField, public IPlayerBoundaries {
public:
    bool IsInOpenPlay() const override { return true; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
    // The edges count as inside, so a point clamped by GetPositionWithinPlayerBoundaries passes
    // this test too. Height is ignored.
    bool IsWithinPlayerBoundaries(glm::vec3 p) const override {
        return std::abs(p.x) <= kHalfLength && std::abs(p.z) <= kHalfWidth;
    }
    // Clamps x and z separately and keeps the height: (25, 0, -14) becomes (19, 0, -11), while (5,
    // 0, 14) becomes (5, 0, 11). Clamping one axis leaves the other free, so a footballer pressed
    // against a side wall can still slide along it.
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 p) const override {
        return {std::clamp(p.x, -kHalfLength, kHalfLength), p.y, std::clamp(p.z, -kHalfWidth, kHalfWidth)};
    }
    // Half of 40 by 24 is 20 by 12, less the metre kept from each wall. CheckTick measures against
    // the same two constants, so a change here moves both the limit and its check.
    static constexpr float kHalfLength = 19, kHalfWidth = 11;
};

/// The stick over time: full ahead, half to the side, full into the side wall, then resting.
struct ScriptedStick : INetworkRunnerCallbacks {
    // The direction's x is world x and its y is world z, which is why a push of {0, 1} leads to
    // the side wall at z = 11. The magnitude runs from 0 to 1 and scales the speed range that
    // CheckTick expects.
    struct Push {
        glm::vec2 direction;
        float magnitude;
    };
    // Each limit belongs to the next push: 1.99 s still runs along +x, 2.0 s already goes sideways
    // at half strength. The time is the client runner's own simulation time, whereas the main loop
    // counts from the host's time after the spawns, so the two scales need not line up exactly.
    static Push At(float seconds) {
        if (seconds < 2)
            return {{1, 0}, 1};
        if (seconds < 3.5f)
            return {{0, 1}, 0.5f};
        if (seconds < 6)
            return {{0, 1}, 1};  // reaches the side wall
        // This push has no z part, so CheckTick stops counting wall ticks once the host acts on
        // it, even if the footballer still stands on the wall line.
        if (seconds < 9)
            return {{-1, 0}, 1};
        return {{0, 0}, 0};
    }
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        // Value-initialised, so whatever is not set below goes out as zero.
        MultiplayerInputData data{};
        data.CurrentClientState = ClientMatchStateName::Running;
        Push push = At(runner.SimulationTime());
        PlayerInputData& first = data.TeamInputData.Player1InputData;
        first.MovementDirection = push.direction;
        first.MovementMagnitude = push.magnitude;
        first.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        input.Set(data);
    }
};

const NetworkPrefabRef kTeam = NetworkPrefabRef::FromKey("Lab/FootballerTeam");
const NetworkPrefabRef kUser = NetworkPrefabRef::FromKey("Lab/FootballerUser");

struct SimFootballerOptions {
    // The default outlasts the last push, which ends at 9 s, and leaves time after the hit at 6 s
    // for the stun and the recovery to finish.
    float seconds = 12;
    bool printTicks = false;
};

// Returns nullopt after printing the reason, and the caller turns that into exit code 2.
std::optional<SimFootballerOptions> ParseOptions(const std::vector<std::string>& arguments) {
    SimFootballerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // This flag has already done its work in WantsFootballer, so it is accepted and skipped
        // here.
        if (name == "--footballer")
            continue;
        if (name == "--print-ticks") {
            options.printTicks = true;
        } else if (name == "--seconds" && i + 1 < arguments.size()) {
            char* end = nullptr;
            // The increment takes the value out of the loop, so it is not read as an option of its
            // own.
            const std::string& text = arguments[++i];
            double value = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so "12s" leaves end on the 's'
            // and is refused. The range is written as a negated test because NaN fails both
            // comparisons and is refused as well. The lower limit of 10 keeps the whole stick
            // script and the hit inside the run.
            if (text.empty() || *end != '\0' || !(value >= 10 && value <= 600)) {
                std::fprintf(stderr, "sim: --seconds takes a number from 10 to 600, not \"%s\"\n", text.c_str());
                return std::nullopt;
            }
            options.seconds = static_cast<float>(value);
        } else {
            std::fprintf(stderr, "sim: unknown option %s (--footballer, --seconds S, --print-ticks)\n", name.c_str());
            return std::nullopt;
        }
    }
    return options;
}

/// What the run saw of the rules it checks.
struct Findings {
    int speedOutside = 0;     // ticks where a running footballer's speed left its range
    int boundaryOutside = 0;  // ticks outside the players' boundaries
    int ticksAtWall = 0;      // ticks held against the side wall while pushing into it
    // Highest speed in m/s seen in the Move state, including ticks at the wall.
    float fastest = 0;
    std::vector<ActionStateKey> hostStates;  // each change of the host's current state
};

/// Checks the tick against the input the host acted on (it arrives a few ticks after the client wrote it).
void CheckTick(const MPSoccerPlayer& player, Findings& found) {
    const PlayerInputData input = player.PlayerInput()->InputData();
    const MPSoccerPlayerMovement& movement = *player.Movement();
    const SoccerPlayerGlobalStats& stats = player.GlobalStats();
    const float speed = movement.Speed();
    const glm::vec3 position = player.Position();
    const ActionStateKey key = player.GetCurrentActionStateKey();
    // Equal neighbours collapse into one entry, so hundreds of ticks of running add a single Move.
    // A state that comes and goes between two calls is not recorded.
    if (found.hostStates.empty() || found.hostStates.back() != key)
        found.hostStates.push_back(key);
    // Tested before the early return below, so the limits hold during the knock-back and the
    // get-up too. The small margin absorbs float rounding at the edge.
    if (std::abs(position.x) > LabPitch::kHalfLength + 1e-4f || std::abs(position.z) > LabPitch::kHalfWidth + 1e-4f)
        ++found.boundaryOutside;
    // Looks at the side walls alone. A footballer stopped by an end wall at x = 19 would still
    // have to meet the speed range.
    const bool atWall = std::abs(position.z) >= LabPitch::kHalfWidth - 1e-4f;
    if (atWall && input.MovementDirection.y != 0)
        ++found.ticksAtWall;
    if (key != ActionStateKey::Move)
        return;  // the knock-back and the get-up set their own speeds
    found.fastest = std::max(found.fastest, speed);
    // Free running (not blocked by the wall): the speed lies in the range of the stick's push.
    const float m = input.MovementMagnitude;
    // Both ends scale with the push: at 0.5 the range is half the tuned one, and at 0 it shrinks
    // to zero, so a footballer in Move with a resting stick must stand still to within 0.001 m/s.
    const float low = stats.OffBallMinSpeed * m, high = stats.OffBallMaxSpeed * m;
    if (!atWall && (speed < low - 1e-3f || speed > high + 1e-3f))
        ++found.speedOutside;
}

}  // namespace

ORVO_REGISTER(LabTeam) {
    // The name here is that of the replicated member, so renaming one means looking at the other.
    type.Field("_owner", &LabTeam::_owner);
}

bool WantsFootballer(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--footballer") != arguments.end();
}

// Returns 0 when every check passed, 1 when the join, the spawn or a check failed, and 2 for bad
// options.
int RunSimFootballer(const std::vector<std::string>& arguments) {
    std::optional<SimFootballerOptions> options = ParseOptions(arguments);
    if (!options)
        return 2;
    Log::SetMinimumLevel(LogLevel::Warning);
    VirtualWorld world(1);
    Content::Main().LoadLayers();
    LabPitch pitch;
    // One pitch object serves both roles, and both peers read it because these pointers are shared
    // by the whole process.
    GameplayMatchSystems::PlayingField = &pitch;
    GameplayMatchSystems::PlayerBoundaries = &pitch;
    // Clears the shared pointers on every way out, early returns included. Locals are destroyed in
    // reverse order: the runners declared further down go first, then this guard, then the pitch,
    // so the pointers do not outlive what they point to.
    struct ResetSystems {
        ~ResetSystems() {
            GameplayMatchSystems::PlayingField = nullptr;
            GameplayMatchSystems::PlayerBoundaries = nullptr;
        }
    } resetSystems;

    // The table is shared by the process, so one registration lets the host spawn these prefabs
    // and the client build its copies.
    NetworkPrefabTable& prefabs = NetworkPrefabTable::Global();
    const NetworkPrefabRef footballerPrefab = prefabs.RegisterTemplate("templates/match/Footballer");
    prefabs.Register(kTeam, [] {
        auto root = NetworkObject::MakeDetached("Team");
        root->GetComponent<NetworkObject>()->AddBehaviour<LabTeam>();
        return root;
    });
    prefabs.Register(kUser, [] {
        auto root = NetworkObject::MakeDetached("User");
        root->GetComponent<NetworkObject>()->AddBehaviour<MPMultiplayerUserInputCache>();
        return root;
    });

    auto network = LoopbackNetwork::Create();
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    ScriptedStick stick;
    client->AddCallbacks(&stick);
    // The same arguments start both peers. The client changes the mode and adds its token but
    // keeps the session name and the loopback network, which is how it reaches this host.
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.sessionName = "footballer";
    args.loopback = network;
    host->StartGame(args);
    args.gameMode = GameMode::Client;
    args.connectionToken = {'l', 'a', 'b'};
    bool joined = false;
    client->StartGame(args, [&](const StartGameResult& result) { joined = result.ok; });
    const float frame = 1.0f / 60;
    // The clock moves first so that both runners update within the same virtual frame, the host
    // before the client.
    auto step = [&] {
        world.GetClock().BeginFrame(frame);
        host->Update(frame);
        client->Update(frame);
    };
    // The join completes through the callback while the peers are stepped. 600 frames of 1/60 s
    // give it 10 virtual seconds before the run gives up.
    for (int i = 0; i < 600 && !joined; ++i)
        step();
    if (!joined) {
        std::fprintf(stderr, "sim: the client could not join the host\n");
        return 1;
    }
    // Read after the join, since the client's player is needed as the owner of the spawns below.
    const PlayerRef person = client->LocalPlayer();
    NetworkObject* user = host->Spawn(kUser, glm::vec3(0), glm::quat(1, 0, 0, 0), person);
    host->SetPlayerObject(person, user);
    // The team is spawned before the footballer because the footballer's spawn callback passes it
    // to Initialize. No person is given as the object's own player; the link to the client is
    // _owner.
    NetworkObject* team = host->Spawn(kTeam, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
                                      [&](NetworkRunner&, NetworkObject& spawned) {
                                          spawned.GetBehaviour<LabTeam>()->_owner = person;
                                      });
    MPSoccerPlayerStats stats;
    stats.SpeedBase = 80;
    stats.PlayerType = GameplayPlayerType::Finisher;
    NetworkObject* spawned = host->Spawn(
        footballerPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), person, [&](NetworkRunner&, NetworkObject& object) {
            object.GetBehaviour<MPSoccerPlayer>()->Initialize(team->GetBehaviour<LabTeam>(), 0, stats, "Finisher");
        });
    if (spawned == nullptr) {
        std::fprintf(stderr, "sim: the footballer template could not be spawned\n");
        return 1;
    }
    MPSoccerPlayer& footballer = *spawned->GetBehaviour<MPSoccerPlayer>();

    Findings found;
    bool stunned = false;
    // Taken after the join and the spawns, so the time these took does not shorten the run or
    // bring the hit forward.
    const float start = host->SimulationTime();
    // Also ends if either runner stops. The findings so far are then judged as they stand, and a
    // run cut off before the recovery fails the state sequence.
    while (host->SimulationTime() - start < options->seconds && host->IsRunning() && client->IsRunning()) {
        step();
        const float seconds = host->SimulationTime() - start;
        if (!stunned && seconds >= 6) {
            stunned = true;  // a hit from the side: knocked back along -z for a second
            // The script has been pushing towards +z, so the direction -z sends him off the side
            // wall and into the pitch, where the wall does not cut the knock-back short.
            footballer.ReceiveStun(TackleStunData(1.0f, {0, 0, -1}, 6, false, TackleType::Punch, 0.1f,
                                                  SoccerPlayerAudioName::None));
        }
        CheckTick(footballer, found);
        if (options->printTicks) {
            glm::vec3 p = footballer.Position();
            std::printf("t %6.3f  state %-10s speed %5.2f  at (%6.2f, %6.2f)\n", seconds,
                        std::string(TypeInfoOf<ActionStateKey>().EnumeratorName(
                                        static_cast<std::int64_t>(footballer.GetCurrentActionStateKey())))
                            .c_str(),
                        footballer.Movement()->Speed(), p.x, p.z);
        }
    }

    // What the client showed of the same footballer.
    NetworkObject* shown = client->FindObject(spawned->Id());
    auto rendered = [&](ActionStateKey key, bool enters) {
        if (shown == nullptr)
            return 0;
        MPActionStateBehaviour* state = nullptr;
        if (!shown->GetBehaviour<MPSoccerPlayerActionStateMachine>()->TryGetState(key, state))
            return 0;
        return enters ? state->RenderEnterCount() : state->RenderExitCount();
    };
    // The whole sequence must match in order and length. An extra change, such as a short return
    // to Move between Stunned and Recover, fails the run.
    const std::vector<ActionStateKey> expected = {ActionStateKey::Move, ActionStateKey::Stunned,
                                                  ActionStateKey::Recover, ActionStateKey::Move};
    const SoccerPlayerGlobalStats& tuning = footballer.GlobalStats();
    // The test for a speed above 0 keeps a footballer who was not seen running from passing.
    const bool speeds = found.speedOutside == 0 && found.fastest <= tuning.OffBallMaxSpeed + 1e-3f && found.fastest > 0;
    // Staying inside proves little unless the wall was reached, so at least one tick of pushing
    // against it is required.
    const bool bounds = found.boundaryOutside == 0 && found.ticksAtWall > 0;
    const bool hostStates = found.hostStates == expected;
    // Move is entered twice, once at the start and once after the recovery, while the stun and the
    // recovery each come and go once. A lower count means the client skipped a change, a higher
    // one that it showed a change again.
    const bool clientStates = rendered(ActionStateKey::Stunned, true) == 1 && rendered(ActionStateKey::Stunned, false) == 1 &&
                              rendered(ActionStateKey::Recover, true) == 1 && rendered(ActionStateKey::Recover, false) == 1 &&
                              rendered(ActionStateKey::Move, true) == 2;
    const glm::vec3 hostAt = footballer.Position();
    const glm::vec3 clientAt = shown != nullptr ? shown->GetSceneObject().GetTransform().Position() : glm::vec3(NAN);

    std::printf("sim: one footballer on a host, steered from a loopback client (%.0f s)\n", options->seconds);
    std::printf("  speed range        %.2f to %.2f m/s off the ball, fastest %.2f, %d ticks outside\n",
                tuning.OffBallMinSpeed, tuning.OffBallMaxSpeed, found.fastest, found.speedOutside);
    std::printf("  boundaries         %d ticks outside, %d ticks held at the side wall\n", found.boundaryOutside,
                found.ticksAtWall);
    std::printf("  host states        ");
    for (ActionStateKey key : found.hostStates)
        std::printf("%s ", std::string(TypeInfoOf<ActionStateKey>().EnumeratorName(static_cast<std::int64_t>(key))).c_str());
    std::printf("\n  client rendered    Stunned enter %d exit %d, Recover enter %d exit %d, Move enter %d\n",
                rendered(ActionStateKey::Stunned, true), rendered(ActionStateKey::Stunned, false),
                rendered(ActionStateKey::Recover, true), rendered(ActionStateKey::Recover, false),
                rendered(ActionStateKey::Move, true));
    // Printed for the reader and not part of the verdict.
    std::printf("  positions          host (%.2f, %.2f), client (%.2f, %.2f)\n", hostAt.x, hostAt.z, clientAt.x,
                clientAt.z);
    const bool ok = speeds && bounds && hostStates && clientStates;
    std::printf("  footballer checks  %s\n", ok ? "passed" : "FAILED");
    // Both runners are stopped while the stick, the pitch and the network they were given still
    // exist.
    client->Shutdown();
    host->Shutdown();
    return ok ? 0 : 1;
}

}  // namespace orvo::lab
