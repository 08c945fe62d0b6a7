/*
 * Builds one footballer on a single-player runner and moves him on tick by tick. The constructor
 * publishes the clock, field and boundaries, registers a prefab put together in code, spawns it
 * and runs two ticks. Step then advances the clock and the runner by the same delta. The
 * destructor shuts the runner down while those globals still point at live objects, and clears
 * them afterwards.
 */
#include "match/footballers/footballer_fixture.h"

#include "engine/core/clock.h"

namespace orvo::footballertest {

ORVO_REGISTER(CoolingState) {}
ORVO_REGISTER(NestingState) {}
ORVO_REGISTER(FixedInputCache) {}

namespace {

const NetworkPrefabRef kFootballer = NetworkPrefabRef::FromKey("Test/Footballer");

// A static clock outlives each fixture, so the pointer given to SetMain stays valid until the
// destructor withdraws it.
Clock& TestClock() {
    static Clock clock(Clock::Mode::Virtual);
    return clock;
}

}  // namespace

FootballerTest::FootballerTest() {
    Clock::SetMain(&TestClock());
    GameplayMatchSystems::PlayingField = &field;
    GameplayMatchSystems::PlayerBoundaries = &bounds;
    stats->AccelerationBase = 4;
    // Runs again for each test, because gtest builds a new fixture every time; the key and the
    // factory stay the same.
    NetworkPrefabTable::Global().Register(kFootballer, [] {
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
        object.AddBehaviour<CoolingState>();
        object.AddBehaviour<NestingState>();
        return root;
    });
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner->StartGame(args);
    MPSoccerPlayerStats playerStats;
    playerStats.SpeedBase = 50;
    NetworkObject* object =
        runner->Spawn(kFootballer, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer(),
                      [&](NetworkRunner&, NetworkObject& spawned) {
                          auto* footballer = spawned.GetBehaviour<MPSoccerPlayer>();
                          // Tuning and input source are handed over before Initialize, and no tick
                          // has run on the footballer yet.
                          footballer->SetGlobalStats(stats);
                          spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(cache.get());
                          footballer->Initialize(nullptr, 0, playerStats, "Test");
                      });
    player = object->GetBehaviour<MPSoccerPlayer>();
    Step(2);
}

FootballerTest::~FootballerTest() {
    runner->Shutdown();
    GameplayMatchSystems::PlayingField = nullptr;
    GameplayMatchSystems::PlayerBoundaries = nullptr;
    Clock::SetMain(nullptr);
}

void FootballerTest::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // The clock moves first, so that code reading it during the update sees the time of the
        // tick being run.
        TestClock().BeginFrame(runner->DeltaTime());
        runner->Update(runner->DeltaTime());
    }
}

void FootballerTest::SetStick(glm::vec2 direction, float magnitude) {
    // Starts from an empty input, so any action or flag set earlier is dropped along with the old
    // stick.
    cache->input = PlayerInputData{};
    cache->input.MovementDirection = direction;
    cache->input.MovementMagnitude = magnitude;
    cache->input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
}

TackleStunData FootballerTest::Stun(float duration, glm::vec3 direction, float speed, float delay) {
    return TackleStunData(duration, direction, speed, false, TackleType::Punch, delay, SoccerPlayerAudioName::None);
}

}  // namespace orvo::footballertest
