// The runner's packets. Every packet starts with one byte naming its kind; all numbers little-endian.
//
//   Join      (client -> host, reliable)    u16 protocol, u16 n, n token bytes
//   Welcome   (host -> client, reliable)    i32 player, u16 tick rate, i32 tick
//   Input     (client -> host, unreliable)  i32 newest snapshot tick, u8 n, n x {i32 tick, u16 n, n bytes}
//   Snapshot  (host -> client, unreliable)  i32 tick, i32 baseline tick (0: none), u16 n objects x
//                                           {u32 id, u8 kind, then for kind 0 (full): 16 template bytes,
//                                            i32 input authority, u8 n behaviours x {u16 n, n words};
//                                            for kind 1 (changes since the baseline): i32 input authority,
//                                            u8 n behaviours x {u16 n, (n+31)/32 mask words, one word per
//                                            set bit}},
//                                           u8 n x {i32 player, u32 object}  (every player, its object or 0)
//                                           Every spawned object is listed: one that is missing is gone.
//   Rpc       (client -> host, reliable)    u32 object, i32 behaviour, u16 n, n name bytes
//   Ping/Pong (both ways, unreliable)       f64 sender's time
//
// The bodies of Input and Snapshot (everything after the kind byte) travel zero-packed: groups of
// {u8 zero count, u8 literal count, literal bytes}; input and state are mostly zero bytes.
//
// A packet that is short, long, of an unknown kind or over a limit decodes to an error, never partly.
// Ticks lie in 0 to net_limits::kMaxTick.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/network_id.h"

namespace orvo {

constexpr std::uint16_t kNetProtocolVersion = 1;

namespace net_limits {
constexpr std::size_t kTokenBytes = 256;
constexpr std::size_t kInputBytes = 1024;
constexpr std::size_t kInputsPerPacket = 8;
constexpr std::size_t kObjects = 4096;
constexpr std::size_t kBehavioursPerObject = 64;
constexpr std::size_t kWordsPerBehaviour = 16384;
constexpr std::size_t kPlayers = 64;
constexpr std::size_t kRpcNameBytes = 64;
/// Every tick a packet carries lies in 0 to kMaxTick (over 12 days at 1000 ticks a second), so that the
/// sums and conversions made of it stay far from the type's limits.
constexpr std::int32_t kMaxTick = 1 << 30;
/// An input body unpacks to at most this: the newest snapshot, the count, then the entries.
constexpr std::size_t kInputBodyBytes = 4 + 1 + kInputsPerPacket * (4 + 2 + kInputBytes);
constexpr std::size_t kSnapshotBodyBytes = 1 << 20;
}  // namespace net_limits

enum class MessageKind : std::uint8_t { Join = 1, Welcome, Input, Snapshot, Rpc, Ping, Pong };

struct JoinMessage {
    std::uint16_t protocol = kNetProtocolVersion;
    std::vector<std::uint8_t> token;
};

struct WelcomeMessage {
    std::int32_t player = 0;
    std::uint16_t tickRate = 60;
    std::int32_t tick = 0;
};

struct InputMessage {
    struct Entry {
        std::int32_t tick = 0;
        std::vector<std::uint8_t> data;
    };
    std::int32_t newestSnapshot = 0;
    std::vector<Entry> entries;
};

struct SnapshotMessage {
    struct Object {
        std::uint32_t id = 0;
        NetworkPrefabRef prefab;  // full objects only
        std::int32_t inputAuthority = 0;
        /// Full: each behaviour's words. Delta: each behaviour's changed words, in word order.
        std::vector<std::vector<std::uint32_t>> behaviours;
        bool delta = false;
        /// Delta only, per behaviour: its word count and one bit per word, set where the word changed.
        std::vector<std::uint16_t> wordCounts;
        std::vector<std::vector<std::uint32_t>> masks;
    };
    std::int32_t tick = 0;
    std::int32_t baseline = 0;
    std::vector<Object> objects;
    std::vector<std::pair<std::int32_t, std::uint32_t>> playerObjects;
};

struct RpcMessage {
    std::uint32_t object = 0;
    std::int32_t behaviour = 0;
    std::string name;
};

struct PingMessage {
    double time = 0;
};

struct PongMessage {
    double time = 0;
};

using Message = std::variant<JoinMessage, WelcomeMessage, InputMessage, SnapshotMessage, RpcMessage,
                             PingMessage, PongMessage>;

std::vector<std::uint8_t> EncodeMessage(const Message& message);

/// Zero-packing: Unpack refuses a malformed packing (an empty group included: the packer writes none)
/// or one that unpacks to more than `limit` bytes.
std::vector<std::uint8_t> PackZeros(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> UnpackZeros(std::span<const std::uint8_t> packed, std::size_t limit);

struct DecodedMessage {
    std::optional<Message> message;
    std::string error;  // what was wrong, when there is no message
};
DecodedMessage DecodeMessage(std::span<const std::uint8_t> packet);

}  // namespace orvo
