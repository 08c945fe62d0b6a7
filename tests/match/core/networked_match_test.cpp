// The match's networked parts on a real runner: one host, and a client over the in-process link.
#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "fake_players.h"
#include "match/core/gameplay/pausable_tick_timer.h"
#include "match/core/gameplay/user_input_cache.h"
#include "peer_pair.h"

namespace orvo {
namespace {

// Runs the user input caches and the pausable timer on live runners and checks what gameplay code
// would read from them. RegisterPrefabs fills the global prefab table and has to run before the
// first Spawn. In the cache tests a scripted callback gives the runner input, the runner passes it
// to the spawned user's cache, and a FootballerView asks that cache within the same tick and files
// the answer under the tick number. The tests then read those answers or ask the cache directly.
// The replication test steps a host and a client together and compares the two copies of one
// timer.
const NetworkPrefabRef kTimer = NetworkPrefabRef::FromKey("Test/PausableTickTimer");
const NetworkPrefabRef kUser = NetworkPrefabRef::FromKey("Test/MultiplayerUser");
const NetworkPrefabRef kSingleUser = NetworkPrefabRef::FromKey("Test/SinglePlayerUser");

// The table is global, so tests that share a process register the same keys again. Each maker
// builds a fresh detached object that carries just the component under test.
void RegisterPrefabs() {
    NetworkPrefabTable::Global().Register(kTimer, [] {
        auto object = NetworkObject::MakeDetached("Timer");
        object->AddComponent<PausableTickTimer>();
        return object;
    });
    NetworkPrefabTable::Global().Register(kUser, [] {
        auto object = NetworkObject::MakeDetached("User");
        object->AddComponent<MPMultiplayerUserInputCache>();
        return object;
    });
    NetworkPrefabTable::Global().Register(kSingleUser, [] {
        auto object = NetworkObject::MakeDetached("SingleUser");
        object->AddComponent<MPSinglePlayerUserInputCache>();
        return object;
    });
}

/// Hands the runner a scripted input per tick; a tick without a script sends nothing.
template <typename T>
struct ScriptedInputOf : INetworkRunnerCallbacks {
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        // The script is looked up by the runner's own tick number, and an entry there wins over
        // the standing input below.
        auto found = script.find(runner.Tick());
        if (found != script.end())
            input.Set(found->second);
        else if (always)
            input.Set(*always);
    }
    std::map<std::int32_t, T> script;
    // Sent on each tick that has no script entry. Left empty, such a tick sets no input at all,
    // which is how the tests produce a missing tick.
    std::optional<T> always;
};
using ScriptedInput = ScriptedInputOf<MultiplayerInputData>;

/// What a footballer of the cache's user sees each tick, after the cache (rank 4) ran.
class FootballerView : public SimulationBehaviour {
public:
    // With an earlier rank the view would record what the cache still held from the tick before,
    // and the expectations by tick number would be off by one.
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayerInput; }
    void FixedUpdateNetwork() override {
        PlayerInputData data;
        bool got = cache->TryGetPlayerInputData(*player, data);
        // Stored even when the cache answers false, so a test can also check what a refusal leaves
        // in the struct.
        seen[Runner()->Tick()] = {got, data};
    }
    // Both pointers are used unchecked in each tick, so they must be set before the view is added
    // to a running runner.
    MPUserInputCache* cache = nullptr;
    const IReadOnlyBasePlayer* player = nullptr;
    std::map<std::int32_t, std::pair<bool, PlayerInputData>> seen;
};

// Fills the first player's slot alone, the one a footballer with index 0 reads. The second
// player's slot stays zeroed.
MultiplayerInputData Input(InputActionName name, InputActionState state, float magnitude) {
    MultiplayerInputData input{};
    input.CurrentClientState = ClientMatchStateName::Running;
    PlayerInputData& first = input.TeamInputData.Player1InputData;
    first.MovementDirection = {1, 0};
    first.MovementMagnitude = magnitude;
    first.ActionName = name;
    first.ActionState = state;
    // Non-zero on purpose: a test can then tell an action that was kept from one that was cleared.
    first.ActionData.ActionVector = {4, 0, 2};
    first.ActionData.Time = 0.1f;
    return input;
}

struct HostFixture {
    // The order matters: prefabs before Spawn, the feed before the first tick so that tick 1 gets
    // its script, and LocalPlayer() after StartGame. The view goes in last, once its pointers are
    // set.
    HostFixture() {
        RegisterPrefabs();
        runner->AddCallbacks(&feed);
        StartGameArgs args;
        args.gameMode = GameMode::Host;
        args.sessionName = "match";
        args.loopback = network;
        runner->StartGame(args);
        user = runner->Spawn(kUser, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer());
        runner->SetPlayerObject(runner->LocalPlayer(), user);
        team.owner = runner->LocalPlayer();
        cache = user->GetBehaviour<MPMultiplayerUserInputCache>();
        view->cache = cache;
        view->player = &footballer;
        runner->AddGlobal(view);
    }
    // One update of 1/60 second runs one tick, and the first one is tick 1. Ticks(2) on a new
    // fixture therefore fills seen[1] and seen[2].
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            runner->Update(1.0f / 60);
    }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    ScriptedInput feed;
    NetworkObject* user = nullptr;
    MPMultiplayerUserInputCache* cache = nullptr;
    matchtest::FakeTeam team;
    matchtest::FakePlayer footballer{TeamSide::Home, 0, &team};
    std::shared_ptr<FootballerView> view = std::make_shared<FootballerView>();
};

TEST(MultiplayerUserInputCache, AMissingTickKeepsAChargeCharging) {
    HostFixture host;
    // Tick 2 has no entry, so the cache must answer from what it got in tick 1. StartCharge moves
    // on to Charging, while the vector (4, 0, 2) and the magnitude 0.5 carry over.
    host.feed.script[1] = Input(InputActionName::Pass, InputActionState::StartCharge, 0.5f);
    host.Ticks(2);
    auto [got, data] = host.view->seen.at(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(data.ActionName, InputActionName::Pass);
    EXPECT_EQ(data.ActionState, InputActionState::Charging);
    EXPECT_EQ(data.ActionData.ActionVector, glm::vec3(4, 0, 2));
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.5f);
}

TEST(MultiplayerUserInputCache, AnExecutedActionRunsOnceAcrossMissingTicks) {
    HostFixture host;
    host.feed.script[1] = Input(InputActionName::Shoot, InputActionState::Execute, 0.8f);
    host.Ticks(3);
    EXPECT_EQ(host.view->seen.at(1).second.ActionState, InputActionState::Execute);
    // Counted over all recorded ticks, because repeating the stored input unchanged in ticks 2 and
    // 3 would give three executes instead of one.
    int executes = 0;
    for (const auto& [tick, seen] : host.view->seen) {
        executes += seen.second.ActionState == InputActionState::Execute ? 1 : 0;
        EXPECT_TRUE(seen.first);
        EXPECT_FLOAT_EQ(seen.second.MovementMagnitude, 0.8f) << tick;  // the movement goes on
    }
    EXPECT_EQ(executes, 1);
    const InputActionData zero{};
    for (int tick : {2, 3}) {
        const PlayerInputData& data = host.view->seen.at(tick).second;
        EXPECT_EQ(data.ActionName, InputActionName::None);
        // Comparing the bytes catches any field that kept a value, such as the 0.1 set as Time in
        // Input, without naming each field.
        EXPECT_EQ(std::memcmp(&data.ActionData, &zero, sizeof zero), 0);
    }
}

TEST(MultiplayerUserInputCache, NothingEverReceivedGivesNothing) {
    // With neither a script nor a standing input there is nothing to carry over, so the cache has
    // to answer false rather than pass off a zeroed input as a received one.
    HostFixture host;
    host.Ticks(3);
    for (const auto& [tick, seen] : host.view->seen) {
        EXPECT_FALSE(seen.first);
        EXPECT_EQ(seen.second.MovementMagnitude, 0.0f);
    }
}

TEST(MultiplayerUserInputCache, TheHostTreatsAnUndeclaredClientStateAsNone) {
    HostFixture host;
    MultiplayerInputData hostile = Input(InputActionName::None, InputActionState::None, 0.1f);
    hostile.CurrentClientState = static_cast<ClientMatchStateName>(77);
    host.feed.script[1] = hostile;
    host.Ticks(1);
    // Read from the cache's whole input, because the per-player data that the view records has no
    // client state in it.
    EXPECT_EQ(host.cache->InputData().CurrentClientState, ClientMatchStateName::None);
}

TEST(MultiplayerUserInputCache, AClientSeesOnlyItsOwnUsersPlayers) {
    RegisterPrefabs();
    auto network = LoopbackNetwork::Create();
    auto host = std::make_shared<NetworkRunner>();
    auto client = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Host;
    args.sessionName = "m";
    args.loopback = network;
    host->StartGame(args);
    // The same arguments are used again, so the client joins the host's session over the same
    // network object.
    args.gameMode = GameMode::Client;
    args.connectionToken = {'c'};
    client->StartGame(args);
    ScriptedInput feed;
    // A standing input rather than a script, so the test need not know which client ticks reach
    // the host.
    feed.always = Input(InputActionName::None, InputActionState::None, 0.6f);
    client->AddCallbacks(&feed);
    // These frames let the join finish before client->LocalPlayer() is used as the owner of the
    // spawned user.
    for (int i = 0; i < 3; ++i) {
        host->Update(1.0f / 60);
        client->Update(1.0f / 60);
    }
    NetworkObject* user = host->Spawn(kUser, glm::vec3(0), glm::quat(1, 0, 0, 0), client->LocalPlayer());
    // Enough frames for the spawn to reach the client and for the client's input to travel back to
    // the host.
    for (int i = 0; i < 20; ++i) {
        host->Update(1.0f / 60);
        client->Update(1.0f / 60);
    }
    auto* cache = client->FindObject(user->Id())->GetBehaviour<MPMultiplayerUserInputCache>();
    ASSERT_TRUE(cache->HasInput());
    matchtest::FakeTeam mine, theirs;
    mine.owner = client->LocalPlayer();
    theirs.owner = host->LocalPlayer();
    PlayerInputData data;
    EXPECT_TRUE(cache->TryGetPlayerInputData(matchtest::FakePlayer(TeamSide::Away, 0, &mine), data));
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.6f);
    EXPECT_FALSE(cache->TryGetPlayerInputData(matchtest::FakePlayer(TeamSide::Home, 0, &theirs), data));
    // The struct still held 0.6 from the call above, so a zero here shows that a refusal also
    // clears the output.
    EXPECT_EQ(data.MovementMagnitude, 0.0f);
    // The host has it too, from the wire.
    auto* hostCache = user->GetBehaviour<MPMultiplayerUserInputCache>();
    // The client's copy refused a team owned by the host's player, but the host's copy answers for
    // one: the ownership limit does not apply here.
    EXPECT_TRUE(hostCache->TryGetPlayerInputData(matchtest::FakePlayer(TeamSide::Away, 0, &theirs), data));
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.6f);
}

TEST(SinglePlayerUserInputCache, ATickWithoutInputGivesNothingUntilInputComesBack) {
    RegisterPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    ScriptedInputOf<SingleplayerInputData> feed;
    SingleplayerInputData both{};
    // The halves get different magnitudes, 0.3 and 0.4, so reading the wrong side would show. The
    // second player's slot is the one that index 1 reads.
    both.HomeTeamInputData.Player2InputData.MovementMagnitude = 0.3f;
    both.AwayTeamInputData.Player2InputData.MovementMagnitude = 0.4f;
    feed.script[1] = both;
    feed.script[3] = both;
    runner->AddCallbacks(&feed);
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    args.sessionName = "solo";
    runner->StartGame(args);
    NetworkObject* user =
        runner->Spawn(kSingleUser, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer());
    auto* cache = user->GetBehaviour<MPSinglePlayerUserInputCache>();
    matchtest::FakePlayer away(TeamSide::Away, 1), home(TeamSide::Home, 1), neither(TeamSide::Both, 1);
    auto view = std::make_shared<FootballerView>();
    view->cache = cache;
    view->player = &away;
    runner->AddGlobal(view);
    for (int i = 0; i < 3; ++i)
        runner->Update(1.0f / 60);
    // Tick 2 has no script and gives false and zero. Unlike the multiplayer cache, this one does
    // not carry the movement of tick 1 over the gap.
    const std::pair<bool, float> expected[] = {{true, 0.4f}, {false, 0.0f}, {true, 0.4f}};
    for (int tick = 1; tick <= 3; ++tick) {
        const auto& [got, data] = view->seen.at(tick);
        EXPECT_EQ(got, expected[tick - 1].first) << tick;
        EXPECT_FLOAT_EQ(data.MovementMagnitude, expected[tick - 1].second) << tick;
    }
    PlayerInputData data;
    EXPECT_TRUE(cache->TryGetPlayerInputData(home, data));  // the other half of the same input
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.3f);
    // A leftover value, so that the zero below can come only from the refused call.
    data.MovementMagnitude = 9;
    EXPECT_FALSE(cache->TryGetPlayerInputData(neither, data));
    EXPECT_EQ(data.MovementMagnitude, 0.0f);
}

TEST(PausableTickTimer, UseBeforeSpawnNamesTheProperty) {
    // The object is never spawned, so its networked properties cannot be used yet. Each use has to
    // throw, and the message must name the property that the call touches first.
    auto object = NetworkObject::MakeDetached("Timer");
    auto& timer = object->AddComponent<PausableTickTimer>();
    NetworkRunner idle;
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"PausableTickTimer._ticksLeftAtPause", [&] { (void)timer.IsPaused(); }},
        {"PausableTickTimer._ticksLeftAtPause", [&] { timer.StopTimer(); }},
        {"PausableTickTimer._tickTimer", [&] { timer.StartTimer(idle, 5, false); }},
    };
    for (const auto& [property, use] : uses) {
        try {
            use();
            // Records the failure without leaving the loop, so the remaining uses are still tried.
            // An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << property << " was usable before the spawn";
        } catch (const InvalidOperationError& error) {
            EXPECT_NE(std::string(error.what()).find(property), std::string::npos) << error.what();
        }
    }
}

TEST(PausableTickTimer, PausesResumesAndReplicates) {
    RegisterPrefabs();
    matchtest::PeerPair peers("t");
    NetworkRunner* host = peers.host.get();
    NetworkRunner* client = peers.client.get();
    auto step = [&](int frames) { peers.Step(frames); };
    step(3);
    auto* timer = host->Spawn(kTimer)->GetBehaviour<PausableTickTimer>();
    EXPECT_FALSE(timer->IsRunning());
    // The result is an optional, so this checks that there is no value, not that the count is
    // zero.
    EXPECT_FALSE(timer->RemainingTicks(*host));
    EXPECT_FALSE(timer->RemainingTime(*host));
    EXPECT_TRUE(timer->ExpiredOrNotRunning(*host));

    // Started paused: 90 seconds at 60 ticks a second are 5400 ticks. A paused timer still counts
    // as running.
    timer->StartTimer(*host, 90, true);
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->RemainingTicks(*host), 5400);
    EXPECT_FLOAT_EQ(*timer->RemainingTime(*host), 90);
    EXPECT_FALSE(timer->Expired(*host));
    step(30);
    EXPECT_EQ(timer->RemainingTicks(*host), 5400);  // paused: no tick is lost

    auto* seen = client->FindObject(timer->Object()->Id())->GetBehaviour<PausableTickTimer>();
    EXPECT_TRUE(seen->IsPaused());
    EXPECT_EQ(seen->RemainingTicks(*client), 5400);

    timer->ResumeTimer(*host);
    step(60);
    // 60 ticks have run since the resume: 5400 - 60 = 5340.
    EXPECT_EQ(timer->RemainingTicks(*host), 5340);
    timer->PauseTimer(*host);
    timer->PauseTimer(*host);  // a second pause keeps the first count
    EXPECT_EQ(timer->RemainingTicks(*host), 5340);
    step(20);
    EXPECT_TRUE(seen->IsPaused());
    EXPECT_EQ(seen->RemainingTicks(*client), 5340);

    host->SetTickRate(30);  // the paused count stays; its seconds follow the tick length
    // 5340 ticks last 89 seconds at 60 ticks a second and 178 seconds at 30.
    EXPECT_FLOAT_EQ(*timer->RemainingTime(*host), 5340.0f / 30);
    host->SetTickRate(60);

    timer->StopTimer();
    // 1/60 second at 60 ticks a second is one tick, the shortest case, where a tick lost or added
    // by pausing and resuming would show at once.
    timer->StartTimer(*host, 1.0f / 60, false);
    timer->PauseTimer(*host);
    timer->ResumeTimer(*host);
    step(1);
    EXPECT_TRUE(timer->Expired(*host));  // a one-tick timer across pause and resume takes one tick
    timer->StopTimer();
    EXPECT_FALSE(timer->IsRunning());
}

}  // namespace
}  // namespace orvo
