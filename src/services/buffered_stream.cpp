/*
 * Runs a request entirely in memory: reads walk through the request text and writes collect the
 * answer up to a fixed size, while the socket is asked only for its addresses. One `_failed` flag
 * serves both directions, so a read past the request's end also makes later writes fail.
 */
#include "services/buffered_stream.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>

namespace orvo {

namespace {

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
    // For an address family other than IPv4 and IPv6 the text is still empty, so `ip` becomes ""
    // and `port` is left alone.
    ip = text;
}

}  // namespace

BufferedStream::BufferedStream(int socket, std::string request, const ServerLimits& limits)
    : _socket(socket), _request(std::move(request)), _maxOutput(limits.maxResponseBytes) {}

bool BufferedStream::is_readable() const {
    return _offset < _request.size();
}

bool BufferedStream::is_writable() const {
    return !_failed;
}

ssize_t BufferedStream::read(char* ptr, std::size_t size) {
    if (_offset >= _request.size()) {
        _failed = true;  // the gate handed the whole request: there is nothing more to wait for
        return -1;
    }
    const std::size_t count = std::min(size, _request.size() - _offset);
    std::memcpy(ptr, _request.data() + _offset, count);
    _offset += count;
    return static_cast<ssize_t>(count);
}

ssize_t BufferedStream::write(const char* ptr, std::size_t size) {
    // The limit is on the whole answer: with a limit of 100 and 90 bytes held, 10 more fit and 11
    // fail. A refused piece is not kept in part, but what was written before it stays in
    // `_output`.
    if (_failed || _output.size() + size > _maxOutput) {
        _failed = true;
        return -1;
    }
    _output.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void BufferedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

void BufferedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

// The port is dropped, so connections from one host give the same text.
std::string PeerAddress(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::string ip;
    int port = 0;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
    return ip;
}

}  // namespace orvo
