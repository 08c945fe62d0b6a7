#include "ball_scenario_fixture.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "match/ball/presentation/ball_shot_fx.h"
#include "match/ball/presentation/soccer_ball_audio.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/player/soccer_player_movement.h"

namespace orvo::balltest {

ORVO_REGISTER(TestTeam) {
    type.Field("_side", &TestTeam::_side);
}
ORVO_REGISTER(TestKeeper) {}
ORVO_REGISTER(StickCache) {}

namespace {

const NetworkPrefabRef kBall = NetworkPrefabRef::FromKey("Test/NetworkedBall");
const NetworkPrefabRef kFootballer = NetworkPrefabRef::FromKey("Test/BallFootballer");
const NetworkPrefabRef kKeeper = NetworkPrefabRef::FromKey("Test/BallKeeper");
const NetworkPrefabRef kTeam = NetworkPrefabRef::FromKey("Test/BallTeam");
const NetworkPrefabRef kCache = NetworkPrefabRef::FromKey("Test/BallSticks");

// One clock serves every scenario in the process and is not reset between them, so its time
// carries on from one test to the next. Compare differences in time, not absolute values.
Clock& TestClock() {
    static Clock clock(Clock::Mode::Virtual);
    return clock;
}

// Called by each scenario, so the same keys are registered again in the global table whenever
// another one is built.
void RegisterPrefabs() {
    NetworkPrefabTable& table = NetworkPrefabTable::Global();
    table.Register(kBall, [] {
        auto root = NetworkObject::MakeDetached("MPSoccerBall");
        root->AddComponent<MPSoccerBall>();
        root->AddComponent<BallFX>();
        root->AddComponent<BallShotFX>();
        root->AddComponent<MPSoccerBallAudio>();
        // The ball has two spheres: this solid one for contact, and a much wider trigger of 1.2 m
        // that notices players before they touch it.
        root->AddComponent<SphereCollider>().SetRadius(0.11f);
        auto& trigger = root->AddComponent<SphereCollider>();
        trigger.SetTrigger(true);
        trigger.SetRadius(1.2f);
        return root;
    });
    table.Register(kFootballer, [] {
        auto root = NetworkObject::MakeDetached("Footballer");
        auto& object = *root->GetComponent<NetworkObject>();
        object.AddBehaviour<NetworkStateMachineController>();
        object.AddBehaviour<MPPlayerInput>();
        object.AddBehaviour<MPSoccerPlayerActionStateMachine>();
        object.AddBehaviour<MPSoccerPlayer>();
        object.AddBehaviour<MPSoccerPlayerMovement>();
        object.AddBehaviour<MPActionState_Move>();
        object.AddBehaviour<MPActionState_Stunned>();
        object.AddBehaviour<MPActionState_Recover>();
        object.AddBehaviour<MPActionState_GoalScored>();
        object.AddBehaviour<MPActionState_ReceivingPass>();
        object.AddBehaviour<MPActionState_ControlBall>();
        auto& body = root->AddComponent<CapsuleCollider>();
        // Raised by 0.9 m so that the body stands above the object's origin, which is at the feet.
        body.SetCenter({0, 0.9f, 0});
        return root;
    });
    // No collider is added here, which is why Touch may have to add one.
    table.Register(kKeeper, [] {
        auto root = NetworkObject::MakeDetached("Goalkeeper");
        root->AddComponent<TestKeeper>();
        return root;
    });
    table.Register(kTeam, [] {
        auto root = NetworkObject::MakeDetached("Team");
        root->AddComponent<TestTeam>();
        return root;
    });
    table.Register(kCache, [] {
        auto root = NetworkObject::MakeDetached("Sticks");
        root->AddComponent<StickCache>();
        return root;
    });
}

}  // namespace

const IReadOnlySoccerPlayer* TestTeam::GetSoccerPlayer(std::int32_t index) const {
    if (index < 0 || index >= PlayerCount())
        return nullptr;
    // Goes through MPBasePlayer, and the dynamic cast then finds the read-only view of the same
    // object.
    return dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<const MPBasePlayer*>(players[index]));
}

// Plain linear search that ignores the state and the last number. With nobody eligible it returns
// null and leaves the distance at the largest float. The comparison is strict, so of players at 5,
// 3 and 3 m the second one wins.
const IReadOnlySoccerPlayer* TestTeam::GetNearestPlayer(glm::vec3 position, float& nearestDist,
                                                        const IReadOnlySoccerPlayer* exclude, ActionStateKey,
                                                        float) const {
    nearestDist = std::numeric_limits<float>::max();
    const IReadOnlySoccerPlayer* best = nullptr;
    for (MPSoccerPlayer* player : players) {
        auto* view = dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<const MPBasePlayer*>(player));
        if (view == nullptr || view == exclude)
            continue;
        float d = glm::distance(player->Position(), position);
        if (d < nearestDist) {
            nearestDist = d;
            best = view;
        }
    }
    return best;
}

// Counts each call, then acts out the outcome the test has chosen. Anything other than a catch or
// a parry leaves the ball as it was.
void TestKeeper::PerformSave(MPSoccerBall& ball) {
    ++saves;
    if (outcome == SaveOutcome::Catch) {
        TakePossession(ball);
    } else if (outcome == SaveOutcome::Parry) {
        // Half the speed, turned back along the ground with the vertical direction kept: (10, 2,
        // -4) becomes (-5, 1, 2).
        glm::vec3 v = ball.GetVelocity() * 0.5f;
        ball.ReceivePhysicsKick(this, {-v.x, v.y, v.z});
    }
}

// Succeeds even for a player without an entry, who then gets empty input and so a stick at rest.
// Entries are found by the player's address.
bool StickCache::TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const {
    auto found = inputs.find(&player);
    data = found != inputs.end() ? found->second : PlayerInputData{};
    return true;
}

// Replaces the player's whole input, which then stays in force on every tick until the next call.
void StickCache::Set(const IReadOnlyBasePlayer& player, glm::vec2 direction, float magnitude) {
    PlayerInputData input;
    input.MovementDirection = direction;
    input.MovementMagnitude = magnitude;
    input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    inputs[&player] = input;
}

bool FieldPlayerBoundaries::IsWithinPlayerBoundaries(glm::vec3 p) const {
    return FieldBoundaries::Get().IsWithinPlayerBoundaries(p);
}

glm::vec3 FieldPlayerBoundaries::GetPositionWithinPlayerBoundaries(glm::vec3 p) const {
    return FieldBoundaries::Get().GetPositionWithinPlayerBoundaries(p);
}

// The order matters: clock, seed and field pointers come before the runners start, and the cache,
// teams and ball are spawned only on a running host.
BallScenario::BallScenario(bool withClient, bool inScene) {
    Clock::SetMain(&TestClock());
    // A fixed seed gives every scenario the same random sequence.
    Random::Seed(3);
    GameplayMatchSystems::PlayingField = &field;
    GameplayMatchSystems::PlayerBoundaries = &bounds;
    stats->AccelerationBase = 4;
    RegisterPrefabs();
    if (inScene) {
        host->SetSpawnScene(&scenes.CreateScene("Ball"));
        // With manual stepping, physics moves only when the host calls physicsStep, which keeps it
        // in line with the ticks.
        PhysicsWorld::Of(scenes).SetManualStepping(true);
        host->physicsStep = [this](float dt) { PhysicsWorld::Of(scenes).Step(dt); };
    }
    StartGameArgs args;
    args.sessionName = "ball-scenario";
    if (withClient) {
        args.gameMode = GameMode::Server;
        // The same args go on to the client below, so both runners share this network. The host
        // starts first so that there is a session to join.
        args.loopback = LoopbackNetwork::Create();
        host->StartGame(args);
        client = std::make_shared<NetworkRunner>();
        args.gameMode = GameMode::Client;
        args.connectionToken = {'c'};
        client->StartGame(args);
    } else {
        args.gameMode = GameMode::Single;
        host->StartGame(args);
    }
    host->Spawn(kCache);
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        NetworkObject* team = host->Spawn(
            kTeam, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
            [side](NetworkRunner&, NetworkObject& o) { o.GetBehaviour<TestTeam>()->SetSide(side); });
        (side == TeamSide::Home ? home : away) = team->GetBehaviour<TestTeam>();
    }
    NetworkObject* object = host->Spawn(
        kBall, spawn, glm::quat(1, 0, 0, 0), PlayerRef::None(),
        [this](NetworkRunner&, NetworkObject& o) { o.GetBehaviour<MPSoccerBall>()->Init(spawn); });
    ball = object->GetBehaviour<MPSoccerBall>();
    ball->SetCollisionActive(true);
    auto recorder = std::make_unique<RecordingEvents>();
    // The pointer is taken before ownership moves to the ball's logic, and is valid only as long
    // as that logic keeps the recorder.
    events = recorder.get();
    Logic().SetMatchEvents(std::move(recorder));
    // Lets the spawned objects run a few ticks before the test body begins.
    Ticks(3);
}

// The client leaves before its host. The globals are cleared only after both have shut down, and
// they must be cleared, since the field and bounds they point to belong to this scenario and die
// with it.
BallScenario::~BallScenario() {
    if (client)
        client->Shutdown();
    host->Shutdown();
    GameplayMatchSystems::PlayingField = nullptr;
    GameplayMatchSystems::PlayerBoundaries = nullptr;
    Clock::SetMain(nullptr);
}

// Each round advances the clock first, so both runners see the new time, then the host, then the
// client, which can pick up what the host has just sent.
void BallScenario::Ticks(int n) {
    for (int i = 0; i < n; ++i) {
        TestClock().BeginFrame(host->DeltaTime());
        host->Update(host->DeltaTime());
        if (client)
            client->Update(host->DeltaTime());
    }
}

MPSoccerPlayer& BallScenario::Footballer(TeamSide side, glm::vec3 position) {
    TestTeam* team = side == TeamSide::Home ? home : away;
    MPSoccerPlayerStats playerStats;
    playerStats.SpeedBase = 50;
    NetworkObject* object =
        host->Spawn(kFootballer, position, glm::quat(1, 0, 0, 0), PlayerRef::None(),
                    [&](NetworkRunner&, NetworkObject& spawned) {
                        auto* footballer = spawned.GetBehaviour<MPSoccerPlayer>();
                        footballer->SetGlobalStats(stats);
                        spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(sticks.get());
                        // The index is the list's size before this player is appended: the first
                        // gets 0, the second 1. That matches his place in the list, which
                        // GetSoccerPlayer relies on.
                        footballer->Initialize(team, static_cast<std::int32_t>(team->players.size()),
                                               playerStats, "Test");
                    });
    auto* footballer = object->GetBehaviour<MPSoccerPlayer>();
    team->players.push_back(footballer);
    return *footballer;
}

// The goalkeeper gets index -1 and is not put in the team's list, so neither GetSoccerPlayer nor
// GetNearestPlayer returns him.
TestKeeper& BallScenario::Keeper(TeamSide side, glm::vec3 position) {
    TestTeam* team = side == TeamSide::Home ? home : away;
    NetworkObject* object = host->Spawn(kKeeper, position, glm::quat(1, 0, 0, 0), PlayerRef::None(),
                                        [&](NetworkRunner&, NetworkObject& spawned) {
                                            spawned.GetBehaviour<TestKeeper>()->Initialize(
                                                team, -1, GameplayPlayerType::GoalKeeper);
                                        });
    return *object->GetBehaviour<TestKeeper>();
}

void BallScenario::GiveBall(MPBasePlayer& player) {
    player.TakePossession(*ball);
}

// Calls the ball's trigger handler directly, so a touch needs neither physics nor closeness. A
// player without a collider gets one on the first touch, and later touches find it again.
void BallScenario::Touch(MPBasePlayer& player) {
    auto* body = player.GetSceneObject().GetComponent<Collider>();
    if (body != nullptr) {
        ball->OnTriggerEnter(*body);
        return;
    }
    SphereCollider& added = player.GetSceneObject().AddComponent<SphereCollider>();
    ball->OnTriggerEnter(added);
}

}  // namespace orvo::balltest
