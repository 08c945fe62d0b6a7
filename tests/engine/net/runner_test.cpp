/*
 * Runs hosts and clients in one process over a loopback network and compares what the two ends
 * see: starting and stopping, spawned state, authority, remote calls, input, tick rates, and links
 * or hosts that are slow. Many tests build a Session, which starts a host and a client and then
 * advances them as Step or a test's own loop calls Update. Time passes only through those calls,
 * so a test has to step a few frames before the client has joined or shows a new object. An object
 * on the host and its copy on the client are separate instances matched by network id. Recorder
 * keeps what the callbacks report, and probes added as globals look at the runner from inside each
 * tick.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "test_objects.h"

namespace orvo {
namespace {

using nettest::Counter;
using nettest::PadInput;

/// Records what a runner tells its callbacks and feeds it input.
struct Recorder : INetworkRunnerCallbacks {
    void OnPlayerJoined(NetworkRunner&, PlayerRef player) override { joined.push_back(player); }
    void OnPlayerLeft(NetworkRunner&, PlayerRef player) override { left.push_back(player); }
    void OnShutdown(NetworkRunner&, ShutdownReason reason) override { shutdowns.push_back(reason); }
    void OnDisconnectedFromServer(NetworkRunner&, DisconnectReason reason) override {
        disconnects.push_back(reason);
    }
    // A request left alone is accepted. Session's client sends the token "bob" and gets in, while
    // a client started without a token is refused here.
    void OnConnectRequest(NetworkRunner&, NetworkConnectRequest& request,
                          std::span<const std::uint8_t> token) override {
        if (token.empty())
            request.Refuse();  // a join without a token is refused
    }
    // The input carries the tick it was made for, which lets InputProbe tell the right input from
    // one that belongs to another tick.
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        if (provide)
            input.Set(PadInput{runner.Tick(), 0.25f});
    }
    void OnInputMissing(NetworkRunner&, PlayerRef) override { ++inputsMissing; }
    int inputsMissing = 0;
    std::vector<PlayerRef> joined, left;
    std::vector<ShutdownReason> shutdowns;
    std::vector<DisconnectReason> disconnects;
    bool provide = true;
};

/// Counts each tick whether the host had the client's input for it.
class InputProbe : public SimulationBehaviour {
public:
    // Each host tick adds one to either `found` or `missing`, so their sum is the number of ticks
    // run while the probe was attached. `matched` counts the found inputs whose own tick is the
    // one being run.
    void FixedUpdateNetwork() override {
        if (!Runner()->IsServer())
            return;
        PadInput input;
        if (Runner()->TryGetInput(client, input)) {
            ++found;
            matched += input.tick == Runner()->Tick() ? 1 : 0;
        } else {
            ++missing;
        }
    }
    // Set by the test before the probe is added; the ticks would otherwise ask for the input of no
    // player.
    PlayerRef client;
    int found = 0, matched = 0, missing = 0;
};

/// The newest tick a runner ran (on a client, its own input's tick).
class TickProbe : public SimulationBehaviour {
public:
    // A maximum, so running an older tick again does not lower it.
    void FixedUpdateNetwork() override { newest = std::max(newest, Runner()->Tick()); }
    std::int32_t newest = 0;
};

// A host and one client in the session "room". `link` gives both ends a simulated bad connection,
// and `delay` is the client's interpolation delay in seconds. The host is up when the constructor
// returns; `clientResult` stays empty until the client's start has ended one way or the other.
struct Session {
    explicit Session(std::optional<NetworkSimulatorSettings> link = std::nullopt, float delay = 0.05f,
                     int tickRate = 60, std::size_t inputBytes = 0) {
        nettest::RegisterTestPrefabs();
        // The callbacks are added before the start, so the host's log also holds the joining of
        // the host's own player. That is why tests expect two joined players and not one.
        host->AddCallbacks(&hostLog);
        client->AddCallbacks(&clientLog);
        StartGameArgs hostArgs;
        hostArgs.gameMode = GameMode::Host;
        hostArgs.sessionName = "room";
        hostArgs.loopback = network;
        hostArgs.simulator = link;
        hostArgs.tickRate = tickRate;
        hostArgs.inputBytes = inputBytes;
        host->StartGame(hostArgs, [&](const StartGameResult& r) { hostStarted = r.ok; });
        // The client copies the host's arguments, so the session name, tick rate and input size
        // agree on both ends unless changed below.
        StartGameArgs clientArgs = hostArgs;
        clientArgs.gameMode = GameMode::Client;
        clientArgs.connectionToken = {'b', 'o', 'b'};
        clientArgs.interpolationDelaySeconds = delay;
        clientArgs.simulator = link;
        // Another seed for the client's end, so the two directions do not lose and delay packets
        // in the same pattern.
        if (link)
            clientArgs.simulator->seed = link->seed + 1;
        client->StartGame(clientArgs, [&](const StartGameResult& r) { clientResult = r; });
    }
    // The host goes first, so what it sends can reach the client within the same step on a perfect
    // link. What the client sends waits for the host's update in the next step. At the default 60
    // ticks a second one step is one tick.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->Update(1.0f / 60);
            client->Update(1.0f / 60);
        }
    }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
    Recorder hostLog, clientLog;
    bool hostStarted = false;
    std::optional<StartGameResult> clientResult;
};

TEST(NetRunner, HostStartsInsideTheCallAndTheStartedCallbackRunsFirst) {
    auto runner = std::make_shared<NetworkRunner>();
    std::vector<std::string> order;
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    args.onGameStarted = [&](NetworkRunner& r) {
        // The role is read inside the callback, which shows that the runner is already a server
        // when it reports its start.
        order.push_back(r.IsServer() ? "started as server" : "started");
    };
    runner->StartGame(args,
                      [&](const StartGameResult& result) { order.push_back(result.ok ? "ok" : "failed"); });
    EXPECT_EQ(order, (std::vector<std::string>{"started as server", "ok"}));
    EXPECT_TRUE(runner->IsPlayer());
    EXPECT_FALSE(runner->LocalPlayer().IsNone());
}

TEST(NetRunner, StartsAndSpawnsAsTasks) {
    nettest::RegisterTestPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    Task<StartGameResult> start = runner->StartGameAsync(args);
    // Both this task and the spawn below are complete without a single Update.
    ASSERT_TRUE(start.IsCompleted());
    Task<NetworkObject*> spawn = runner->SpawnAsync(nettest::CounterPrefab());
    EXPECT_TRUE(spawn.IsCompleted());
    EXPECT_FALSE(spawn.IsFaulted());
    Task<NetworkObject*> unknown = runner->SpawnAsync(NetworkPrefabRef::FromKey("Nothing"));
    // A prefab that is not registered gives a faulted task; SpawnAsync itself does not throw.
    EXPECT_TRUE(unknown.IsFaulted());
    unknown.Forget();
}

TEST(NetRunner, AuthorityFollowsTheRunnersStartAndStop) {
    nettest::RegisterTestPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner->StartGame(args);
    // One object belongs to the local player and the other to nobody. The runner has state
    // authority over both, but input authority over the first alone.
    NetworkObject* mine = runner->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                        runner->LocalPlayer());
    NetworkObject* nobodys = runner->Spawn(nettest::CounterPrefab());
    std::shared_ptr<Object> keptObject = mine->shared_from_this();  // both outlive the despawn
    std::shared_ptr<Object> kept = mine->GetBehaviour<Counter>()->shared_from_this();
    auto* counter = mine->GetBehaviour<Counter>();
    EXPECT_TRUE(counter->HasStateAuthority());
    EXPECT_TRUE(counter->HasInputAuthority());
    EXPECT_TRUE(nobodys->HasStateAuthority());
    EXPECT_FALSE(nobodys->HasInputAuthority());
    // One above the local player's raw value is a different player, so input authority is lost at
    // once, without an Update. Assigning the local player again brings it back, which makes the
    // loss after Shutdown below meaningful.
    mine->AssignInputAuthority(PlayerRef::FromRaw(runner->LocalPlayer().RawValue() + 1));
    EXPECT_FALSE(counter->HasInputAuthority());
    mine->AssignInputAuthority(runner->LocalPlayer());
    runner->Shutdown();
    EXPECT_FALSE(counter->HasStateAuthority());  // the runner stopped: its objects rule nothing any more
    EXPECT_FALSE(counter->HasInputAuthority());
}

TEST(NetRunner, AuthorityOfObjectsNoRunnerMadeAndOfDespawnedOnes) {
    // A behaviour answers as its object does at every stage: before any runner made it, while spawned on a
    // host and a client, and once despawned (it keeps its object).
    nettest::RegisterTestPrefabs();
    // `loose` is a reference into this object, so `detached` has to stay alive while it is used.
    auto detached = NetworkObject::MakeDetached("template");
    auto& loose = detached->GetComponent<NetworkObject>()->AddBehaviour<Counter>();
    EXPECT_FALSE(detached->GetComponent<NetworkObject>()->HasStateAuthority());
    EXPECT_FALSE(detached->GetComponent<NetworkObject>()->HasInputAuthority());
    EXPECT_FALSE(loose.HasStateAuthority());
    EXPECT_FALSE(loose.HasInputAuthority());

    Session session;
    session.Step(3);
    ASSERT_TRUE(session.clientResult && session.clientResult->ok);
    PlayerRef bob = session.client->LocalPlayer();
    NetworkObject* object =
        session.host->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), bob);
    std::shared_ptr<Object> keptObject = object->shared_from_this();
    std::shared_ptr<Object> kept = object->GetBehaviour<Counter>()->shared_from_this();
    // The client shows objects about 0.05 s late, which is three ticks at 60 Hz, so 20 steps leave
    // ample time for the new object to appear.
    session.Step(20);
    NetworkObject* seen = session.client->FindObject(object->Id());
    ASSERT_NE(seen, nullptr);
    struct Case {
        const char* stage;
        NetworkObject* object;
        bool state;
        bool input;
    };
    // Asks the object and its behaviour separately, so a behaviour that disagrees with its object
    // fails under the name of the stage.
    auto check = [](const Case& c) {
        const auto* behaviour = c.object->GetBehaviour<Counter>();
        EXPECT_EQ(c.object->HasStateAuthority(), c.state) << c.stage;
        EXPECT_EQ(c.object->HasInputAuthority(), c.input) << c.stage;
        EXPECT_EQ(behaviour->HasStateAuthority(), c.state) << c.stage;
        EXPECT_EQ(behaviour->HasInputAuthority(), c.input) << c.stage;
    };
    // Bob holds the input authority, so the host has state authority without input and the client
    // has the reverse.
    check({"host", object, true, false});
    check({"client", seen, false, true});
    session.host->Despawn(*object);
    // A despawn alone leaves the answers as they were, since the host is still running. In the
    // test before this one it was the runner's Shutdown that ended the authority.
    check({"despawned on the host", object, true, false});
}

TEST(NetRunner, RefusesSharedModeAndASecondStart) {
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Shared;
    std::optional<StartGameResult> result;
    runner->StartGame(args, [&](const StartGameResult& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->reason, ShutdownReason::GameModeNotSupported);
    args.gameMode = GameMode::Server;
    args.loopback = LoopbackNetwork::Create();
    // The refused start must leave the runner free: the same runner now starts as a server. Only
    // after that does a further start fail as AlreadyRunning.
    runner->StartGame(args);
    EXPECT_TRUE(runner->IsServer());
    EXPECT_FALSE(runner->IsPlayer());
    EXPECT_TRUE(runner->LocalPlayer().IsNone());
    runner->StartGame(args, [&](const StartGameResult& r) { result = r; });
    EXPECT_EQ(result->reason, ShutdownReason::AlreadyRunning);
}

TEST(NetRunner, ClientJoinsWithItsTokenAndSeesSpawnedStateAndChanges) {
    Session session;
    session.Step(3);
    ASSERT_TRUE(session.hostStarted);
    ASSERT_TRUE(session.clientResult && session.clientResult->ok) << session.clientResult->errorMessage;
    PlayerRef bob = session.client->LocalPlayer();
    EXPECT_EQ(session.hostLog.joined.size(), 2u);  // the host's own player, then the client
    EXPECT_EQ(session.host->GetPlayerConnectionToken(bob), (std::vector<std::uint8_t>{'b', 'o', 'b'}));

    NetworkObject* object =
        session.host->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), bob);
    // The player object and the label are set before the next step, so both have to reach the
    // client along with the new object.
    session.host->SetPlayerObject(bob, object);
    object->GetBehaviour<Counter>()->_label = NetworkString<32>("kick-off");
    session.Step(20);
    NetworkObject* seen = session.client->FindObject(object->Id());
    ASSERT_NE(seen, nullptr);
    auto* counter = seen->GetBehaviour<Counter>();
    EXPECT_EQ(counter->_label.Get(), "kick-off");
    EXPECT_GT(counter->_ticks.Get(), 0);
    EXPECT_TRUE(counter->HasInputAuthority());
    EXPECT_FALSE(counter->HasStateAuthority());
    // The client answers with its own copy of the object and not with the host's pointer.
    EXPECT_EQ(session.client->GetPlayerObject(bob), seen);

    // The detector compares with the state at the time it was made, so it has to exist before the
    // flag changes on the host.
    ChangeDetector changes(*counter);
    object->GetBehaviour<Counter>()->_flag = true;
    session.Step(10);
    auto changed = changes.DetectChanges();
    // Looks for `_flag` among the changes and does not compare the whole list, because other
    // fields such as `_ticks` change over the same steps.
    EXPECT_NE(std::find(changed.begin(), changed.end(), "_flag"), changed.end());

    // Copied first, since `object` must not be used for the lookup once it is despawned.
    NetworkId id = object->Id();
    session.host->Despawn(*object);
    session.Step(10);
    EXPECT_EQ(session.client->FindObject(id), nullptr);
    EXPECT_EQ(session.client->Stats().packetsDropped, 0u);
    EXPECT_GT(session.host->GetPlayerRtt(bob), 0.0);
}

TEST(NetRunner, AClientInterpolatesBetweenSnapshotsAndCountsTraffic) {
    Session session(std::nullopt, 0.05f);
    session.Step(5);
    NetworkObject* object = session.host->Spawn(nettest::CounterPrefab());
    auto* counter = object->GetBehaviour<Counter>();
    std::set<float> fractions;
    for (int frame = 0; frame < 120; ++frame) {
        // The x position equals the host's tick, so neighbouring snapshots differ by exactly 1. If
        // the client holds 40 and is halfway to the next snapshot it shows 40.5: not below 40, not
        // above 41, with a fraction of 0.5.
        counter->_position = glm::vec3(static_cast<float>(session.host->Tick()), 0, 0);
        // Two frames a tick: every other frame the client shows a point between two snapshots.
        session.host->Update(1.0f / 120);
        session.client->Update(1.0f / 120);
        if (NetworkObject* seen = session.client->FindObject(object->Id())) {
            auto* shown = seen->GetBehaviour<Counter>();
            float x = shown->_position.Interpolated().x;
            EXPECT_GE(x, shown->_position.Get().x);
            EXPECT_LE(x, shown->_position.Get().x + 1.0f);
            fractions.insert(x - std::floor(x));
        }
    }
    // More than one distinct fraction proves that the client showed points between snapshots; a
    // client that jumped from one to the next would give the fraction 0 each time.
    EXPECT_GT(fractions.size(), 1u);
    EXPECT_GT(session.host->Stats().lastTick.bytesOut, 0u);
    EXPECT_GT(session.host->Stats().lastTick.packetsIn, 0u);
    EXPECT_GT(session.client->Stats().totalBytesIn, 0u);
}

TEST(NetRunner, SnapshotsCarryOnlyChangesOnceTheClientHasABaseline) {
    Session session;
    session.Step(5);
    std::vector<NetworkObject*> objects;
    for (int i = 0; i < 12; ++i)
        objects.push_back(session.host->Spawn(nettest::CounterPrefab()));
    session.Step(30);
    // A snapshot with the complete state of all twelve objects, built by hand and encoded just to
    // learn its size. It is the yardstick for what the host sent in its last tick.
    SnapshotMessage full;
    full.tick = session.host->Tick();
    for (NetworkObject* object : objects) {
        // The first behaviour's words stand for the object's whole state here.
        auto words = object->Behaviours()[0]->StateWords();
        full.objects.push_back({object->Id()._raw, object->Prefab(), 0, {{words.begin(), words.end()}}});
    }
    std::size_t fullBytes = EncodeMessage(full).size();
    std::uint32_t sent = session.host->Stats().lastTick.bytesOut;
    EXPECT_LT(sent, fullBytes / 2) << "full " << fullBytes;
    // And what arrives is still the whole state.
    for (NetworkObject* object : objects) {
        auto* seen = session.client->FindObject(object->Id())->GetBehaviour<Counter>();
        EXPECT_EQ(seen->_label.Get(), "start");
        // The objects have lived for about 30 ticks, and the interpolation delay takes a few off
        // what the client shows.
        EXPECT_GT(seen->_ticks.Get(), 20);
    }
}

TEST(NetRunner, TheClientsInputArrivesForEveryTick) {
    Session session;
    // Lets the join finish and the client's clock settle, so that the 120 steps after it can be
    // held to exactly 120 inputs with none missing.
    session.Step(10);
    auto probe = std::make_shared<InputProbe>();
    probe->client = session.client->LocalPlayer();
    session.host->AddGlobal(probe);
    session.Step(120);
    EXPECT_EQ(probe->missing, 0);
    EXPECT_EQ(probe->found, 120);
    EXPECT_EQ(probe->matched, probe->found);
    // A removed global gets no more ticks: the count must still be 120 after five further steps.
    session.host->RemoveGlobal(*probe);
    session.Step(5);
    EXPECT_EQ(probe->found, 120);
}

TEST(NetRunner, AnInputOfAnotherSizeThanTheSessionsCountsAsMissing) {
    struct Case {
        std::size_t inputBytes;
        bool arrives;
    };
    // A size of 0 accepts the input whatever its length, and the exact size accepts it too. Four
    // bytes more or fewer than PadInput must make every input count as missing.
    for (const Case c : {Case{0, true}, Case{sizeof(PadInput), true}, Case{sizeof(PadInput) + 4, false},
                         Case{sizeof(PadInput) - 4, false}}) {
        Session session(std::nullopt, 0.05f, 60, c.inputBytes);
        session.Step(10);
        auto probe = std::make_shared<InputProbe>();
        probe->client = session.client->LocalPlayer();
        session.host->AddGlobal(probe);
        // The first steps may have missed inputs while the client was joining, so the comparison
        // below uses the difference from here on.
        const int missingBefore = session.hostLog.inputsMissing;
        session.Step(60);
        EXPECT_EQ(probe->found, c.arrives ? 60 : 0) << c.inputBytes;
        // Sixty steps are sixty ticks, and each tick without the input brings one call of
        // OnInputMissing.
        EXPECT_EQ(session.hostLog.inputsMissing - missingBefore, c.arrives ? 0 : 60) << c.inputBytes;
        EXPECT_EQ(session.host->Stats().inputsWrongSize > 0, !c.arrives) << c.inputBytes;
        session.host->RemoveGlobal(*probe);
    }
}

/// Lets go of its runner (the last reference to it) from inside the runner's own callback.
struct Abandoner : INetworkRunnerCallbacks {
    // Called from inside the runner's Update, so the reset takes away the last outside reference
    // while that Update is still running. The runner has to keep itself alive until it returns.
    void OnPlayerJoined(NetworkRunner&, PlayerRef) override { owner.reset(); }
    std::shared_ptr<NetworkRunner> owner;
};

TEST(NetRunner, ACallbackMayDropTheLastReferenceToItsRunner) {
    Session session;
    Abandoner abandoner;
    // A weak reference sees when the runner is gone without keeping it alive.
    std::weak_ptr<NetworkRunner> host = session.host;
    // The move leaves session.host empty, so Step cannot be used any more and the loops below
    // update the two ends by hand.
    abandoner.owner = std::move(session.host);
    abandoner.owner->AddCallbacks(&abandoner);
    // The loop checks the owner before each frame, because the frame in which the client joins
    // empties it. The 120 frames are just an upper limit for a join that never comes.
    for (int frame = 0; frame < 120 && abandoner.owner; ++frame) {
        abandoner.owner->Update(1.0f / 60);  // the client's join arrives here
        session.client->Update(1.0f / 60);
    }
    EXPECT_TRUE(host.expired()) << "the host let go when the client joined";
    // The client goes on for a while without its host and has to survive that.
    for (int frame = 0; frame < 10; ++frame)
        session.client->Update(1.0f / 60);
}

TEST(NetRunner, RemoteCallsReachTheAuthorityWithTheirSenderChecked) {
    Session session;
    session.Step(5);
    PlayerRef bob = session.client->LocalPlayer();
    NetworkObject* mine =
        session.host->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), bob);
    NetworkObject* hosts = session.host->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                               session.host->LocalPlayer());
    session.Step(10);
    auto* remoteMine = session.client->FindObject(mine->Id())->GetBehaviour<Counter>();
    auto* remoteHosts = session.client->FindObject(hosts->Id())->GetBehaviour<Counter>();
    // On the client the calls are only sent. They take effect on the host during the steps below,
    // where the sender is checked against the object's owner.
    remoteMine->Rpc("RPC_Bump");
    remoteMine->Rpc("RPC_OwnerOnly");
    remoteHosts->Rpc("RPC_OwnerOnly");  // not the caller's object: refused
    session.Step(5);
    auto* hostMine = mine->GetBehaviour<Counter>();
    EXPECT_EQ(hostMine->_bumps.Get(), 1);
    EXPECT_EQ(hostMine->lastSender, bob);
    EXPECT_EQ(hostMine->_ownerCalls.Get(), 1);
    EXPECT_EQ(hosts->GetBehaviour<Counter>()->_ownerCalls.Get(), 0);
    // Exactly one refusal: the owner-only call on the host's object. The other two calls went
    // through.
    EXPECT_EQ(session.host->Stats().rpcsRefused, 1u);

    // On the authority the call runs at once, with the local player as sender.
    hosts->GetBehaviour<Counter>()->Rpc("RPC_Bump");
    EXPECT_EQ(hosts->GetBehaviour<Counter>()->_bumps.Get(), 1);
    EXPECT_EQ(hosts->GetBehaviour<Counter>()->lastSender, session.host->LocalPlayer());
    // A name that the behaviour does not have fails at the caller, so nothing has to travel to the
    // host to find out.
    EXPECT_THROW(remoteMine->Rpc("RPC_Missing"), InvalidOperationError);
}

TEST(NetRunner, AHandlerCanCountEachSenderOnce) {
    Session session;
    auto second = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Client;
    args.sessionName = "room";
    args.loopback = session.network;
    args.connectionToken = {'c', 'a', 't'};
    second->StartGame(args);
    // Session::Step does not know the second client, so this wrapper updates it after the other
    // two.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            session.Step();
            second->Update(1.0f / 60);
        }
    };
    step(5);
    NetworkObject* mode = session.host->Spawn(nettest::CounterPrefab());
    step(10);
    // The first client calls three times and the second once. Four calls from two senders must
    // leave the count at 2.
    for (NetworkRunner* peer :
         {session.client.get(), second.get(), session.client.get(), session.client.get()}) {
        peer->FindObject(mode->Id())->GetBehaviour<Counter>()->Rpc("RPC_Ready");
    }
    step(5);
    EXPECT_EQ(mode->GetBehaviour<Counter>()->_ready.Get(), 2);
}

TEST(NetRunner, AJoinWithoutATokenIsRefused) {
    Session session;
    auto stranger = std::make_shared<NetworkRunner>();
    Recorder log;
    stranger->AddCallbacks(&log);
    StartGameArgs args;
    args.gameMode = GameMode::Client;
    args.sessionName = "room";
    args.loopback = session.network;
    std::optional<StartGameResult> result;
    // The connection token was left empty, which is what the host's Recorder refuses.
    stranger->StartGame(args, [&](const StartGameResult& r) { result = r; });
    for (int i = 0; i < 5; ++i) {
        session.Step();
        stranger->Update(1.0f / 60);
    }
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, ShutdownReason::ConnectionRefused);
    // Still the host's own player and the session's client; the refused one was never reported as
    // joined.
    EXPECT_EQ(session.hostLog.joined.size(), 2u);
}

TEST(NetRunner, DisconnectsReachTheOtherSideWithTheirReason) {
    Session session;
    session.Step(5);
    PlayerRef bob = session.client->LocalPlayer();
    session.host->Disconnect(bob);
    session.Step(2);
    EXPECT_EQ(session.hostLog.left, std::vector<PlayerRef>{bob});
    // The client learns of the kick through two callbacks: one gives the reason for the lost
    // connection, the other the reason why its runner stopped.
    EXPECT_EQ(session.clientLog.disconnects, std::vector<DisconnectReason>{DisconnectReason::Kicked});
    EXPECT_EQ(session.clientLog.shutdowns, std::vector<ShutdownReason>{ShutdownReason::DisconnectedByServer});

    // A fresh session, since the first one's client has stopped. This time the client leaves by
    // itself, which the host must report as one player gone, and then the host stops.
    Session second;
    second.Step(5);
    second.client->Shutdown();
    second.Step(2);
    EXPECT_EQ(second.hostLog.left.size(), 1u);
    second.host->Shutdown();
    EXPECT_EQ(second.hostLog.shutdowns, std::vector<ShutdownReason>{ShutdownReason::Ok});
}

TEST(NetRunner, AutomaticModeHostsAnEmptySessionAndJoinsAnExistingOne) {
    auto network = LoopbackNetwork::Create();
    auto first = std::make_shared<NetworkRunner>();
    auto second = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::AutoHostOrClient;
    args.sessionName = "auto";
    args.loopback = network;
    args.connectionToken = {'x'};
    // The order of the two starts decides the roles. The first finds no session named "auto" and
    // hosts it; by the time the second starts, the session exists.
    first->StartGame(args);
    second->StartGame(args);
    for (int i = 0; i < 3; ++i) {
        first->Update(1.0f / 60);
        second->Update(1.0f / 60);
    }
    // Mode() gives the role that was settled on, not the automatic mode that was asked for.
    EXPECT_EQ(first->Mode(), GameMode::Host);
    EXPECT_EQ(second->Mode(), GameMode::Client);
    EXPECT_TRUE(second->IsRunning());
}

TEST(NetRunner, RunsTicksAtItsRateAndTheHooksInOrder) {
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    args.tickRate = 30;
    runner->StartGame(args);
    std::vector<std::string> order;
    runner->physicsStep = [&](float) { order.push_back("physics"); };
    runner->afterRender = [&] { order.push_back("after render"); };
    runner->Update(0.1f);  // three ticks at 30 Hz
    EXPECT_EQ(runner->Tick(), 3);
    EXPECT_FLOAT_EQ(runner->SimulationTime(), 0.1f);
    // Three ticks ran in that update, yet each hook ran once: they belong to the update and not to
    // the tick, with physics ahead of the render hook.
    EXPECT_EQ(order, (std::vector<std::string>{"physics", "after render"}));
    // A hundredth of a second is less than the thirtieth that a tick takes, so the tick count
    // stays at 3.
    runner->Update(0.01f);
    EXPECT_EQ(runner->Tick(), 3);
    EXPECT_TRUE(runner->IsForward());
    EXPECT_FALSE(runner->IsResimulation());
}

TEST(NetRunner, TheTickLengthFollowsTheRateHoweverItIsSet) {
    // Bit for bit the seconds of one tick at that rate, however the rate came: the start, a change, a join.
    for (auto [started, changed] : {std::pair{60, 30}, {30, 60}, {1, 1000}, {144, 7}}) {
        auto runner = std::make_shared<NetworkRunner>();
        StartGameArgs args;
        args.gameMode = GameMode::Single;
        args.tickRate = started;
        runner->StartGame(args);
        // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ, because both ends must compute the very
        // same float. A last-digit difference would let their simulations drift apart.
        EXPECT_EQ(runner->DeltaTime(), 1.0f / static_cast<float>(started)) << started;
        runner->SetTickRate(changed);
        EXPECT_EQ(runner->DeltaTime(), 1.0f / static_cast<float>(changed)) << changed;

        Session session(std::nullopt, 0.05f, started);
        // Three steps are 0.05 s. At a rate of 1 that is far less than one tick, so the join has
        // to finish without waiting for a tick.
        session.Step(3);
        ASSERT_TRUE(session.clientResult && session.clientResult->ok);
        EXPECT_EQ(session.client->TickRate(), started);
        EXPECT_EQ(session.client->DeltaTime(), 1.0f / static_cast<float>(started)) << started;
    }
}

TEST(NetRunner, DropsAndCountsMalformedPackets) {
    auto network = LoopbackNetwork::Create();
    auto host = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.sessionName = "s";
    args.loopback = network;
    host->StartGame(args);
    auto raw = network->Connect("s");
    // Lets the host take in the bare connection before any packet arrives on it. This endpoint
    // never sends a join, so all three packets below come from a connection that is not a player.
    host->Update(0.02f);
    raw->Poll();
    std::vector<std::uint8_t> garbage = {3, 1};
    raw->Send(1, garbage, Delivery::Unreliable);                                // short
    raw->Send(1, EncodeMessage(InputMessage{}), Delivery::Unreliable);          // before joining
    raw->Send(1, EncodeMessage(WelcomeMessage{1, 60, 0}), Delivery::Reliable);  // only hosts send it
    host->Update(0.02f);
    EXPECT_EQ(host->Stats().packetsDropped, 3u);
}

TEST(NetRunner, AClientFollowsTheHostOverABadLink) {
    NetworkSimulatorSettings bad;
    bad.latencyMilliseconds = 150;
    bad.jitterMilliseconds = 30;
    bad.lossPercent = 10;
    bad.duplicatePercent = 1;
    bad.seed = 7;
    Session session(bad, 0.12f);
    // A second and a half, where other tests need a few steps: the join and its answer each take
    // about 150 ms, and either may be lost on the way.
    session.Step(90);
    ASSERT_TRUE(session.client->IsRunning());
    NetworkObject* object = session.host->Spawn(nettest::CounterPrefab());
    auto probe = std::make_shared<InputProbe>();
    probe->client = session.client->LocalPlayer();
    session.host->AddGlobal(probe);
    int behindMost = 0;
    int seenFrames = 0;
    std::int32_t previous = -1;
    bool monotonic = true;
    // At 60 Hz this is about 167 s of play, long enough for loss, jitter and duplicates to
    // coincide in many ways.
    for (int frame = 0; frame < 10000; ++frame) {
        session.Step();
        NetworkObject* seen = session.client->FindObject(object->Id());
        if (seen == nullptr)
            continue;
        ++seenFrames;
        std::int32_t ticks = seen->GetBehaviour<Counter>()->_ticks.Get();
        // Both sides read the same counter, so the difference is how many ticks the client's
        // picture lags behind the host.
        behindMost = std::max(behindMost, object->GetBehaviour<Counter>()->_ticks.Get() - ticks);
        // One step backwards in what the client shows makes this false for good, so a late or
        // duplicated snapshot must not bring back older state.
        monotonic = monotonic && ticks >= previous;
        previous = ticks;
    }
    // Leaves up to 99 frames for the object to appear the first time; after that it must not
    // vanish for long.
    EXPECT_GT(seenFrames, 9900);
    EXPECT_TRUE(monotonic);
    EXPECT_LT(behindMost, 40);  // latency, jitter, loss and the interpolation delay: about 0.6 s at worst
    EXPECT_GT(probe->found, probe->missing * 50);  // redundant input survives 10 % loss
    // Makes sure that the simulated link really lost packets, since the test would prove little
    // over a good one.
    EXPECT_GT(session.client->Simulator()->Dropped(), 0u);
}

TEST(NetRunner, AClientWaitsForAHostSlowerThanRealTime) {
    // The host's frames as the client's 60 Hz frames see them: `every` client frames one host frame of
    // `hostSeconds`, after `stallFrames` frames of no host frame at all at the start.
    struct Case {
        const char* name;
        int every;
        float hostSeconds;
        int stallFrames;
    };
    for (const Case c : {Case{"a host that stalls for five seconds", 1, 1.0f / 60, 300},
                         Case{"a host whose frames take a quarter second", 15, 0.25f, 0},
                         Case{"a host at half speed", 2, 1.0f / 60, 0}}) {
        Session session;
        session.Step(10);
        ASSERT_TRUE(session.client->IsRunning()) << c.name;
        auto probe = std::make_shared<InputProbe>();
        probe->client = session.client->LocalPlayer();
        session.host->AddGlobal(probe);
        auto clientTicks = std::make_shared<TickProbe>();
        session.client->AddGlobal(clientTicks);
        const std::int32_t hostStart = session.host->Tick();
        int mostAhead = 0;
        for (int frame = 0; frame < 1800; ++frame) {
            // The host runs normally for the first second and then stands still. With 300 stall
            // frames that is frames 60 to 359, while the client keeps updating; with 0 the
            // condition is never true.
            const bool stalled = frame >= 60 && frame < 60 + c.stallFrames;
            // With `every` at 15 the host takes 0.25 s on each 15th client frame, which keeps real
            // time in coarse jumps. With `every` at 2 and 1/60 s a frame it falls steadily behind
            // at half speed.
            if (!stalled && frame % c.every == 0)
                session.host->Update(c.hostSeconds);
            session.client->Update(1.0f / 60);
            // Measured after both updates, so it is the distance between the client's newest tick
            // and the last one the host has run.
            mostAhead = std::max(mostAhead, clientTicks->newest - session.host->Tick());
        }
        EXPECT_TRUE(session.client->IsRunning()) << c.name;
        EXPECT_TRUE(session.hostLog.left.empty()) << c.name << ": the host dropped the client";
        // The client's input stays well within the 240 ticks ahead that the host takes (at most half of them
        // and a quarter second, however long the host's answers took): none is thrown away as too far ahead.
        EXPECT_LE(mostAhead, 120 + 15) << c.name;
        EXPECT_EQ(session.host->Stats().packetsDropped, 0u) << c.name;
        const int hostTicks = session.host->Tick() - hostStart;
        // Guards the ratio below against a host that barely ran. Over 1800 frames the half-speed
        // host gets about 900 ticks, the stalled one about 1500 and the coarse one about 1800.
        EXPECT_GT(hostTicks, 500) << c.name;
        // The client's input is there for nearly every tick the host ran, once it caught up after a stall.
        EXPECT_GT(probe->found, hostTicks * 9 / 10) << c.name << ": " << probe->missing << " missing";
        EXPECT_EQ(probe->matched, probe->found) << c.name;
        session.host->RemoveGlobal(*probe);
        session.client->RemoveGlobal(*clientTicks);
    }
}

TEST(NetRunner, AClientBackFromAStallSendsInputForTicksTheHostHasStillToRun) {
    // A window on a loaded machine against a host that keeps real time: every two seconds the client's frame
    // takes `stall` seconds. Back from it, the client's input must be for the host's coming ticks, not for
    // ticks the host ran meanwhile, where it would be thrown away with any shot or pass in it.
    for (const float stall : {0.3f, 0.6f, 1.2f}) {
        Session session;
        session.Step(10);
        ASSERT_TRUE(session.client->IsRunning()) << stall;
        // Gives 18, 36 and 72 frames. Rounding matters because a value such as 0.3f times 60 may
        // fall just short of a whole number. All three are below the 120 frames between stalls, so
        // the client is back before the next one begins.
        const int stallFrames = static_cast<int>(std::lround(stall * 60));
        std::uint64_t lateBefore = 0;  // before the first stall, while the clocks settle
        // Traced for 0.3 s: at frame 120 the client updates as usual and `resumeAt` becomes 138.
        // It skips frames 121 to 137, then frame 138 makes up for all 18 with one update of 0.3 s.
        // Host and client time therefore agree again after each stall.
        for (int frame = 0, resumeAt = 0; frame < 1800; ++frame) {
            if (frame == 120)
                lateBefore = session.host->Stats().inputsLate;
            session.host->Update(1.0f / 60);
            if (frame < resumeAt)
                continue;
            const bool stalls = frame > 0 && frame % 120 == 0;
            // The check for `frame > 0` keeps the very first frame, where `resumeAt` is also 0,
            // from counting as the return from a stall.
            session.client->Update(frame == resumeAt && frame > 0 ? stall : 1.0f / 60);
            if (stalls)
                resumeAt = frame + stallFrames;
        }
        EXPECT_TRUE(session.client->IsRunning()) << stall;
        // Inputs that came late before frame 120 are taken off, so the count covers just the part
        // of the run with stalls, and there not one input may be late.
        EXPECT_EQ(session.host->Stats().inputsLate - lateBefore, 0u) << "stalls of " << stall << " s";
    }
}

}  // namespace
}  // namespace orvo
