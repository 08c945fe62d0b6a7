// net_peer <port> <token> <frames>: joins the host on 127.0.0.1:<port>, sends its tick number and a stick
// value as input every tick, and prints what it sees of the host's Counter, then how it was disconnected.
#include <chrono>
#include <cstdio>
#include <thread>

#include "test_objects.h"

using namespace orvo;
using namespace orvo::nettest;

namespace {

// Ends main's loop through `done`, which a shutdown sets here and a failed start sets in main's
// callback. The runner is given only a pointer to it, so main keeps the object on its own stack
// for the whole run.
class Peer : public INetworkRunnerCallbacks {
public:
    void OnInput(NetworkRunner& runner, NetworkInput& input) override {
        input.Set(PadInput{runner.Tick(), 0.5f});
    }
    void OnDisconnectedFromServer(NetworkRunner&, DisconnectReason reason) override {
        std::printf("disconnected %s\n", DisconnectReasonName(reason));
        // Output to a pipe is buffered in blocks, so without the flush a waiting reader might see
        // the line only when the process exits.
        std::fflush(stdout);
    }
    void OnShutdown(NetworkRunner&, ShutdownReason reason) override {
        std::printf("shutdown %s\n", ShutdownReasonName(reason));
        std::fflush(stdout);
        done = true;
    }
    bool done = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: net_peer <port> <token> <frames>\n");
        return 2;
    }
    RegisterTestPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    Peer peer;
    runner->AddCallbacks(&peer);
    StartGameArgs args;
    args.gameMode = GameMode::Client;
    args.port = static_cast<std::uint16_t>(std::atoi(argv[1]));
    std::string token = argv[2];
    // The token's characters are copied as plain bytes, without a terminating zero.
    args.connectionToken.assign(token.begin(), token.end());
    bool started = false;
    // The callback holds references to `started` and `peer`, so both must outlive it. Or-ing with
    // the old `done` keeps a shutdown that came first from being undone by a successful result.
    runner->StartGame(args, [&](const StartGameResult& result) {
        started = result.ok;
        peer.done = peer.done || !result.ok;
        std::printf("start %s %s\n", result.ok ? "ok" : "failed", ShutdownReasonName(result.reason));
        std::fflush(stdout);
    });
    int frames = std::atoi(argv[3]);
    std::string lastLabel;
    std::int32_t lastTicks = -1;
    for (int frame = 0; frame < frames && !peer.done; ++frame) {
        runner->Update(1.0f / 60);
        if (runner->IsRunning()) {
            // Runs at most once per frame: the step clears `object`, so the loop is an if with a
            // scoped variable, skipped while the object is not found.
            for (NetworkObject* object = runner->FindObject(NetworkId{1}); object != nullptr;
                 object = nullptr) {
                auto* counter = object->GetBehaviour<Counter>();
                // Only multiples of 30 are printed, once each in a row; a count seen as 29 and
                // then 31 prints nothing. Starting from -1 lets a count of 0 be printed.
                if (counter->_ticks.Get() != lastTicks && counter->_ticks.Get() % 30 == 0) {
                    lastTicks = counter->_ticks.Get();
                    std::printf("ticks %d\n", lastTicks);
                }
                if (counter->_label.Get().ToString() != lastLabel) {
                    lastLabel = counter->_label.Get().ToString();
                    std::printf("label %s\n", lastLabel.c_str());
                    std::fflush(stdout);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    if (!peer.done) {
        runner->Shutdown();
    }
    // Success means that the start was reported ok, even if a disconnect followed. A start that
    // failed, or had no result before the frames ran out, gives 1.
    return started ? 0 : 1;
}
