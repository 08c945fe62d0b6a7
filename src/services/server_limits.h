// What one client of the services' HTTP server may take: bytes, ranges, time and connections. Every server
// of orvo-services (content storage, the meta-game server) is guarded by one of these.
#pragma once
#include <chrono>
#include <cstddef>

namespace orvo {

struct ServerLimits {
    /// The request line and header section together, in bytes; more is answered 431.
    std::size_t maxHeaderBytes = 16 * 1024;
    /// A request body, in bytes, for the routes that take one; more is answered 413 before it is read. A
    /// body sent to a route that takes none is answered 413 at once, unread.
    std::size_t maxBodyBytes = 1024 * 1024;
    /// Ranges in the Range header(s) of one request; more is answered 416.
    std::size_t maxRanges = 8;
    /// From a request's first byte to its last (header and body): a client that sends slower is cut off.
    std::chrono::milliseconds requestTime{10'000};
    /// How long a connection may wait, idle, for its next request.
    std::chrono::milliseconds idleTime{5'000};
    /// How long a response may wait for the client to take any of it.
    std::chrono::milliseconds writeStall{10'000};
    /// Below this rate (after writeStall), a client reading a response is cut off.
    std::size_t minimumWriteBytesPerSecond = 64 * 1024;
    /// Threads that run handlers. A worker sees only a complete request (head and body) and leaves what the
    /// socket cannot take at once to the gate to send, so slow, idle or slow-reading clients never hold one;
    /// a batch's worker waits for its group's commit, hence more workers than cores.
    std::size_t workers = 32;
    /// Threads that wait on the connections, read their requests and send what a worker could not; each
    /// connection is kept by one of them.
    std::size_t gateThreads = 4;
    /// Connections open at once (waiting or being served); more are answered 503 and closed.
    std::size_t maxConnections = 1024;
    /// Connections open at once from one address; more are answered 503 and closed.
    std::size_t maxConnectionsPerAddress = 64;
    /// Requests one address may make: a bucket of `requestBurstPerAddress` refilled at this rate. A request
    /// beyond it is answered 429 by the gate, with no worker.
    double requestsPerSecondPerAddress = 1000;
    double requestBurstPerAddress = 2000;
    /// An answer larger than this is not sent (the connection is closed).
    std::size_t maxResponseBytes = 256 * 1024 * 1024;
    /// Requests answered on one connection before it is closed.
    std::size_t maxRequestsPerConnection = 100;
};

}  // namespace orvo
