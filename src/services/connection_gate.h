// Where the server's connections wait for their requests. One thread reads every connection's request
// head, bounded in size and time, and refuses what no route may take (an oversized head, a body for a route
// that takes none, too many ranges) without reading further; only complete heads reach the workers, so
// slow or idle clients never hold one. After its answer a kept-alive connection comes back to wait here.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "services/request_head.h"
#include "services/server_limits.h"

namespace orvo {

class BoundedSocketStream;

class ConnectionGate {
public:
    struct Routes {
        /// Whether some route takes a request body at this method and path.
        std::function<bool(const RequestHead&)> takesBody;
        /// Answers one request whose head is complete, on a worker. `closeAfter`: the connection ends after
        /// this answer. Sets `closed` when the answer ended the connection; false when serving failed.
        std::function<bool(BoundedSocketStream&, bool closeAfter, bool& closed)> serve;
    };

    ConnectionGate(ServerLimits limits, Routes routes);
    ~ConnectionGate();  // stops
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// Takes an accepted socket (and its ownership); from any thread, returns at once.
    void Admit(int socket);
    /// Closes every connection and joins the threads; idempotent.
    void Stop();

    std::size_t OpenConnections() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace orvo
