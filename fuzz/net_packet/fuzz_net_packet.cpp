// Any bytes a peer sends: the decoder either refuses them with a reason or yields a message whose
// encoding decodes again to the same encoding. Then a running host takes the bytes from a joined peer.
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/messages.h"
#include "engine/net/network_runner.h"

using namespace orvo;

namespace {

void CheckDecoder(std::span<const std::uint8_t> bytes) {
    DecodedMessage decoded = DecodeMessage(bytes);
    if (!decoded.message) {
        if (decoded.error.empty())
            std::abort();
        return;
    }
    auto encoded = EncodeMessage(*decoded.message);
    DecodedMessage again = DecodeMessage(encoded);
    if (!again.message || EncodeMessage(*again.message) != encoded)
        std::abort();
}

void FeedHost(std::span<const std::uint8_t> bytes) {
    static auto network = LoopbackNetwork::Create();
    static auto host = [] {
        auto runner = std::make_shared<NetworkRunner>();
        StartGameArgs args;
        args.gameMode = GameMode::Server;
        args.sessionName = "fuzz";
        args.loopback = network;
        runner->StartGame(args);
        return runner;
    }();
    auto peer = network->Connect("fuzz");
    host->Update(0.001f);
    peer->Send(1, EncodeMessage(JoinMessage{kNetProtocolVersion, {'f'}}), Delivery::Reliable);
    peer->Send(1, bytes, Delivery::Unreliable);
    host->Update(0.02f);
    peer.reset();
    host->Update(0.001f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    CheckDecoder(bytes);
    FeedHost(bytes);
    return 0;
}
