/*
 * Checks the encoding of network messages, the zero-packing beneath some of them and the byte
 * reader. Sample messages must survive encoding and decoding, and must be refused when cut short
 * or extended. Hand-built packets, each breaking one rule, must be refused with the matching
 * reason. Input and snapshot packets carry a plain kind byte followed by a zero-packed body, so
 * their test bytes go through the packer, except where the packing itself is at fault.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "engine/net/byte_stream.h"
#include "engine/net/messages.h"

namespace orvo {
namespace {

std::vector<Message> Samples() {
    SnapshotMessage snapshot;
    snapshot.tick = 77;
    snapshot.objects.push_back({3, NetworkPrefabRef::FromKey("Ball"), 2, {{1, 2, 3}, {}}});
    snapshot.playerObjects = {{1, 3}, {2, 0}};
    SnapshotMessage changes;
    changes.tick = 80;
    changes.baseline = 77;
    // Only the changes since tick 77: the first behaviour has three words, and mask 0b010 says
    // that just the middle one changed, to 9. One value is stored per set bit.
    changes.objects.push_back({3, {}, 2, {{9}, {}}, true, {3, 0}, {{0b010}, {}}});
    return {changes,
            JoinMessage{kNetProtocolVersion, {'u', 's', 'e', 'r'}},
            WelcomeMessage{2, 60, 1234},
            InputMessage{76, {{80, {1, 2, 3, 4}}, {81, {}}}},
            snapshot,
            RpcMessage{3, 0, "RPC_ReadyForTeamSpawn"},
            PingMessage{1.5},
            PongMessage{2.5}};
}

TEST(NetMessages, RoundTripEveryKind) {
    for (const Message& message : Samples()) {
        auto bytes = EncodeMessage(message);
        DecodedMessage decoded = DecodeMessage(bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_EQ(decoded.message->index(), message.index());
        // Compares the encoded bytes again, so the message types need no equality operator.
        EXPECT_EQ(EncodeMessage(*decoded.message), bytes);
    }
}

TEST(NetMessages, RefusesEveryTruncationAndAnyTrailingByte) {
    for (const Message& message : Samples()) {
        auto bytes = EncodeMessage(message);
        // Tries every shorter length, from no bytes at all to one byte missing.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(DecodeMessage(std::span(bytes.data(), length)).message)
                << "kind " << message.index() << " cut at " << length;
        }
        bool packed =
            std::holds_alternative<InputMessage>(message) || std::holds_alternative<SnapshotMessage>(message);
        if (packed) {
            // A packed body is a series of groups: a count of zeros, a count of literals, then the
            // literals. A lone extra byte would be a broken group, so a whole one is added: no
            // zeros, one literal, 7.
            bytes.insert(bytes.end(), {0, 1, 7});  // one more literal byte once unpacked
        } else {
            bytes.push_back(0);
        }
        DecodedMessage decoded = DecodeMessage(bytes);
        EXPECT_FALSE(decoded.message);
        EXPECT_NE(decoded.error.find("left over"), std::string::npos) << decoded.error;
    }
}

TEST(NetMessages, RefusesOutOfRangeContentsWithAReason) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Packs everything after the kind byte, which stays readable without unpacking.
    auto packed = [](ByteWriter body) {
        std::vector<std::uint8_t> bytes = body.Take();
        std::vector<std::uint8_t> out = PackZeros(std::span(bytes).subspan(1));
        out.insert(out.begin(), bytes[0]);
        return out;
    };
    std::vector<std::uint8_t> bomb = {4};
    // Each pair unpacks to 255 zeros: 5000 * 255 = 1275000, over the limit of 1048576, from a
    // packet of about 10 KB.
    for (int i = 0; i < 5000; ++i)
        bomb.insert(bomb.end(), {255, 0});  // 1.2 MiB of zeros
    ByteWriter hugeSnapshot;
    hugeSnapshot.Write<std::uint8_t>(4);
    hugeSnapshot.Write<std::int32_t>(1);
    hugeSnapshot.Write<std::int32_t>(0);
    hugeSnapshot.Write<std::uint16_t>(60000);  // object count far beyond what follows
    // Builds a change of object 5 at tick 10 that is valid except for what the caller passes.
    // Baseline 0 means none, 12 lies after the tick, and mask 0b1001 names a fourth word where
    // there are three.
    auto deltaSnapshot = [](std::int32_t baseline, std::uint32_t mask) {
        ByteWriter body;
        body.Write<std::uint8_t>(4);
        body.Write<std::int32_t>(10);
        body.Write<std::int32_t>(baseline);
        body.Write<std::uint16_t>(1);
        body.Write<std::uint32_t>(5);  // object id
        body.Write<std::uint8_t>(1);   // changes
        body.Write<std::int32_t>(0);   // input authority
        body.Write<std::uint8_t>(1);   // one behaviour
        body.Write<std::uint16_t>(3);  // of three words
        body.Write<std::uint32_t>(mask);
        // One value for each set bit, so the body has the right length and only the mask can be at
        // fault.
        for (int i = 0; i < std::popcount(mask); ++i)
            body.Write<std::uint32_t>(7);
        body.Write<std::uint8_t>(0);  // no players
        return body;
    };
    ByteWriter manyInputs;
    manyInputs.Write<std::uint8_t>(3);
    manyInputs.Write<std::int32_t>(1);
    // No inputs follow, so the count itself must be refused before any is read.
    manyInputs.Write<std::uint8_t>(200);
    ByteWriter longToken;
    longToken.Write<std::uint8_t>(1);
    longToken.Write<std::uint16_t>(1);
    longToken.WriteBlock(std::vector<std::uint8_t>(300, 'x'));
    ByteWriter badWelcome;
    badWelcome.Write<std::uint8_t>(2);
    // Differs from the packets of welcomeAt only in this first field, which is 1 there.
    badWelcome.Write<std::int32_t>(0);
    badWelcome.Write<std::uint16_t>(60);
    badWelcome.Write<std::int32_t>(0);
    // Each kind unpacks within what its largest real packet needs: an input far less than a snapshot.
    std::vector<std::uint8_t> inputBomb = {3};
    // 40 * 255 = 10200 bytes, over the 8245 allowed for an input though far below a snapshot's
    // limit.
    for (int i = 0; i < 40; ++i)
        inputBomb.insert(inputBomb.end(), {255, 0});  // 10 KiB of zeros
    auto welcomeAt = [](std::int32_t tick) {
        ByteWriter body;
        body.Write<std::uint8_t>(2);
        body.Write<std::int32_t>(1);
        body.Write<std::uint16_t>(60);
        body.Write<std::int32_t>(tick);
        return body.Take();
    };
    // No objects and no players, so the tick is the only thing that can be refused.
    auto snapshotAt = [&](std::int32_t tick) {
        ByteWriter body;
        body.Write<std::uint8_t>(4);
        body.Write<std::int32_t>(tick);
        body.Write<std::int32_t>(0);
        body.Write<std::uint16_t>(0);
        body.Write<std::uint8_t>(0);
        return packed(std::move(body));
    };
    auto inputAt = [&](std::int32_t acked, std::int32_t tick) {
        ByteWriter body;
        body.Write<std::uint8_t>(3);
        body.Write<std::int32_t>(acked);
        body.Write<std::uint8_t>(1);
        body.Write<std::int32_t>(tick);
        body.WriteBlock(std::vector<std::uint8_t>{1});
        return packed(std::move(body));
    };
    ByteWriter twice;
    twice.Write<std::uint8_t>(4);
    twice.Write<std::int32_t>(3);
    twice.Write<std::int32_t>(0);
    twice.Write<std::uint16_t>(2);
    for (int i = 0; i < 2; ++i) {
        twice.Write<std::uint32_t>(5);  // the same id
        // Marks a full object, not a change: 16 bytes follow that a change leaves out.
        twice.Write<std::uint8_t>(0);
        twice.WriteBytes(std::vector<std::uint8_t>(16, 1));
        twice.Write<std::int32_t>(0);
        twice.Write<std::uint8_t>(0);
    }
    twice.Write<std::uint8_t>(0);
    constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kSmall = std::numeric_limits<std::int32_t>::min();
    // Each text is only a part of the expected error. In the last malformed packet, {3, 0, 9, 1},
    // the group promises nine literals and holds one.
    std::vector<Case> cases = {
        {{}, "empty"},
        {{0}, "unknown packet kind"},
        {{99, 1, 2}, "unknown packet kind"},
        {packed(std::move(hugeSnapshot)), "more than 4096"},
        {packed(std::move(manyInputs)), "more than 8 inputs"},
        {bomb, "over 1048576 bytes"},
        {inputBomb, "over 8245 bytes"},
        {{3, 0, 0, 0, 1, 1}, "malformed zero-packing"},  // an empty group: the packer writes none
        {welcomeAt(kBig), "welcome at tick 2147483647"},
        {welcomeAt(-1), "outside 0 to"},
        {snapshotAt(kBig), "snapshot of tick"},
        {snapshotAt(kSmall), "snapshot of tick"},
        {inputAt(kBig, 5), "acknowledging tick"},
        {inputAt(0, kSmall), "input for tick"},
        {inputAt(0, (1 << 30) + 1), "input for tick"},
        {packed(std::move(twice)), "lists object 5 twice"},
        {packed(deltaSnapshot(0, 1)), "without a baseline"},
        {packed(deltaSnapshot(12, 1)), "baseline not before"},
        {packed(deltaSnapshot(9, 0b1001)), "does not have"},
        {{3, 0, 9, 1}, "malformed zero-packing"},
        {longToken.Take(), "longer than 256"},
        {badWelcome.Take(), "out of range"},
    };
    for (const Case& c : cases) {
        DecodedMessage decoded = DecodeMessage(c.bytes);
        EXPECT_FALSE(decoded.message);
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

TEST(NetZeroPacking, RoundTripsAndShrinksMostlyZeroBytes) {
    // The runs of 600 do not fit a one-byte count and must be split, as in 255 + 255 + 90. The
    // short samples put zeros at the start, the end and in between.
    std::vector<std::vector<std::uint8_t>> samples = {{},
                                                      {0},
                                                      {1},
                                                      {0, 1, 0},
                                                      {1, 0, 1},
                                                      std::vector<std::uint8_t>(600, 0),
                                                      std::vector<std::uint8_t>(600, 9)};
    std::vector<std::uint8_t> input(324, 0);
    input[0] = 6;
    input[8] = 0x3f;
    input[300] = 1;
    samples.push_back(input);
    for (const auto& sample : samples) {
        auto back = UnpackZeros(PackZeros(sample), 4096);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, sample);
    }
    // Three non-zero bytes among 324 need five groups, as the 291 zeros before the last one take
    // two: 13 bytes in all.
    EXPECT_LT(PackZeros(input).size(), 16u);
    EXPECT_FALSE(UnpackZeros(std::vector<std::uint8_t>{0, 5, 1}, 4096));  // literals run past the end
    EXPECT_FALSE(UnpackZeros(std::vector<std::uint8_t>{200, 0}, 100));    // over the limit
}

TEST(NetByteReader, NeverReadsPastTheEnd) {
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader reader(bytes);
    // The low byte comes first, so 1, 2 reads as 0x0201.
    EXPECT_EQ(reader.Read<std::uint16_t>(), 0x0201);
    // Four bytes are asked for and one is left: the read gives 0 and marks the reader as failed.
    EXPECT_EQ(reader.Read<std::uint32_t>(), 0u);
    EXPECT_FALSE(reader.Ok());
    // The failure lasts: one byte is still unread, yet nothing more is handed out.
    EXPECT_TRUE(reader.ReadBytes(1).empty());
}

}  // namespace
}  // namespace orvo
