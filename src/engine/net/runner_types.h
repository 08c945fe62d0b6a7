// The runner's start arguments, results, callbacks and statistics.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/network_id.h"
#include "engine/net/network_simulator.h"
#include "engine/net/transport.h"

namespace orvo {

class NetworkRunner;
class LoopbackNetwork;

/// How a runner takes part in a session (the numeric codes are the ones launch records store).
enum class GameMode : std::int32_t {
    Single = 1,            // alone: server and the only player, no transport
    Shared = 2,            // not supported: a start in this mode fails
    Server = 3,            // dedicated server: simulates, no local player, no input
    Host = 4,              // server and a player
    Client = 5,            // a player on another peer's server
    AutoHostOrClient = 6,  // joins the session when it exists, else hosts it
};
const char* GameModeName(GameMode mode);

enum class ShutdownReason {
    Ok,
    Error,
    GameModeNotSupported,
    AlreadyRunning,
    InvalidArguments,
    ConnectionRefused,
    ConnectionTimeout,
    DisconnectedByServer,
    ServerShutdown,
};
const char* ShutdownReasonName(ShutdownReason reason);

enum class ConnectionType { None, Relayed, Direct };
const char* ConnectionTypeName(ConnectionType type);

/// Custom authentication parameters ("username", "token"). Never logged.
struct AuthenticationValues {
    std::map<std::string, std::string> parameters;
    void AddAuthParameter(const std::string& key, const std::string& value) { parameters[key] = value; }
};

struct StartGameArgs {
    GameMode gameMode = GameMode::Single;
    std::string sessionName;
    std::vector<std::uint8_t> connectionToken;
    /// Runs inside the start, once the runner is running and before the start reports its result.
    std::function<void(NetworkRunner&)> onGameStarted;
    bool isVisible = true;
    std::optional<AuthenticationValues> authValues;
    std::string region;
    /// Machines: the host's address and UDP port (a host binds the port; 0 picks a free one).
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;
    /// One process: peers meet in this network under the session name instead of over UDP.
    std::shared_ptr<LoopbackNetwork> loopback;
    std::optional<NetworkSimulatorSettings> simulator;
    int tickRate = 60;
    /// Host: the size of the input structure its peers send each tick; an input of another size counts as
    /// missing (OnInputMissing), never as a short or long record. Zero takes any size.
    std::size_t inputBytes = 0;
    int maxPlayers = 16;
    float connectTimeoutSeconds = 10;
    /// Host: a connection that has not joined this long after it connected is dropped, and a handshake
    /// over UDP that has not finished by then is abandoned, so idle peers cannot hold the slots.
    float joinTimeoutSeconds = 5;
    /// How far behind the newest snapshot a client shows the state.
    float interpolationDelaySeconds = 0.05f;
};

struct StartGameResult {
    bool ok = false;
    ShutdownReason reason = ShutdownReason::Ok;
    std::string errorMessage;
};

/// A join waiting for the game's answer; refused when any callback refuses it.
class NetworkConnectRequest {
public:
    void Refuse() { _refused = true; }
    void Accept() {}
    bool IsRefused() const { return _refused; }

private:
    bool _refused = false;
};

/// The input a peer hands over for one tick: one plain structure, copied byte for byte.
class NetworkInput {
public:
    template <typename T>
    void Set(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "network input must be a plain structure");
        static_assert(sizeof(T) <= 1024, "network input is at most 1024 bytes");
        _bytes.assign(reinterpret_cast<const std::uint8_t*>(&value),
                      reinterpret_cast<const std::uint8_t*>(&value) + sizeof(T));
    }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }
    bool IsSet() const { return !_bytes.empty(); }
    void Clear() { _bytes.clear(); }

private:
    std::vector<std::uint8_t> _bytes;
};

class INetworkRunnerCallbacks {
public:
    virtual ~INetworkRunnerCallbacks() = default;
    virtual void OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {}
    virtual void OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {}
    virtual void OnShutdown(NetworkRunner& runner, ShutdownReason reason) {}
    virtual void OnDisconnectedFromServer(NetworkRunner& runner, DisconnectReason reason) {}
    virtual void OnConnectRequest(NetworkRunner& runner, NetworkConnectRequest& request,
                                  std::span<const std::uint8_t> token) {}
    virtual void OnConnectFailed(NetworkRunner& runner, ShutdownReason reason) {}
    virtual void OnConnectedToServer(NetworkRunner& runner) {}
    /// Fill this tick's input (only on a runner that provides input).
    virtual void OnInput(NetworkRunner& runner, NetworkInput& input) {}
    virtual void OnInputMissing(NetworkRunner& runner, PlayerRef player) {}
};

struct NetworkTickStats {
    std::uint32_t bytesIn = 0;
    std::uint32_t bytesOut = 0;
    std::uint32_t packetsIn = 0;
    std::uint32_t packetsOut = 0;
};

struct NetworkStats {
    NetworkTickStats lastTick;  // what crossed the wire since the tick before
    std::uint64_t totalBytesIn = 0;
    std::uint64_t totalBytesOut = 0;
    std::uint64_t packetsDropped = 0;  // malformed, unexpected or from an unknown sender
    std::uint64_t inputsLate = 0;      // arrived after their tick was simulated
    std::uint64_t inputsWrongSize = 0;  // not the size of the session's input structure: counted as missing
    std::uint64_t rpcsRefused = 0;     // unknown procedure or a caller it does not allow
};

}  // namespace orvo
