#include "metagame/client/online/qos_sampler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace orvo {
namespace {

/// What a ping carries, and what its answer must carry back.
constexpr unsigned char kPing[2] = {0xFF, 0xFF};

/// One ping in flight; closes its socket when done with.
class Ping {
public:
    Ping(const QosServer& server, int port) : _region(server.Region) {
        const std::string host = server.Host == "localhost" ? "127.0.0.1" : server.Host;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
            Log::Warning("qos", "The ping server of region {} has no usable address; the region is left out.",
                         _region);
            return;
        }
        _socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // Connected, so that only datagrams from this server are received.
        if (_socket < 0 || ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::send(_socket, kPing, sizeof kPing, 0) != static_cast<ssize_t>(sizeof kPing)) {
            Log::Warning("qos", "The ping to region {} could not be sent (error {}).", _region, errno);
            Close();
            return;
        }
        _sentAt = std::chrono::steady_clock::now();
        _sent = true;
    }
    ~Ping() { Close(); }
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool Waiting() const { return _socket >= 0 && !_latency; }
    bool Sent() const { return _sent; }
    /// Reads what arrived without blocking; true once the answer is in.
    bool Poll() {
        unsigned char answer[64];
        while (Waiting()) {
            const ssize_t size = ::recv(_socket, answer, sizeof answer, MSG_DONTWAIT);
            if (size < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    Close();  // e.g. refused: nobody listens there
                }
                break;
            }
            if (size == static_cast<ssize_t>(sizeof kPing) && answer[0] == kPing[0] && answer[1] == kPing[1]) {
                const auto elapsed = std::chrono::steady_clock::now() - _sentAt;
                _latency = static_cast<std::int32_t>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
            }
        }
        return _latency.has_value();
    }
    const std::string& Region() const { return _region; }
    std::optional<std::int32_t> Latency() const { return _latency; }

private:
    void Close() {
        if (_socket >= 0) {
            ::close(_socket);
            _socket = -1;
        }
    }

    std::string _region;
    int _socket = -1;
    std::chrono::steady_clock::time_point _sentAt;
    bool _sent = false;
    std::optional<std::int32_t> _latency;
};

}  // namespace

QosSamplerPlayFab::QosSamplerPlayFab(std::vector<QosServer> servers, int serverPort, int timeoutMS)
    : _servers(std::move(servers)), _serverPort(serverPort), _timeoutMS(timeoutMS) {}

Task<std::vector<QosMeasurement>> QosSamplerPlayFab::Measure() {
    // Nothing of the sampler is used past the first wait: a measurement nobody waits for any more runs to
    // its end on its own.
    const int timeoutMS = _timeoutMS;
    std::vector<std::unique_ptr<Ping>> pings;
    for (const QosServer& server : _servers) {
        pings.push_back(std::make_unique<Ping>(server, _serverPort));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMS);
    while (true) {
        bool waiting = false;
        for (auto& ping : pings) {
            waiting = (!ping->Poll() && ping->Waiting()) || waiting;
        }
        if (!waiting || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        try {
            co_await Scheduler::NextFrame();
        } catch (const OperationCancelled&) {
            break;  // the scheduler is going: what was measured so far stands
        }
    }
    std::vector<QosMeasurement> measurements;
    for (const auto& ping : pings) {
        if (ping->Latency()) {
            measurements.push_back(QosMeasurement{ping->Region(), *ping->Latency()});
        } else if (ping->Sent()) {
            Log::Warning("qos", "Region {} gave no answer to its ping within {} ms.", ping->Region(), timeoutMS);
        }
    }
    co_return measurements;
}

}  // namespace orvo
