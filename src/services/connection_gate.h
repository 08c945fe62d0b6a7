// Where the server's connections wait. A few gate threads, each keeping a share of the connections, read
// every request whole (head and body, chunked bodies decoded), bounded in size and time while it arrives, refuses what no route may take without
// reading further, and sends every answer at the client's pace; the workers see only complete requests and
// leave their answers here, so idle, slow-sending or slow-reading clients never hold one. Each address has
// its own share: a number of open connections and a budget of requests a second.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "services/request_head.h"
#include "services/server_limits.h"

namespace orvo {

class BufferedStream;

class ConnectionGate {
public:
    struct Routes {
        /// Whether some route takes a request body at this method and path.
        std::function<bool(const RequestHead&)> takesBody;
        /// Answers one complete request, on a worker, into the stream's output. `closeAfter`: the connection
        /// ends after this answer. Sets `closed` when the answer ended the connection; false when serving
        /// failed.
        std::function<bool(BufferedStream&, bool closeAfter, bool& closed)> serve;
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
