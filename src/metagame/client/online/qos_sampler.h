// The latency to each region's quality-of-service server: a two-byte UDP ping, answered by the same two bytes.
// Matchmaking sends what it measured with its ticket.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

/// One region's ping target, as the hosted back end lists them. `Host` is an IPv4 address or "localhost".
struct QosServer {
    std::string Region;
    std::string Host;
};

class IQosSampler {
public:
    virtual ~IQosSampler() = default;
    /// One measurement per region that answered in time, in the order the servers are listed; never throws.
    virtual Task<std::vector<QosMeasurement>> Measure() = 0;
};

class QosSamplerPlayFab final : public IQosSampler {
public:
    static constexpr int kServerPort = 3075;
    static constexpr int kTimeoutMS = 3000;

    explicit QosSamplerPlayFab(std::vector<QosServer> servers, int serverPort = kServerPort,
                               int timeoutMS = kTimeoutMS);
    /// Pings every server at once and waits, frame by frame, until each answered or the time-out passed. A
    /// server that cannot be reached or never answers is left out (and logged).
    Task<std::vector<QosMeasurement>> Measure() override;

private:
    std::vector<QosServer> _servers;
    int _serverPort;
    int _timeoutMS;
};

}  // namespace orvo
