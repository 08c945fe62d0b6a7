/*
 * Turns messages into packets and back. Encoding writes a kind byte and then the fields; for
 * inputs and snapshots everything after the kind byte is then shortened by run-length packing of
 * zeros. Decoding checks the kind, unpacks within a size limit, parses the body field by field,
 * and accepts it only when no read failed and no byte is left. Writer and parser each spell out
 * the layout, so a field changed in one must change in the same place in the other.
 */
#include "engine/net/messages.h"

#include <bit>
#include <unordered_set>

#include "engine/net/byte_stream.h"

namespace orvo {
namespace {

// Visitor with one overload for each message type. Each writes its kind as the first byte, which
// EncodeMessage relies on when it looks at bytes[0].
struct Encoder {
    ByteWriter& out;

    void operator()(const JoinMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Join));
        out.Write(m.protocol);
        out.WriteBlock(m.token);
    }
    void operator()(const WelcomeMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Welcome));
        out.Write(m.player);
        out.Write(m.tickRate);
        out.Write(m.tick);
    }
    void operator()(const InputMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Input));
        out.Write(m.newestSnapshot);
        out.Write(static_cast<std::uint8_t>(m.entries.size()));
        for (const auto& entry : m.entries) {
            out.Write(entry.tick);
            out.WriteBlock(entry.data);
        }
    }
    void operator()(const SnapshotMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Snapshot));
        out.Write(m.tick);
        out.Write(m.baseline);
        out.Write(static_cast<std::uint16_t>(m.objects.size()));
        for (const auto& object : m.objects) {
            out.Write(object.id);
            // 1 marks changes against the baseline, 0 a full object. Only a full object carries
            // the 16 prefab bytes, so it takes at least 26 bytes against 10 for a changed one.
            out.Write(static_cast<std::uint8_t>(object.delta ? 1 : 0));
            if (!object.delta) {
                out.WriteBytes(object.prefab._bytes);
            }
            out.Write(object.inputAuthority);
            out.Write(static_cast<std::uint8_t>(object.behaviours.size()));
            // For changes, behaviours[b] holds just the changed words, so the full word count and
            // the mask telling which words they are go first; wordCounts and masks must have an
            // entry for each behaviour. A full object needs only the size, then all its words.
            for (std::size_t b = 0; b < object.behaviours.size(); ++b) {
                if (object.delta) {
                    out.Write(object.wordCounts[b]);
                    out.WriteWords(object.masks[b]);
                } else {
                    out.Write(static_cast<std::uint16_t>(object.behaviours[b].size()));
                }
                out.WriteWords(object.behaviours[b]);
            }
        }
        out.Write(static_cast<std::uint8_t>(m.playerObjects.size()));
        for (const auto& [player, object] : m.playerObjects) {
            out.Write(player);
            out.Write(object);
        }
    }
    void operator()(const RpcMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Rpc));
        out.Write(m.object);
        out.Write(m.behaviour);
        out.WriteBlock({reinterpret_cast<const std::uint8_t*>(m.name.data()), m.name.size()});
    }
    void operator()(const PingMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Ping));
        out.Write(m.time);
    }
    void operator()(const PongMessage& m) {
        out.Write(static_cast<std::uint8_t>(MessageKind::Pong));
        out.Write(m.time);
    }
};

struct Failure {
    std::string what;
};

bool IsTick(std::int32_t tick) {
    return tick >= 0 && tick <= net_limits::kMaxTick;
}

// Parses the body of one kind, with `in` at the first byte after the kind. A value out of range
// sets `error` and returns nullopt. A read past the end is left to DecodeKind: it yields zeros,
// the loops stop on in.Ok(), and the half-filled message is rejected afterwards.
std::optional<Message> DecodeBody(MessageKind kind, ByteReader& in, std::string& error) {
    auto fail = [&](std::string what) -> std::optional<Message> {
        error = std::move(what);
        return std::nullopt;
    };
    auto badTick = [&](std::int32_t tick) { return in.Ok() && !IsTick(tick); };
    switch (kind) {
        case MessageKind::Join: {
            JoinMessage m;
            m.protocol = in.Read<std::uint16_t>();
            auto token = in.ReadBlock();
            if (token.size() > net_limits::kTokenBytes)
                return fail("join token longer than 256 bytes");
            m.token.assign(token.begin(), token.end());
            return m;
        }
        case MessageKind::Welcome: {
            WelcomeMessage m;
            m.player = in.Read<std::int32_t>();
            m.tickRate = in.Read<std::uint16_t>();
            m.tick = in.Read<std::int32_t>();
            // Zero is invalid here, and a failed read also yields zero; asking in.Ok() first keeps
            // a short packet from being reported as out of range.
            if (in.Ok() && (m.player <= 0 || m.tickRate == 0 || m.tickRate > 1000))
                return fail("welcome out of range");
            if (badTick(m.tick))
                return fail(fmt::format("welcome at tick {}, outside 0 to {}", m.tick, net_limits::kMaxTick));
            return m;
        }
        case MessageKind::Input: {
            InputMessage m;
            m.newestSnapshot = in.Read<std::int32_t>();
            if (badTick(m.newestSnapshot))
                return fail(fmt::format("input acknowledging tick {}, outside 0 to {}", m.newestSnapshot,
                                        net_limits::kMaxTick));
            std::size_t count = in.Read<std::uint8_t>();
            if (count > net_limits::kInputsPerPacket)
                return fail("more than 8 inputs in one packet");
            for (std::size_t i = 0; i < count && in.Ok(); ++i) {
                InputMessage::Entry entry;
                entry.tick = in.Read<std::int32_t>();
                if (badTick(entry.tick))
                    return fail(
                        fmt::format("input for tick {}, outside 0 to {}", entry.tick, net_limits::kMaxTick));
                auto data = in.ReadBlock();
                if (data.size() > net_limits::kInputBytes)
                    return fail("input larger than 1024 bytes");
                entry.data.assign(data.begin(), data.end());
                m.entries.push_back(std::move(entry));
            }
            return m;
        }
        case MessageKind::Snapshot: {
            SnapshotMessage m;
            m.tick = in.Read<std::int32_t>();
            m.baseline = in.Read<std::int32_t>();
            if (badTick(m.tick))
                return fail(
                    fmt::format("snapshot of tick {}, outside 0 to {}", m.tick, net_limits::kMaxTick));
            // Baseline 0 stands for none, and then no object may carry changes. Otherwise it must
            // be an earlier tick: for tick 50, baseline 49 passes and 50 is refused.
            if (in.Ok() && (m.baseline < 0 || (m.baseline != 0 && m.baseline >= m.tick))) {
                return fail("snapshot baseline not before the snapshot");
            }
            std::size_t objects = in.Read<std::uint16_t>();
            if (objects > net_limits::kObjects)
                return fail("more than 4096 objects in a snapshot");
            // Each object takes at least 10 bytes: a count that cannot fit is refused before allocating.
            if (objects * 10 > in.Remaining())
                return fail("snapshot shorter than its object count");
            // The 10 bytes are id (4), kind (1), input authority (4) and behaviour count (1), all
            // that a changed object without behaviours holds. The reservation is thereby bounded
            // by the bytes that arrived.
            m.objects.reserve(objects);
            // An object listed twice would be rebuilt from its baseline twice: a small packet of repeated
            // changes could then cost the client many times its size. The host lists each object once.
            std::unordered_set<std::uint32_t> ids;
            for (std::size_t i = 0; i < objects && in.Ok(); ++i) {
                SnapshotMessage::Object object;
                object.id = in.Read<std::uint32_t>();
                std::uint8_t kind = in.Read<std::uint8_t>();
                if (in.Ok() && kind > 1)
                    return fail("unknown snapshot object kind");
                if (in.Ok() && kind == 1 && m.baseline == 0)
                    return fail("changes to an object without a baseline");
                object.delta = kind == 1;
                if (!object.delta) {
                    auto prefab = in.ReadBytes(16);
                    if (prefab.size() == 16)
                        std::copy(prefab.begin(), prefab.end(), object.prefab._bytes.begin());
                }
                object.inputAuthority = in.Read<std::int32_t>();
                std::size_t behaviours = in.Read<std::uint8_t>();
                if (behaviours > net_limits::kBehavioursPerObject)
                    return fail("more than 64 behaviours on an object");
                if (in.Ok() && object.id == 0)
                    return fail("snapshot object with id 0");
                if (in.Ok() && !ids.insert(object.id).second)
                    return fail(fmt::format("snapshot lists object {} twice", object.id));
                for (std::size_t b = 0; b < behaviours && in.Ok(); ++b) {
                    std::size_t words = in.Read<std::uint16_t>();
                    if (words > net_limits::kWordsPerBehaviour)
                        return fail("behaviour state over 16384 words");
                    std::size_t carried = words;
                    if (object.delta) {
                        // One bit per word, rounded up to whole mask words: 40 words need (40 +
                        // 31) / 32 = 2.
                        std::size_t maskWords = (words + 31) / 32;
                        if (maskWords * 4 > in.Remaining())
                            return fail("snapshot shorter than a change mask");
                        std::vector<std::uint32_t> mask(maskWords);
                        in.ReadWords(mask.data(), maskWords);
                        // The last mask word may have spare bits, which must be zero. With 40
                        // words, 40 % 32 = 8, so shifting the second mask word right by 8 leaves
                        // exactly the bits that have no word. A stray bit would raise the carried
                        // count and point past the behaviour's end.
                        if (words % 32 != 0 && maskWords > 0 && (mask.back() >> (words % 32)) != 0) {
                            return fail("change mask marks words the behaviour does not have");
                        }
                        carried = 0;
                        // Each set bit stands for one word in the packet: a mask of 0b1011 means 3
                        // words, or 12 bytes.
                        for (std::uint32_t bits : mask)
                            carried += static_cast<std::size_t>(std::popcount(bits));
                        object.wordCounts.push_back(static_cast<std::uint16_t>(words));
                        object.masks.push_back(std::move(mask));
                    }
                    if (carried * 4 > in.Remaining())
                        return fail("snapshot shorter than a behaviour's state");
                    // Allocated only after the check above, so a length the packet cannot back
                    // costs no memory.
                    std::vector<std::uint32_t> state(carried);
                    in.ReadWords(state.data(), carried);
                    object.behaviours.push_back(std::move(state));
                }
                m.objects.push_back(std::move(object));
            }
            std::size_t players = in.Read<std::uint8_t>();
            if (players > net_limits::kPlayers)
                return fail("more than 64 player objects");
            for (std::size_t i = 0; i < players && in.Ok(); ++i) {
                std::int32_t player = in.Read<std::int32_t>();
                std::uint32_t object = in.Read<std::uint32_t>();
                m.playerObjects.emplace_back(player, object);
            }
            return m;
        }
        case MessageKind::Rpc: {
            RpcMessage m;
            m.object = in.Read<std::uint32_t>();
            m.behaviour = in.Read<std::int32_t>();
            auto name = in.ReadBlock();
            if (name.size() > net_limits::kRpcNameBytes)
                return fail("remote call name longer than 64 bytes");
            m.name.assign(name.begin(), name.end());
            return m;
        }
        case MessageKind::Ping:
            return PingMessage{in.Read<double>()};
        case MessageKind::Pong:
            return PongMessage{in.Read<double>()};
    }
    return fail("unknown packet kind");
}

// EncodeMessage and DecodeMessage both ask this, so the two sides agree on which kinds are packed.
bool IsPacked(MessageKind kind) {
    return kind == MessageKind::Input || kind == MessageKind::Snapshot;
}

/// The most a packed body of `kind` may unpack to: what the largest well-formed one needs.
std::size_t UnpackedLimit(MessageKind kind) {
    return kind == MessageKind::Input ? net_limits::kInputBodyBytes : net_limits::kSnapshotBodyBytes;
}

}  // namespace

// Writes groups of a zero count, a literal count and the literals. The bytes 0 0 0 5 7 0 0 become
// 3 2 5 7 and 2 0, six bytes for seven. Each round consumes at least one byte, since a byte that
// is not zero starts a literal run; so the loop ends and no group has both counts zero, which
// UnpackZeros would refuse.
std::vector<std::uint8_t> PackZeros(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> packed;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t zeros = 0;
        // Counts must fit a byte, so a longer run is split: 300 zeros become 255 0 and 45 0.
        while (at + zeros < bytes.size() && bytes[at + zeros] == 0 && zeros < 255)
            ++zeros;
        at += zeros;
        std::size_t literals = 0;
        // A literal run ends where two zeros in a row begin (one zero is cheaper kept as a literal).
        while (at + literals < bytes.size() && literals < 255 &&
               !(bytes[at + literals] == 0 &&
                 (at + literals + 1 == bytes.size() || bytes[at + literals + 1] == 0))) {
            // For example, 5 0 7 packs to 0 3 5 0 7, five bytes, while splitting at the zero would
            // give 0 1 5 1 1 7, six.
            ++literals;
        }
        packed.push_back(static_cast<std::uint8_t>(zeros));
        packed.push_back(static_cast<std::uint8_t>(literals));
        packed.insert(packed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + literals));
        at += literals;
    }
    return packed;
}

std::optional<std::vector<std::uint8_t>> UnpackZeros(std::span<const std::uint8_t> packed,
                                                     std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (at < packed.size()) {
        if (packed.size() - at < 2)
            return std::nullopt;
        std::size_t zeros = packed[at];
        std::size_t literals = packed[at + 1];
        at += 2;
        // An empty group is refused, as is one whose literals are not all there. The limit is
        // tested before the output grows: with a limit of 100 and 90 bytes written, a group of 8
        // zeros and 3 literals would make 101 and is refused.
        if (zeros + literals == 0 || packed.size() - at < literals || bytes.size() + zeros + literals > limit)
            return std::nullopt;
        bytes.insert(bytes.end(), zeros, 0);
        bytes.insert(bytes.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                     packed.begin() + static_cast<std::ptrdiff_t>(at + literals));
        at += literals;
    }
    return bytes;
}

std::vector<std::uint8_t> EncodeMessage(const Message& message) {
    ByteWriter out;
    std::visit(Encoder{out}, message);
    std::vector<std::uint8_t> bytes = out.Take();
    if (!IsPacked(static_cast<MessageKind>(bytes[0]))) {
        return bytes;
    }
    // The kind byte stays outside the packing, since the receiver needs it to know whether to
    // unpack and up to which limit.
    std::vector<std::uint8_t> packed = PackZeros(std::span(bytes).subspan(1));
    packed.insert(packed.begin(), bytes[0]);
    return packed;
}

namespace {
DecodedMessage DecodeKind(MessageKind kind, ByteReader& in);
}  // namespace

DecodedMessage DecodeMessage(std::span<const std::uint8_t> packet) {
    ByteReader in(packet);
    auto kind = in.Read<std::uint8_t>();
    if (!in.Ok()) {
        return {std::nullopt, "empty packet"};
    }
    if (kind < static_cast<std::uint8_t>(MessageKind::Join) ||
        kind > static_cast<std::uint8_t>(MessageKind::Pong)) {
        return {std::nullopt, fmt::format("unknown packet kind {}", kind)};
    }
    // `body` only views these bytes, so the vector is declared out here to live until DecodeKind
    // returns; the message keeps copies.
    std::vector<std::uint8_t> unpacked;
    // This copy starts behind the kind byte already read, which is where the body of a kind sent
    // without packing begins.
    ByteReader body = in;
    if (IsPacked(static_cast<MessageKind>(kind))) {
        std::size_t limit = UnpackedLimit(static_cast<MessageKind>(kind));
        auto bytes = UnpackZeros(packet.subspan(1), limit);
        if (!bytes) {
            return {std::nullopt, fmt::format("malformed zero-packing or a body over {} bytes", limit)};
        }
        unpacked = std::move(*bytes);
        body = ByteReader(unpacked);
    }
    return DecodeKind(static_cast<MessageKind>(kind), body);
}

namespace {

// Accepts a body only if it parses, no read failed and it ends exactly at the last field. A ping
// body is 8 bytes: 7 are too short, 9 leave one over. The failed reader is tested before Finished,
// which is false for it as well and would report 0 bytes left over.
DecodedMessage DecodeKind(MessageKind kind, ByteReader& in) {
    std::string error;
    auto message = DecodeBody(kind, in, error);
    if (!message) {
        return {std::nullopt, std::move(error)};
    }
    if (!in.Ok()) {
        return {std::nullopt, "packet shorter than its contents"};
    }
    if (!in.Finished()) {
        return {std::nullopt, fmt::format("{} bytes left over at the end of the packet", in.Remaining())};
    }
    return {std::move(message), {}};
}

}  // namespace
}  // namespace orvo
