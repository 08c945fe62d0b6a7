// The stream a worker serves one request over: the complete request the gate read (head and body), and the
// answer kept for the gate to send. It never waits on the socket, so no client's pace holds a worker.
// Included only by the server's own sources (it pulls in cpp-httplib).
#pragma once
#include <httplib.h>

#include <string>

#include "services/server_limits.h"

namespace orvo {

class BufferedStream final : public httplib::Stream {
public:
    /// `request` is the whole request; the stream does not own `socket` and only asks it for addresses.
    BufferedStream(int socket, std::string request, const ServerLimits& limits);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _socket; }

    /// The answer written so far.
    std::string TakeOutput() { return std::move(_output); }
    /// A read past the request, or an answer beyond the limit.
    bool Failed() const { return _failed; }

private:
    int _socket;
    std::string _request;
    std::size_t _offset = 0;
    std::string _output;
    std::size_t _maxOutput;
    bool _failed = false;
};

/// The peer's address of a connected socket as text ("" when it has none).
std::string PeerAddress(int socket);

}  // namespace orvo
