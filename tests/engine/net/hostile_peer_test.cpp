// A runner facing peers that misbehave: idle connections, packets of the wrong side, floods, peer text
// and numbers at the edge of their types. The hostile end is a bare loopback endpoint.
#include <gtest/gtest.h>

#include <limits>

#include "engine/net/byte_stream.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "test_objects.h"

namespace orvo {
namespace {

/// Every log line written while it lives.
struct LogCapture {
    // The listener holds `this`, so a capture has to stay where it was built for as long as it
    // listens. The destructor sets the listener to null and does not put an earlier one back.
    LogCapture() {
        Log::SetListener(
            [this](LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
    }
    ~LogCapture() { Log::SetListener(nullptr); }
    // Counts lines, not occurrences: a line that holds `part` twice adds one.
    std::size_t Count(std::string_view part) const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
    std::vector<std::string> lines;
};

// Takes the events out of the transport until Poll has none left, so a second Drain returns just
// what arrived in between.
std::vector<TransportEvent> Drain(Transport& transport) {
    std::vector<TransportEvent> events;
    while (auto event = transport.Poll())
        events.push_back(std::move(*event));
    return events;
}

std::size_t CountKind(const std::vector<TransportEvent>& events, TransportEvent::Kind kind) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const TransportEvent& e) { return e.kind == kind; }));
}

/// A dedicated server on a loopback network, and bare peers that connect to it.
struct Host {
    // Server mode gives the host no player of its own, so ActivePlayers() counts the joined peers
    // alone.
    explicit Host(float joinTimeout = 5) {
        nettest::RegisterTestPrefabs();
        StartGameArgs args = nettest::LoopbackArgs(GameMode::Server, "room", network);
        args.joinTimeoutSeconds = joinTimeout;
        runner->StartGame(args);
    }
    /// A connection that has been accepted as a player (its welcome read), or only connected.
    std::unique_ptr<Transport> Peer(bool join = true) {
        // The join is sent before the runner's update, so a single update sees both the connection
        // and the join, and the welcome is ready for the Drain below. That Drain also clears the
        // queue: a test that drains the peer later sees what came after the welcome. Each peer
        // sends on its own connection 1, however many are connected.
        auto peer = network->Connect("room");
        if (join)
            peer->Send(1, EncodeMessage(JoinMessage{kNetProtocolVersion, {'x'}}), Delivery::Reliable);
        runner->Update(0.001f);
        auto events = Drain(*peer);
        auto welcomed = std::count_if(events.begin(), events.end(), [](const TransportEvent& e) {
            return !e.data.empty() && e.data[0] == static_cast<std::uint8_t>(MessageKind::Welcome);
        });
        EXPECT_EQ(welcomed, join ? 1 : 0);
        return peer;
    }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
};

TEST(NetHostilePeer, AConnectionThatDoesNotJoinInTimeIsDropped) {
    Host host(0.5f);
    auto idle = host.Peer(false);
    auto player = host.Peer(true);
    // Twenty frames of 0.05 s make 1 s, twice the 0.5 s join timeout. The joined player goes
    // through the same time and must stay.
    for (int frame = 0; frame < 20; ++frame)
        host.runner->Update(0.05f);
    auto idleEvents = Drain(*idle);
    ASSERT_EQ(CountKind(idleEvents, TransportEvent::Kind::Disconnected), 1u);
    EXPECT_EQ(idleEvents.back().reason, DisconnectReason::Timeout);
    EXPECT_EQ(CountKind(Drain(*player), TransportEvent::Kind::Disconnected), 0u);
    EXPECT_EQ(host.runner->ActivePlayers().size(), 1u);
    // A join that comes after the drop reaches nobody.
    idle->Send(1, EncodeMessage(JoinMessage{kNetProtocolVersion, {'x'}}), Delivery::Reliable);
    host.runner->Update(0.05f);
    EXPECT_EQ(host.runner->ActivePlayers().size(), 1u);
}

TEST(NetHostilePeer, PacketsThisSideNeverTakesAreRefusedBeforeUnpacking) {
    // A zero-packing bomb: unpacking it would cost the host work and memory, the first byte settles it.
    auto bomb = [](MessageKind kind) {
        // One kind byte and 4000 pairs, 8001 bytes in all. The leading byte is the real kind, so
        // the host can refuse the packet on it alone.
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(kind)};
        for (int i = 0; i < 4000; ++i)
            bytes.insert(bytes.end(), {255, 0});
        return bytes;
    };
    Host host;
    auto stranger = host.Peer(false);
    auto player = host.Peer(true);
    struct Case {
        Transport* from;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each case is one packet, its sender and a part of the log line it must cause. The stranger
    // can stay unjoined throughout: the updates add up to a few milliseconds, far below the
    // default timeout of 5 s.
    const Case cases[] = {
        {player.get(), bomb(MessageKind::Snapshot), "which only a host sends"},
        {player.get(), EncodeMessage(WelcomeMessage{1, 60, 0}), "which only a host sends"},
        {player.get(), EncodeMessage(JoinMessage{}), "not waiting to join"},
        {stranger.get(), bomb(MessageKind::Input), "before the join was accepted"},
        {stranger.get(), EncodeMessage(RpcMessage{1, 0, "RPC_Bump"}), "before the join was accepted"},
        {player.get(), {}, "an empty packet"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 cannot come from a line of an earlier
        // case.
        LogCapture log;
        c.from->Send(1, c.bytes, Delivery::Reliable);
        host.runner->Update(0.001f);
        EXPECT_EQ(log.Count(c.reason), 1u) << c.reason;
        // No line about zero-packing may appear, which shows that the packet was turned away
        // before its body was looked at.
        EXPECT_EQ(log.Count("zero-packing"), 0u);
    }
    EXPECT_EQ(host.runner->Stats().packetsDropped, std::size(cases));
}

TEST(NetHostilePeer, OneUpdateTakesABoundedNumberOfEventsAndLosesNone) {
    Host host;
    auto player = host.Peer(true);
    // With at most 1024 events an update, 3000 pings need three updates: 1024, 1024 and 952. The
    // first update and the five after it leave room to spare.
    constexpr std::size_t kPings = 3000;
    for (std::size_t i = 0; i < kPings; ++i)
        player->Send(1, EncodeMessage(PingMessage{1.0}), Delivery::Unreliable);
    host.runner->Update(0.001f);
    std::size_t answered = CountKind(Drain(*player), TransportEvent::Kind::Received);
    EXPECT_GT(answered, 0u);
    EXPECT_LE(answered, 1024u + 2);  // the bound, and what the host sends of its own
    for (int frame = 0; frame < 5; ++frame) {
        host.runner->Update(0.001f);
        answered += CountKind(Drain(*player), TransportEvent::Kind::Received);
    }
    // At least, not exactly, since `answered` also counts what the host sends of its own accord.
    EXPECT_GE(answered, kPings);
}

TEST(NetHostilePeer, LinesAboutPeersAreRateLimitedAndTheirTextEscaped) {
    Host host;
    nettest::RegisterTestPrefabs();
    // The calls below name an object that exists, so it is the unknown call name that gets them
    // refused and not a missing target.
    NetworkObject* counter = host.runner->Spawn(nettest::CounterPrefab());
    auto player = host.Peer(true);
    // Started after the join, so lines about starting and joining do not use up the 25 allowed
    // below.
    LogCapture log;
    for (int i = 0; i < 500; ++i) {
        player->Send(1, std::vector<std::uint8_t>{3, 1}, Delivery::Unreliable);  // malformed
        player->Send(1, EncodeMessage(RpcMessage{counter->Id()._raw, 0, "RPC_Nope\n[error] forged"}),
                     Delivery::Reliable);
    }
    // The 500 malformed packets and 500 calls make 1000 events, few enough for one update to take
    // them all. The counters must show every one of them even though the log does not.
    host.runner->Update(0.001f);
    EXPECT_EQ(host.runner->Stats().packetsDropped, 500u);
    EXPECT_EQ(host.runner->Stats().rpcsRefused, 500u);
    EXPECT_LE(log.lines.size(), 25u);
    ASSERT_GE(log.Count("RPC_Nope"), 1u);
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The newline in the call's name comes out as the four characters \x0a, so the forged part
    // cannot begin a line of its own.
    EXPECT_GE(log.Count("RPC_Nope\\x0a[error] forged"), 1u);
    // The budget refills with time, and says how much it held back.
    for (int frame = 0; frame < 3; ++frame)
        host.runner->Update(1.0f);
    // The three seconds above refill the budget, and one more malformed packet gives the log a
    // reason to write. The capture spans the whole test, so a count of 1 also means that the flood
    // itself wrote no such line.
    player->Send(1, std::vector<std::uint8_t>{3, 1}, Delivery::Unreliable);
    host.runner->Update(0.001f);
    EXPECT_EQ(log.Count("held back"), 1u);
}

TEST(NetHostilePeer, StartRefusesMorePlayersThanASnapshotAddresses) {
    // None, one over the limit and far over it. Each value gets a fresh runner, so no refusal can
    // come from an earlier start.
    for (int players : {0, static_cast<int>(net_limits::kPlayers) + 1, 100000}) {
        auto runner = std::make_shared<NetworkRunner>();
        StartGameArgs args;
        args.gameMode = GameMode::Host;
        args.loopback = LoopbackNetwork::Create();
        args.maxPlayers = players;
        std::optional<StartGameResult> result;
        runner->StartGame(args, [&](const StartGameResult& r) { result = r; });
        // No Update has run, so the refusal has to be reported from inside StartGame.
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->reason, ShutdownReason::InvalidArguments);
    }
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Host;
    args.loopback = LoopbackNetwork::Create();
    // The limit itself is still allowed.
    args.maxPlayers = static_cast<int>(net_limits::kPlayers);
    runner->StartGame(args);
    EXPECT_TRUE(runner->IsServer());
}

/// A client runner whose host is a bare endpoint that the test speaks for.
struct FakeHost {
    // The endpoint listens before the client starts, so there is a session to connect to. One
    // client update then sends the join, and the first event at the endpoint tells which
    // connection to answer on. The result callback holds `this`, so the object must not move.
    FakeHost() {
        nettest::RegisterTestPrefabs();
        host = network->Listen("room");
        StartGameArgs args = nettest::LoopbackArgs(GameMode::Client, "room", network);
        args.connectTimeoutSeconds = 1;
        client->StartGame(args, [&](const StartGameResult& r) { result = r; });
        client->Update(0.001f);
        auto events = Drain(*host);
        EXPECT_EQ(CountKind(events, TransportEvent::Kind::Received), 1u);  // the join
        // With no event at all the connection falls back to 1: the failed expectation above is
        // reported, and front() is not called on an empty list.
        connection = events.empty() ? 1 : events.front().connection;
    }
    void Send(const std::vector<std::uint8_t>& bytes) { host->Send(connection, bytes, Delivery::Reliable); }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::unique_ptr<Transport> host;
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
    std::optional<StartGameResult> result;
    ConnectionId connection = 1;
};

// Writes the welcome field by field and checks nothing, so a test can send a tick above
// net_limits::kMaxTick as easily as a valid one.
std::vector<std::uint8_t> RawWelcome(std::int32_t tick) {
    ByteWriter out;
    out.Write<std::uint8_t>(static_cast<std::uint8_t>(MessageKind::Welcome));
    out.Write<std::int32_t>(2);
    out.Write<std::uint16_t>(60);
    out.Write<std::int32_t>(tick);
    return out.Take();
}

TEST(NetHostilePeer, TicksNearTheirTypesLimitAreRefusedNotOverflowed) {
    {
        FakeHost fake;
        fake.Send(RawWelcome(std::numeric_limits<std::int32_t>::max() - 1));
        // The welcome is dropped, so the start can end only by the 1 s connect timeout. Eighty
        // frames are about 1.33 s, enough to reach it.
        for (int frame = 0; frame < 80 && !fake.result; ++frame)
            fake.client->Update(1.0f / 60);
        ASSERT_TRUE(fake.result);
        EXPECT_FALSE(fake.result->ok);
        EXPECT_EQ(fake.client->Stats().packetsDropped, 1u);
    }
    // The largest tick a packet may carry still runs the client's clock without overflow.
    FakeHost fake;
    fake.Send(RawWelcome(net_limits::kMaxTick));
    for (int frame = 0; frame < 30; ++frame)
        fake.client->Update(1.0f / 60);
    ASSERT_TRUE(fake.result);
    EXPECT_TRUE(fake.result->ok);
    fake.Send(EncodeMessage(SnapshotMessage{net_limits::kMaxTick, 0, {}, {}}));
    for (int frame = 0; frame < 30; ++frame)
        fake.client->Update(1.0f / 60);
    EXPECT_TRUE(fake.client->IsRunning());
    // Half a second of frames after a snapshot at the last tick must not carry the client's clock
    // past it.
    EXPECT_LE(fake.client->Tick(), net_limits::kMaxTick);
}

TEST(NetHostilePeer, AClientTakesOnlyWhatAHostSends) {
    FakeHost fake;
    fake.Send(RawWelcome(0));
    fake.client->Update(0.001f);
    ASSERT_TRUE(fake.client->IsRunning());
    // The welcome has been taken by now, so the lines counted below come from the two packets that
    // a host never sends.
    LogCapture log;
    std::vector<std::uint8_t> bomb = {static_cast<std::uint8_t>(MessageKind::Input)};
    for (int i = 0; i < 4000; ++i)
        bomb.insert(bomb.end(), {255, 0});
    fake.Send(bomb);
    fake.Send(EncodeMessage(JoinMessage{}));
    fake.client->Update(0.001f);
    EXPECT_EQ(log.Count("which only a client sends"), 2u);
    EXPECT_EQ(log.Count("zero-packing"), 0u);
}

TEST(NetHostilePeer, TemplatesTheClientLacksAreReportedWithinBounds) {
    FakeHost fake;
    fake.Send(RawWelcome(0));
    fake.client->Update(0.001f);
    LogCapture log;
    // Fifty snapshots of 40 objects name 2000 different prefabs: the ids repeat from tick to tick,
    // but the key contains the tick as well. Reporting each prefab once would therefore still
    // write 2000 lines, far over the 64 allowed.
    for (std::int32_t tick = 1; tick <= 50; ++tick) {
        SnapshotMessage snapshot{tick, 0, {}, {}};
        for (std::uint32_t id = 1; id <= 40; ++id) {
            SnapshotMessage::Object object;
            object.id = id;
            object.prefab = NetworkPrefabRef::FromKey(fmt::format("Unknown/{}/{}", tick, id));
            snapshot.objects.push_back(object);
        }
        fake.Send(EncodeMessage(snapshot));
        fake.client->Update(1.0f / 60);
    }
    EXPECT_TRUE(fake.client->IsRunning());
    EXPECT_EQ(fake.client->ObjectCount(), 0u);
    EXPECT_GE(log.Count("which this build does not have"), 1u);
    EXPECT_LE(log.Count("which this build does not have"), 64u);
}

class Failing : public NetworkBehaviour {
public:
    void RPC_Fail(const RpcInfo&) { throw InvalidOperationError("the handler failed"); }
    ORVO_TYPE(Failing, NetworkBehaviour);
};

}  // namespace

// The macros stand in namespace orvo itself, so the unnamed namespace is closed before them and
// reopened after. RpcSources::All lets the peer below call the handler although it has no
// authority over the object.
ORVO_REGISTER(Failing) {}
ORVO_RPC(Failing, RPC_Fail, RpcSources::All)

namespace {

TEST(NetHostilePeer, AHandlerThatThrowsLeavesNoCallBeingHandled) {
    const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Test/Failing");
    NetworkPrefabTable::Global().Register(prefab, [] {
        auto object = NetworkObject::MakeDetached("Failing");
        object->GetComponent<NetworkObject>()->AddBehaviour<Failing>();
        return object;
    });
    Host host;
    NetworkObject* object = host.runner->Spawn(prefab);
    auto player = host.Peer(true);
    player->Send(1, EncodeMessage(RpcMessage{object->Id()._raw, 0, "RPC_Fail"}), Delivery::Reliable);
    // The handler's exception passes through Update to its caller, and the runner must have
    // cleared its current call on the way out.
    EXPECT_THROW(host.runner->Update(0.001f), InvalidOperationError);
    EXPECT_EQ(host.runner->CurrentRpc(), nullptr);
    EXPECT_THROW(object->GetBehaviour<Failing>()->Rpc("RPC_Fail"), InvalidOperationError);  // the host's own
    EXPECT_EQ(host.runner->CurrentRpc(), nullptr);
}

}  // namespace
}  // namespace orvo
