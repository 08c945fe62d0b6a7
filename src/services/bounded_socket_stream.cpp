/*
 * Gives a request's reader the bytes already taken off the connection first and the socket's after
 * them, and sends writes straight out, polling before each socket call so that a slow peer is
 * waited for only within limits. Reads share one fixed deadline, while the limit for writes starts
 * at the first write and grows with the bytes sent. A timeout, a socket error or the peer's end of
 * stream during a read or write sets `_failed`, which nothing here resets.
 */
#include "services/bounded_socket_stream.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace orvo {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
    // The cast drops fractions, so with 0.4 ms left the result is 0 and the socket is still
    // checked once without waiting.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? -1 : static_cast<int>(std::min<long long>(left, 60'000));
}

bool WaitFor(int socket, short events, int milliseconds) {
    // A negative time means the deadline has passed; poll would take it as a wait without end.
    if (milliseconds < 0) {
        return false;
    }
    pollfd entry{socket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    // A hang-up or an error counts as ready, so that the recv or send that follows meets it and
    // reports it.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

BoundedSocketStream::BoundedSocketStream(int socket, std::string alreadyRead, TimePoint readDeadline,
                                         const ServerLimits& limits)
    : _socket(socket), _buffer(std::move(alreadyRead)), _readDeadline(readDeadline), _limits(limits) {}

bool BoundedSocketStream::is_readable() const {
    return _offset < _buffer.size() || WaitFor(_socket, POLLIN, MillisecondsUntil(_readDeadline));
}

bool BoundedSocketStream::is_writable() const {
    return WaitFor(_socket, POLLOUT, WriteWaitMilliseconds());
}

ssize_t BoundedSocketStream::read(char* ptr, std::size_t size) {
    // Buffered bytes are given out whatever the deadline, and never mixed with socket bytes in one
    // call, so the count may be below `size`.
    if (_offset < _buffer.size()) {
        const std::size_t count = std::min(size, _buffer.size() - _offset);
        std::memcpy(ptr, _buffer.data() + _offset, count);
        _offset += count;
        return static_cast<ssize_t>(count);
    }
    if (!WaitFor(_socket, POLLIN, MillisecondsUntil(_readDeadline))) {
        _failed = true;
        return -1;
    }
    ssize_t received = 0;
    do {
        // Should poll report bytes that are not there after all, MSG_DONTWAIT turns that into a
        // failure instead of a block past the deadline.
        received = ::recv(_socket, ptr, size, MSG_DONTWAIT);
    } while (received < 0 && errno == EINTR);
    if (received <= 0) {
        _failed = true;
    }
    return received;
}

int BoundedSocketStream::WriteWaitMilliseconds() const {
    if (!_writeStart) {
        return static_cast<int>(_limits.writeStall.count());
    }
    // A slow reader gets the stall time plus the time its bytes so far take at the minimum rate.
    const auto allowed = _limits.writeStall +
                         std::chrono::milliseconds(
                             _written * 1000 / std::max<std::size_t>(1, _limits.minimumWriteBytesPerSecond));
    // With a 5 s stall time, a minimum of 1000 bytes a second and 20,000 bytes sent, this lies 20
    // + 5 = 25 s after the first write.
    const auto deadline = *_writeStart + allowed;
    return std::min(MillisecondsUntil(deadline), static_cast<int>(_limits.writeStall.count()));
}

// Returns `size` once everything is sent, or -1, when a part may already have gone out.
ssize_t BoundedSocketStream::write(const char* ptr, std::size_t size) {
    if (!_writeStart) {
        _writeStart = Clock::now();
    }
    std::size_t sent = 0;
    while (sent < size) {
        if (!WaitFor(_socket, POLLOUT, WriteWaitMilliseconds())) {
            _failed = true;
            return -1;
        }
        const ssize_t count = ::send(_socket, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (count <= 0) {
            _failed = true;
            return -1;
        }
        sent += static_cast<std::size_t>(count);
        _written += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(sent);
}

void BoundedSocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If the lookup fails, the caller's `ip` and `port` stay as they were.
    if (::getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

void BoundedSocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

std::string BoundedSocketStream::TakeUnread() {
    // Bytes still in the socket are not included.
    std::string rest = _buffer.substr(_offset);
    _buffer.clear();
    _offset = 0;
    return rest;
}

}  // namespace orvo
