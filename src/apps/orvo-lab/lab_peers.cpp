/*
 * Brings up a server and a client that share one loopback network and steps both by hand until the
 * join callback reports success. The same arguments serve both starts, with only mode, token and
 * seed changed in between.
 */
#include "apps/orvo-lab/lab_peers.h"

#include "engine/net/loopback_transport.h"

namespace orvo::lab {

bool StartSimulatedPeers(const NetworkSimulatorSettings& link, const std::string& sessionName,
                         NetworkRunner& host, NetworkRunner& client) {
    StartGameArgs args;
    args.gameMode = GameMode::Server;
    args.sessionName = sessionName;
    args.loopback = LoopbackNetwork::Create();
    args.simulator = link;
    // Interpolation delay grows with jitter: 20 ms gives 0.05 + 0.04 = 0.09 seconds.
    args.interpolationDelaySeconds = 0.05f + 2 * link.jitterMilliseconds / 1000.0f;
    host.StartGame(args);
    args.gameMode = GameMode::Client;
    args.connectionToken = {'l', 'a', 'b'};
    args.simulator->seed = link.seed + 1;
    bool joined = false;
    client.StartGame(args, [&](const StartGameResult& result) { joined = result.ok; });
    const float frame = 1.0f / 60;
    for (int i = 0; i < 600 && !joined; ++i) {
        host.Update(frame);
        client.Update(frame);
    }
    return joined;
}

}  // namespace orvo::lab
