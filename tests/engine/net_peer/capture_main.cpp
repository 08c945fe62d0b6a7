// net_capture <folder>: plays a short session between a dedicated server and one client in this process
// and writes the packets each side received, as the seed inputs of the runner fuzz targets:
// <folder>/host/* (what the client sent) and <folder>/client/* (what the host sent). A file there is a
// sequence of packets, each a little-endian u16 length and then its bytes; <folder>/single/* holds
// single packets as they are, for the packet decoder's target.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "packet_sequence.h"
#include "test_objects.h"

using namespace orvo;
using namespace orvo::nettest;

namespace {

using Packet = std::vector<std::uint8_t>;

// Supplies input that can be told apart from tick to tick: the stick cycles through 0, 0.25, 0.5,
// 0.75 and 1, so tick 7 gives 0.25 * 2 = 0.5.
struct Pad : INetworkRunnerCallbacks {
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        input.Set(PadInput{runner.Tick(), 0.25f * static_cast<float>(runner.Tick() % 5)});
    }
};

/// Stands between the client and the host, forwarding and keeping every packet.
struct Tap {
    // Listens under a name of its own, so a client that joins "tap" reaches this object and not
    // the host. The link to the host is opened later, when a client connects.
    explicit Tap(const std::shared_ptr<LoopbackNetwork>& network)
        : network(network), front(network->Listen("tap")) {}
    // Drains both directions until no event is waiting, client side first. Each packet is stored
    // before it is passed on, so the two lists keep the order of arrival.
    void Pump() {
        while (auto event = front->Poll()) {
            if (event->kind == TransportEvent::Kind::Connected) {
                client = event->connection;
                back = network->Connect("room");
            } else if (event->kind == TransportEvent::Kind::Received && back) {
                toHost.push_back(event->data);
                back->Send(1, event->data, Delivery::Reliable);
            }
        }
        // Skipped entirely until a client has connected, because back is still null. Events other
        // than received packets are consumed and dropped.
        while (back) {
            auto event = back->Poll();
            if (!event)
                break;
            if (event->kind == TransportEvent::Kind::Received) {
                toClient.push_back(event->data);
                front->Send(client, event->data, Delivery::Reliable);
            }
        }
    }
    std::shared_ptr<LoopbackNetwork> network;
    std::unique_ptr<Transport> front;
    std::unique_ptr<Transport> back;
    ConnectionId client = 0;
    std::vector<Packet> toHost, toClient;
};

// The first byte of a packet is its kind. An empty packet counts as kind 0, so nothing is read
// past its end.
MessageKind KindOf(const Packet& packet) {
    return static_cast<MessageKind>(packet.empty() ? 0 : packet[0]);
}

// Creates the parent folders first, since opening a file doesn't. The stream is a temporary, so
// the file is flushed and closed at the end of the statement, and an existing file is replaced.
void Write(const std::filesystem::path& path, const std::vector<Packet>& packets) {
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::uint8_t> bytes = JoinPackets(packets);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The first packet, then the first `count` of each kind in `kinds` that follow it, in order.
std::vector<Packet> FirstThen(const std::vector<Packet>& all, std::initializer_list<MessageKind> kinds,
                              std::size_t count) {
    // The list must not be empty; main checks that before calling. The scan below starts at 1, so
    // the opening packet is not picked twice. The result is grouped by kind, so a later kind may
    // hold packets that arrived before those of an earlier one.
    std::vector<Packet> picked = {all.front()};
    for (MessageKind kind : kinds) {
        std::size_t taken = 0;
        for (std::size_t i = 1; i < all.size() && taken < count; ++i) {
            if (KindOf(all[i]) == kind) {
                picked.push_back(all[i]);
                ++taken;
            }
        }
    }
    return picked;
}

// Asking for more than there is gives the whole list: 48 out of 30 packets returns 30.
std::vector<Packet> Prefix(const std::vector<Packet>& all, std::size_t count) {
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: net_capture <folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    RegisterTestPrefabs();
    auto network = LoopbackNetwork::Create();
    Tap tap(network);
    auto host = std::make_shared<NetworkRunner>();
    // The host opens "room" before any client joins, because the tap connects to that name as soon
    // as its own client appears.
    host->StartGame(LoopbackArgs(GameMode::Server, "room", network));
    // The objects the fuzz targets' host also spawns: ids 1 and 2, the second the first player's.
    NetworkObject* shared = host->Spawn(CounterPrefab());
    NetworkObject* owned =
        host->Spawn(CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::FromRaw(1));

    auto client = std::make_shared<NetworkRunner>();
    Pad pad;
    client->AddCallbacks(&pad);
    StartGameArgs clientArgs = LoopbackArgs(GameMode::Client, "tap", network);
    clientArgs.connectionToken = {'b', 'o', 'b'};
    client->StartGame(clientArgs);

    // Ninety frames are one and a half seconds of play. Pumping after each side's update lets the
    // client see the host's packets in the same frame, while the host reads the client's in the
    // next one.
    for (int frame = 0; frame < 90; ++frame) {
        host->Update(1.0f / 60);
        tap.Pump();
        client->Update(1.0f / 60);
        tap.Pump();
        if (frame == 30) {
            // Changed on the host, which holds the state, and well after the join, so that later
            // snapshots carry changed values and not just the starting ones.
            shared->GetBehaviour<Counter>()->_label = NetworkString<32>("kick-off");
            owned->GetBehaviour<Counter>()->_position = glm::vec3(4, 0, -2);
        }
        if (frame == 40 || frame == 60) {
            for (std::uint32_t id : {1u, 2u}) {
                // The client may not know an object yet, so a missing one is skipped. With both
                // present, each of the two frames makes 2 * 3 = 6 calls.
                if (NetworkObject* seen = client->FindObject(NetworkId{id})) {
                    seen->GetBehaviour<Counter>()->Rpc("RPC_Bump");
                    seen->GetBehaviour<Counter>()->Rpc("RPC_OwnerOnly");
                    seen->GetBehaviour<Counter>()->Rpc("RPC_Ready");
                }
            }
        }
    }
    // The tests for empty lists come first because front() needs an element. Each direction must
    // also open with its handshake packet, as the sequences written below all begin with it.
    if (tap.toHost.empty() || tap.toClient.empty() || KindOf(tap.toHost.front()) != MessageKind::Join ||
        KindOf(tap.toClient.front()) != MessageKind::Welcome) {
        std::fprintf(stderr, "the session did not start: nothing written\n");
        return 1;
    }
    Write(folder / "host" / "session", Prefix(tap.toHost, 48));
    Write(folder / "host" / "remote_calls", FirstThen(tap.toHost, {MessageKind::Rpc}, 6));
    Write(folder / "host" / "each_kind",
          FirstThen(tap.toHost, {MessageKind::Input, MessageKind::Rpc, MessageKind::Pong}, 1));
    Write(folder / "client" / "session", Prefix(tap.toClient, 48));
    // Keeps the welcome and up to 80 snapshots while leaving out the other kinds, so it can reach
    // further into the session than the plain 48-packet prefix.
    Write(folder / "client" / "late_session", FirstThen(tap.toClient, {MessageKind::Snapshot}, 80));
    Write(folder / "client" / "each_kind",
          FirstThen(tap.toClient, {MessageKind::Snapshot, MessageKind::Ping}, 2));
    std::filesystem::create_directories(folder / "single");
    for (const auto& [name, packets] : {std::pair{"host", &tap.toHost}, std::pair{"client", &tap.toClient}}) {
        std::size_t index = 0;
        for (const Packet& packet : *packets) {
            // Takes the first twelve packets of each side and every remote call after them. The
            // index also counts the packets passed over, so a file's number is its place in the
            // session: a call at position 57 from the client becomes host_57.
            if (index < 12 || KindOf(packet) == MessageKind::Rpc) {
                std::ofstream out(folder / "single" / fmt::format("{}_{:02}", name, index), std::ios::binary);
                out.write(reinterpret_cast<const char*>(packet.data()),
                          static_cast<std::streamsize>(packet.size()));
            }
            ++index;
        }
    }
    std::printf("%zu packets to the host, %zu to the client\n", tap.toHost.size(), tap.toClient.size());
    return 0;
}
