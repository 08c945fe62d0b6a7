/*
 * Binds a UDP socket in the constructor and answers on one background thread, which waits for a
 * datagram, reads it and sends the same bytes back. The destructor raises the atomic stop flag,
 * joins the thread and closes the socket last, so the loop does not run on a closed descriptor.
 */
#include "services/meta/udp_echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace orvo {

namespace {
constexpr std::size_t kMaxEchoBytes = 64;
}

UdpEcho::UdpEcho(const std::string& host, int port) {
    _socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (_socket < 0 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (_socket >= 0) {
            ::close(_socket);
        }
        throw std::runtime_error("Could not listen for pings on UDP " + host + ":" + std::to_string(port) +
                                 ".");
    }
    // With port 0 the system picks the port, so the real one is read back from the socket.
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Run(); });
}

UdpEcho::~UdpEcho() {
    _stop = true;
    if (_thread.joinable()) {
        _thread.join();
    }
    ::close(_socket);
}

void UdpEcho::Run() {
    // One byte above the limit: a longer datagram reads as 65 bytes and fails the size test, where
    // a 64-byte buffer would show it cut to 64.
    unsigned char buffer[kMaxEchoBytes + 1];
    while (!_stop) {
        pollfd ready{_socket, POLLIN, 0};
        // The 100 ms timeout bounds how long the destructor waits for the loop to see the flag.
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t size = ::recvfrom(_socket, buffer, sizeof buffer, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (size > 0 && static_cast<std::size_t>(size) <= kMaxEchoBytes) {
            ::sendto(_socket, buffer, static_cast<std::size_t>(size), MSG_DONTWAIT,
                     reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }
}

}  // namespace orvo
