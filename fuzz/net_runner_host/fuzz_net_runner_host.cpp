// A host fed whole packets by one peer: the input is a sequence of packets (see packet_sequence.h),
// starting from what a real client sends (its join, inputs, remote calls, pings). Each input meets a
// fresh dedicated server with the objects the captured session had, so a finding replays alone.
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
    auto host = std::make_shared<NetworkRunner>();
    host->StartGame(nettest::LoopbackArgs(GameMode::Server, "room", network));
    host->Spawn(nettest::CounterPrefab());
    host->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::FromRaw(1));
    auto peer = network->Connect("room");
    host->Update(0.001f);
    for (std::span<const std::uint8_t> packet : nettest::SplitPackets(bytes, kPacketsPerInput)) {
        peer->Send(1, packet, Delivery::Unreliable);
        host->Update(1.0f / 60);  // one tick: the packet is taken, then a snapshot goes out
        while (peer->Poll()) {
        }
    }
    peer.reset();
    host->Update(0.001f);
    host->Shutdown();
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
