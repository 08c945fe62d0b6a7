// A host and a client in one process over the in-process link with the network simulator.
#pragma once
#include <memory>
#include <string>

#include "engine/net/network_runner.h"

namespace orvo::lab {

/// Starts both runners (the client's simulator seeded one past the host's) and runs 60 Hz frames until
/// the client has joined, at most ten seconds' worth; false when it never did.
bool StartSimulatedPeers(const NetworkSimulatorSettings& link, const std::string& sessionName,
                         NetworkRunner& host, NetworkRunner& client);

}  // namespace orvo::lab
