// The stream a worker serves one request over: the bytes the gate already read, then the socket, each read
// and write bounded in time. Included only by the server's own sources (it pulls in cpp-httplib).
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>

#include "services/server_limits.h"

namespace orvo {

class BoundedSocketStream final : public httplib::Stream {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Reads end at `readDeadline` (the end of the request's time); the stream does not own `socket`.
    BoundedSocketStream(int socket, std::string alreadyRead, TimePoint readDeadline,
                        const ServerLimits& limits);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _socket; }

    /// What was read ahead and not consumed: the start of the connection's next request.
    std::string TakeUnread();
    bool Failed() const { return _failed; }

private:
    /// Milliseconds until a write must have made progress, or negative when its time is over.
    int WriteWaitMilliseconds() const;

    int _socket;
    std::string _buffer;
    std::size_t _offset = 0;
    TimePoint _readDeadline;
    const ServerLimits& _limits;
    std::optional<TimePoint> _writeStart;
    std::size_t _written = 0;
    bool _failed = false;
};

}  // namespace orvo
