// The ping target of the latency measurement: every datagram of up to 64 bytes goes back to its sender
// unchanged. Larger ones are dropped, so the echo never answers with more than it was sent.
#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace orvo {

class UdpEcho {
public:
    /// Binds host:port (0: any free port); throws std::runtime_error naming them when it cannot.
    UdpEcho(const std::string& host, int port);
    ~UdpEcho();  // stops
    UdpEcho(const UdpEcho&) = delete;
    UdpEcho& operator=(const UdpEcho&) = delete;

    int Port() const { return _port; }

private:
    void Run();

    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace orvo
