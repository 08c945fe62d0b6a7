// What the runner needs of a link between peers: connect and disconnect events with a reason, and
// packets sent reliably (in order, never lost) or unreliably (may be lost, duplicated or reordered).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvo {

using ConnectionId = std::uint32_t;

enum class Delivery : std::uint8_t { Unreliable, Reliable };

/// Why a connection ended, as carried to the other side. 0 is reserved: "no reason given".
enum class DisconnectReason : std::uint32_t {
    Unknown = 0,
    Requested = 1,       // the peer left on purpose
    Timeout = 2,         // the link went silent
    Refused = 3,         // the host refused the join
    ServerShutdown = 4,  // the host ended the session
    Kicked = 5,          // the host disconnected this player
    ConnectFailed = 6,   // no host answered
    ProtocolError = 7,   // the peer spoke something this build does not understand
};
const char* DisconnectReasonName(DisconnectReason reason);

struct TransportEvent {
    enum class Kind { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    ConnectionId connection = 0;
    DisconnectReason reason = DisconnectReason::Unknown;
    std::vector<std::uint8_t> data;
};

class Transport {
public:
    virtual ~Transport() = default;

    /// The owner's clock in seconds; a transport that models time (loopback, simulator) follows it.
    virtual void SetTime(double seconds) { (void)seconds; }
    virtual void Send(ConnectionId connection, std::span<const std::uint8_t> packet, Delivery delivery) = 0;
    /// Ends one connection; the other side receives `reason`.
    virtual void Disconnect(ConnectionId connection, DisconnectReason reason) = 0;
    /// The next event, or none when nothing is waiting.
    virtual std::optional<TransportEvent> Poll() = 0;
    virtual void Flush() {}
    /// Measured round-trip time, when the transport measures it.
    virtual std::optional<float> RoundTripMilliseconds(ConnectionId connection) const {
        (void)connection;
        return std::nullopt;
    }
    /// Ends every connection at once with `reason`.
    virtual void Close(DisconnectReason reason) = 0;
};

}  // namespace orvo
