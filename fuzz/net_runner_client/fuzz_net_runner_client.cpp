// A client fed whole packets by its host: the input is a sequence of packets (see packet_sequence.h),
// starting from what a real host sends (welcome, full and changed snapshots, pings). Each input meets a
// fresh client that has just sent its join, so a finding replays alone.
#include <cstdint>

#include "engine/core/log.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "packet_sequence.h"
#include "test_objects.h"

using namespace orvo;

namespace {

constexpr std::size_t kPacketsPerInput = 64;

void Run(std::span<const std::uint8_t> bytes) {
    auto network = LoopbackNetwork::Create();
    auto host = network->Listen("room");
    auto client = std::make_shared<NetworkRunner>();
    client->StartGame(nettest::LoopbackArgs(GameMode::Client, "room", network));
    client->Update(0.001f);
    ConnectionId connection = 1;
    while (auto event = host->Poll()) {
        if (event->kind == TransportEvent::Kind::Connected)
            connection = event->connection;
    }
    for (std::span<const std::uint8_t> packet : nettest::SplitPackets(bytes, kPacketsPerInput)) {
        host->Send(connection, packet, Delivery::Unreliable);
        client->Update(1.0f / 60);  // takes the packet, ticks, interpolates and renders what it has
        while (host->Poll()) {
        }
    }
    client->Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetMinimumLevel(LogLevel::Error);  // every refused packet is a warning
    nettest::RegisterTestPrefabs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
