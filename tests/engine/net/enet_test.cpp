// Host in this process, client in a second one (net_peer), over UDP on the loopback interface. The peer
// ends when the host disconnects it; its frame count only bounds a run gone wrong.
#include <gtest/gtest.h>

#include <enet/enet.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/net/enet_transport.h"
#include "test_objects.h"

namespace orvo {
namespace {

struct HostLog : INetworkRunnerCallbacks {
    void OnPlayerJoined(NetworkRunner&, PlayerRef player) override { joined.push_back(player); }
    void OnPlayerLeft(NetworkRunner&, PlayerRef player) override { left.push_back(player); }
    void OnConnectRequest(NetworkRunner&, NetworkConnectRequest& request,
                          std::span<const std::uint8_t> token) override {
        if (std::string(token.begin(), token.end()) != "alice")
            request.Refuse();
    }
    std::vector<PlayerRef> joined, left;
};

class InputSeen : public SimulationBehaviour {
public:
    void FixedUpdateNetwork() override {
        nettest::PadInput input;
        if (!Runner()->TryGetInput(client, input)) {
            if (found > 0)
                ++gaps;
            return;
        }
        ++found;
        if (input.tick != Runner()->Tick())
            ++mistagged;
        stick = input.stick;
    }
    PlayerRef client;
    int found = 0, gaps = 0, mistagged = 0;
    float stick = 0;
};

/// Runs the host's next frame (one tick). Once the client's input flows, it first gives the client up to
/// two seconds to deliver the coming tick's input: two real-time processes on a loaded machine do not keep
/// pace, and an input that is late only because the peer was not scheduled is no fault of the link. An
/// input that never comes still leaves that tick without one.
struct PacedHost {
    void Frame(float deltaSeconds) {
        if (seen.found > 0 && clientKeepsUp) {
            int waited = 0;
            while (!host.HasInputForTick(seen.client, host.Tick() + 1) && waited++ < 2000) {
                host.Update(0);  // takes in packets, runs no tick
                usleep(1000);
            }
            clientKeepsUp = waited <= 2000;
        }
        host.Update(deltaSeconds);
    }
    NetworkRunner& host;
    InputSeen& seen;
    bool clientKeepsUp = true;
};

TEST(NetEnet, TwoProcessesPlayOverUdp) {
    nettest::RegisterTestPrefabs();
    auto host = std::make_shared<NetworkRunner>();
    HostLog log;
    host->AddCallbacks(&log);
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.port = 0;  // any free port
    host->StartGame(args);
    ASSERT_TRUE(host->IsServer());
    ASSERT_NE(host->Port(), 0);

    std::string command = fmt::format("{} {} alice 900", ORVO_NET_PEER, host->Port());
    FILE* peer = popen(command.c_str(), "r");
    ASSERT_NE(peer, nullptr);

    NetworkObject* object = nullptr;
    auto seen = std::make_shared<InputSeen>();
    host->AddGlobal(seen);
    for (int frame = 0; frame < 2000 && log.joined.empty(); ++frame) {
        host->Update(1.0f / 60);
        usleep(5000);
    }
    ASSERT_EQ(log.joined.size(), 1u);
    seen->client = log.joined[0];
    object = host->Spawn(nettest::CounterPrefab());
    object->GetBehaviour<nettest::Counter>()->_label = NetworkString<32>("first");
    PacedHost paced{*host, *seen};
    for (int frame = 0; frame < 120; ++frame) {
        paced.Frame(1.0f / 60);
        usleep(16667);
    }
    object->GetBehaviour<nettest::Counter>()->_label = NetworkString<32>("second");
    for (int frame = 0; frame < 60; ++frame) {
        paced.Frame(1.0f / 60);
        usleep(16667);
    }
    host->RemoveGlobal(*seen);
    host->Disconnect(seen->client);
    for (int frame = 0; frame < 30; ++frame) {
        host->Update(1.0f / 60);
        usleep(5000);
    }

    std::string output;
    char line[256];
    while (fgets(line, sizeof line, peer) != nullptr)
        output += line;
    int status = pclose(peer);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("start ok"), std::string::npos) << output;
    EXPECT_NE(output.find("label first"), std::string::npos) << output;
    EXPECT_NE(output.find("label second"), std::string::npos) << output;
    EXPECT_NE(output.find("disconnected Kicked"), std::string::npos) << output;
    EXPECT_GT(seen->found, 100);
    EXPECT_EQ(seen->gaps, 0) << "ticks without the client's input after the first";
    EXPECT_EQ(seen->mistagged, 0) << "inputs the client wrote for another tick";
    EXPECT_FLOAT_EQ(seen->stick, 0.5f);
    EXPECT_EQ(log.left.size(), 1u);
}

TEST(NetEnet, ARefusedJoinEndsTheClientsStart) {
    auto host = std::make_shared<NetworkRunner>();
    HostLog log;
    host->AddCallbacks(&log);
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    host->StartGame(args);
    std::string command = fmt::format("{} {} mallory 300", ORVO_NET_PEER, host->Port());
    FILE* peer = popen(command.c_str(), "r");
    ASSERT_NE(peer, nullptr);
    std::string output;
    char line[256];
    for (int frame = 0; frame < 400; ++frame) {
        host->Update(1.0f / 60);
        usleep(5000);
    }
    while (fgets(line, sizeof line, peer) != nullptr)
        output += line;
    pclose(peer);
    EXPECT_NE(output.find("start failed ConnectionRefused"), std::string::npos) << output;
    EXPECT_TRUE(log.joined.empty());
}

/// Steps `runners` in real time, about 5 ms a frame, until `done` or `seconds` have passed.
template <typename Done>
bool RunUntil(std::initializer_list<NetworkRunner*> runners, double seconds, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        for (NetworkRunner* runner : runners)
            runner->Update(0.005f);
        usleep(5000);
    }
    return true;
}

StartGameArgs UdpClient(std::uint16_t port, float connectTimeout = 5) {
    StartGameArgs args;
    args.gameMode = GameMode::Client;
    args.port = port;
    args.connectionToken = {'a', 'l', 'i', 'c', 'e'};
    args.connectTimeoutSeconds = connectTimeout;
    return args;
}

/// A dedicated server over UDP on any free port, reporting to `log`.
std::shared_ptr<NetworkRunner> UdpHost(HostLog& log, int maxPlayers, float joinTimeout = 5) {
    auto host = std::make_shared<NetworkRunner>();
    host->AddCallbacks(&log);
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.maxPlayers = maxPlayers;
    args.joinTimeoutSeconds = joinTimeout;
    host->StartGame(args);
    return host;
}

// A peer whose frames stalled for seconds (a loaded machine, a phone's game paused by its system) does not
// answer the host's reliable packets meanwhile: its link stays up, and what was sent arrives afterwards.
TEST(NetEnet, APeerSilentForSecondsKeepsItsLinkAndGetsWhatWasSent) {
    auto host = EnetTransport::Listen(0, 4);
    ASSERT_NE(host, nullptr);
    auto client = EnetTransport::Connect("127.0.0.1", host->Port());
    ASSERT_NE(client, nullptr);
    std::vector<TransportEvent> hostEvents, clientEvents;
    auto drain = [](Transport& transport, std::vector<TransportEvent>& into) {
        while (auto event = transport.Poll())
            into.push_back(std::move(*event));
        transport.Flush();
    };
    auto count = [](const std::vector<TransportEvent>& events, TransportEvent::Kind kind) {
        return std::count_if(events.begin(), events.end(), [&](const TransportEvent& e) { return e.kind == kind; });
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((count(hostEvents, TransportEvent::Kind::Connected) == 0 ||
            count(clientEvents, TransportEvent::Kind::Connected) == 0) &&
           std::chrono::steady_clock::now() < until) {
        drain(*host, hostEvents);
        drain(*client, clientEvents);
        usleep(1000);
    }
    ASSERT_EQ(count(hostEvents, TransportEvent::Kind::Connected), 1);
    ASSERT_EQ(count(clientEvents, TransportEvent::Kind::Connected), 1);
    const ConnectionId peer = hostEvents.front().connection;
    // The client is not serviced for five seconds while the host sends to it.
    const auto silent = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::uint8_t sent = 0;
    while (std::chrono::steady_clock::now() < silent) {
        const std::uint8_t packet[] = {sent++};
        host->Send(peer, packet, Delivery::Reliable);
        drain(*host, hostEvents);
        usleep(50'000);
    }
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (count(clientEvents, TransportEvent::Kind::Received) < sent && std::chrono::steady_clock::now() < settle) {
        drain(*client, clientEvents);
        drain(*host, hostEvents);
        usleep(1000);
    }
    EXPECT_EQ(count(hostEvents, TransportEvent::Kind::Disconnected), 0);
    EXPECT_EQ(count(clientEvents, TransportEvent::Kind::Disconnected), 0);
    EXPECT_EQ(count(clientEvents, TransportEvent::Kind::Received), sent);
}

TEST(NetEnet, EachPlayerJoiningAfterAnotherLeftIsWelcomed) {
    HostLog log;
    auto host = UdpHost(log, 2);  // few slots: each join takes the slot the last one left
    for (int round = 0; round < 3; ++round) {
        auto client = std::make_shared<NetworkRunner>();
        std::optional<StartGameResult> result;
        client->StartGame(UdpClient(host->Port()), [&](const StartGameResult& r) { result = r; });
        ASSERT_TRUE(RunUntil({host.get(), client.get()}, 10, [&] { return result.has_value(); }))
            << "round " << round << ": neither welcomed nor refused";
        ASSERT_TRUE(result->ok) << "round " << round << ": " << result->errorMessage;
        EXPECT_EQ(client->LocalPlayer(), log.joined.back());
        client->Shutdown();
        ASSERT_TRUE(RunUntil({host.get()}, 10, [&] { return log.left.size() == log.joined.size(); }));
    }
    ASSERT_EQ(log.joined.size(), 3u);
    EXPECT_NE(log.joined[0], log.joined[1]);
    EXPECT_NE(log.joined[1], log.joined[2]);
}

TEST(NetEnet, AHalfOpenHandshakeFreesItsSlotAsFastAsAnIdleJoin) {
    HostLog log;
    auto host = UdpHost(log, 1, 0.3f);
    // A peer that asks for a connection and is never heard from again, and one that connects but never
    // joins: each holds the only slot until its time is up.
    ENetHost* ghost = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(ghost, nullptr);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = host->Port();
    enet_host_connect(ghost, &address, 2, 0);
    ENetEvent event;
    enet_host_service(ghost, &event, 0);  // the connect request leaves; its answer is never taken
    enet_host_destroy(ghost);
    RunUntil({host.get()}, 0.1, [] { return false; });

    auto idle = EnetTransport::Connect("127.0.0.1", host->Port());
    ASSERT_NE(idle, nullptr);
    auto start = std::chrono::steady_clock::now();
    auto client = std::make_shared<NetworkRunner>();
    std::optional<StartGameResult> result;
    client->StartGame(UdpClient(host->Port()), [&](const StartGameResult& r) { result = r; });
    ASSERT_TRUE(RunUntil({host.get(), client.get()}, 5, [&] {
        while (idle && idle->Poll()) {
        }  // keeps its link alive, sends no join
        return result.has_value();
    }));
    EXPECT_TRUE(result->ok) << result->errorMessage;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
    EXPECT_EQ(log.joined.size(), 1u);
}

/// A stranger over raw UDP: connects, asks to join with a token naming nobody, and is gone before the
/// refusal can reach it (a client retrying on a short time-out, or one that was killed).
void StrangerJoinsAndVanishes(std::uint16_t port, std::initializer_list<NetworkRunner*> keepRunning) {
    ENetHost* stranger = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(stranger, nullptr);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    enet_host_connect(stranger, &address, 2, 0);
    bool sent = false;
    RunUntil(keepRunning, 1, [&] {
        ENetEvent event;
        while (!sent && enet_host_service(stranger, &event, 0) > 0) {
            if (event.type != ENET_EVENT_TYPE_CONNECT)
                continue;
            auto join = EncodeMessage(JoinMessage{kNetProtocolVersion, {'m', 'a', 'l'}});
            enet_peer_send(event.peer, 0,
                           enet_packet_create(join.data(), join.size(), ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(stranger);
            sent = true;
        }
        return sent;
    });
    RunUntil(keepRunning, 0.05, [] { return false; });  // the host refuses; nobody hears it
    enet_host_destroy(stranger);
}

TEST(NetEnet, RefusedStrangersRetryingDoNotLockOutAPlayer) {
    HostLog log;
    auto host = UdpHost(log, 2);
    // A stranger speaking the runner's protocol is refused and told so.
    auto stranger = std::make_shared<NetworkRunner>();
    auto strangerArgs = UdpClient(host->Port());
    strangerArgs.connectionToken = {'m', 'a', 'l'};
    std::optional<StartGameResult> refused;
    stranger->StartGame(strangerArgs, [&](const StartGameResult& r) { refused = r; });
    ASSERT_TRUE(RunUntil({host.get(), stranger.get()}, 5, [&] { return refused.has_value(); }));
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->reason, ShutdownReason::ConnectionRefused);

    // Strangers retrying, each refused, on a host with two slots: a refused connection that kept its slot
    // until the link's own time-out (seconds) would hold both when the player comes.
    for (int retry = 0; retry < 2; ++retry) {
        StrangerJoinsAndVanishes(host->Port(), {host.get()});
        RunUntil({host.get()}, 0.5, [] { return false; });
    }
    auto client = std::make_shared<NetworkRunner>();
    std::optional<StartGameResult> result;
    client->StartGame(UdpClient(host->Port(), 2), [&](const StartGameResult& r) { result = r; });
    ASSERT_TRUE(RunUntil({host.get(), client.get()}, 3, [&] { return result.has_value(); }))
        << "the player was neither welcomed nor refused";
    EXPECT_TRUE(result->ok) << result->errorMessage;
    EXPECT_EQ(log.joined.size(), 1u);
}

}  // namespace
}  // namespace orvo
