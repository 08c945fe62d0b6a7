// Hostile payloads: what the reader refuses, how it refuses it, and what it must keep reading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/serialization/gzip.h"
#include "foundation/serialization/json_codec.h"
#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_records.h"

namespace orvo::test {
namespace {

ByteArray AsBytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}

const SerializationFacadeJson kCompact(false);

/// The SerializationError of reading `json` as a T; any other exception fails the test.
template <typename T>
std::string FailureOf(std::string_view json) {
    try {
        kCompact.Deserialize<T>(AsBytes(json));
    } catch (const SerializationError& error) {
        return error.what();
    }
    return "no failure";
}

/// `count` copies of `open`, then `count` copies of `close`: nesting that no record needs.
std::string Nested(std::size_t count, std::string_view open, std::string_view close) {
    std::string text;
    text.reserve(count * (open.size() + close.size()));
    for (std::size_t i = 0; i < count; ++i)
        text += open;
    for (std::size_t i = 0; i < count; ++i)
        text += close;
    return text;
}

TEST(PayloadBounds, NestingIsRefusedWhileParsingEvenWhereNoMemberReadsIt) {
    for (const std::string& deep : {Nested(100'000, "[", "]"), Nested(100'000, R"({"a":)", "}"),
                                    Nested(JsonCodec::kMaxDepth + 2, "[", "]")}) {
        const std::string json = R"({"Unknown":)" + deep + "}";
        EXPECT_NE(FailureOf<UserData>(json).find("nested more than"), std::string::npos) << json.size();
    }
}

TEST(PayloadBounds, TheDeepestRecordTheWriterWritesReadsBack) {
    // Each link is one level: a chain one link longer than the writer takes is refused, and the longest
    // chain it takes reads back whole.
    auto head = std::make_shared<Link>();
    Link* tail = head.get();
    for (int i = 0; i < JsonCodec::kMaxDepth; ++i) {
        tail->Next = std::make_shared<Link>();
        tail = tail->Next.get();
    }
    EXPECT_THROW(kCompact.Serialize(*head), SerializationError);
    head = head->Next;
    const Link back = kCompact.Deserialize<Link>(kCompact.Serialize(*head));
    int links = 1;
    for (const Link* link = &back; link->Next; link = link->Next.get())
        ++links;
    EXPECT_EQ(links, JsonCodec::kMaxDepth);
}

TEST(PayloadBounds, ARecordTheReaderTakesTheWriterWritesBackCountingListsAlike) {
    // Each step is a member and a list element: two levels to the reader, and so to the writer. The deepest
    // chain the reader takes, written as plain arrays and ending in an empty list, the writer writes too;
    // one step more the reader refuses.
    const auto chain = [](int steps) {
        std::string json;
        for (int i = 0; i < steps; ++i)
            json += R"({"Children":[)";
        json += R"({"Children":[]})";
        for (int i = 0; i < steps; ++i)
            json += "]}";
        return json;
    };
    const int steps = JsonCodec::kMaxDepth / 2 - 1;
    const Branch read = kCompact.Deserialize<Branch>(AsBytes(chain(steps)));
    int depth = 0;
    for (const Branch* at = &read; !at->Children.empty(); at = at->Children.front().get())
        ++depth;
    EXPECT_EQ(depth, steps);
    EXPECT_NO_THROW(kCompact.Serialize(read)) << "the writer refuses a record the reader took";
    EXPECT_NE(FailureOf<Branch>(chain(steps + 1)).find("nested more than"), std::string::npos);
}

TEST(PayloadBounds, SizeAndValueCountAreRefusedWhileParsing) {
    // Values beyond the budget, in a member no record has: refused, not built.
    std::string many = R"({"Unknown":[)";
    many.reserve(JsonCodec::kMaxPayloadValues * 2 + 32);
    for (std::size_t i = 0; i <= JsonCodec::kMaxPayloadValues; ++i)
        many += "0,";
    many += "0]}";
    EXPECT_NE(FailureOf<UserData>(many).find("more than"), std::string::npos);

    std::string large = R"({"Name":")";
    large.append(JsonCodec::kMaxPayloadBytes, 'x');
    large += R"("})";
    EXPECT_NE(FailureOf<UserData>(large).find("larger than the limit"), std::string::npos);
}

TEST(PayloadBounds, TheInflateCapRefusesABombAndAdmitsARealPayload) {
    const ByteArray bomb = Gzip::Compress(ByteArray(Gzip::kMaxInflatedBytes + 1, ' '));
    EXPECT_LT(bomb.size(), std::size_t{1} << 20);
    try {
        SerializationFacade::Create()->Deserialize<UserData>(bomb);
        ADD_FAILURE() << "a bomb was inflated";
    } catch (const SerializationError& error) {
        EXPECT_NE(std::string(error.what()).find("beyond the limit"), std::string::npos) << error.what();
    }
    EXPECT_LE(Gzip::kMaxInflatedBytes, JsonCodec::kMaxPayloadBytes);  // what inflates can also be parsed

    // A save of about a megabyte, the size of the largest real payloads, reads back whole.
    UserData save;
    for (int i = 0; i < 8'000; ++i) {
        auto command = std::make_shared<Cmd_Upgrade>();
        command->CharacterId = "character_" + std::to_string(i);
        save.Pending.push_back({i, command});
    }
    auto facade = SerializationFacade::Create();
    EXPECT_EQ(facade->Deserialize<UserData>(facade->Serialize(save)).Pending.size(), 8'000u);
}

TEST(PayloadBounds, NumbersOutsideTheirTypeAreRefusedOnEveryPath) {
    struct Case {
        std::string json;
        std::string refusal;  // empty: read, and the record written again equals `reads`
        std::string reads;
    };
    const Case cases[] = {
        {R"({"Delta":-9223372036854775808})", "", R"("Delta":-9223372036854775808)"},
        {R"({"Delta":-9223372036854775809})", "out of range", ""},
        {R"({"Delta":9223372036854775808})", "out of range", ""},
        {R"({"Delta":-9.223372036854775809e18})", "out of range", ""},
        {R"({"Delta":9223372036854775807.0})", "", R"("Delta":9223372036854775807)"},
        {R"({"Delta":9007199254740993.0})", "", R"("Delta":9007199254740993)"},
        {R"({"Delta":4503599627370495.5})", "a whole number", ""},
        {R"({"Delta":0.99999999999999999999})", "a whole number", ""},
        {R"({"Delta":1e400})", "overflow", ""},
        {R"({"Total":18446744073709551615})", "", R"("Total":18446744073709551615)"},
        {R"({"Total":1.8446744073709551615e19})", "", R"("Total":18446744073709551615)"},
        {R"({"Total":18446744073709551616})", "out of range", ""},
        {R"({"Total":-1})", "out of range", ""},
        {R"({"Ratio":-1e400})", "overflow", ""},
        {R"({"Ratio":-0.0})", "", R"("Ratio":-0.0)"},
        {R"({"Ratio":1e308})", "", R"("Ratio":1e+308)"},
        {R"({"Scale":1e39})", "out of range for a float", ""},
        {R"({"Scale":-3.5e38})", "out of range for a float", ""},
        {R"({"Scale":3.4028235e38})", "", R"("Scale":3.4028235e+38)"},
    };
    for (const Case& c : cases) {
        if (!c.refusal.empty()) {
            EXPECT_NE(FailureOf<Counters>(c.json).find(c.refusal), std::string::npos)
                << c.json << " gave: " << FailureOf<Counters>(c.json);
            continue;
        }
        try {
            const ByteArray again = kCompact.Serialize(kCompact.Deserialize<Counters>(AsBytes(c.json)));
            EXPECT_NE(std::string(again.begin(), again.end()).find(c.reads), std::string::npos)
                << c.json << " wrote " << std::string(again.begin(), again.end());
        } catch (const SerializationError& error) {
            ADD_FAILURE() << c.json << " refused: " << error.what();
        }
    }
}

TEST(PayloadBounds, AnErrorQuotesOnlyALineOfThePayload) {
    const std::string flood = R"(line\nforged: )" + std::string(100'000, 'x');
    for (const std::string& json :
         {R"({"Best":")" + flood + R"("})", R"({"Created":")" + flood + R"("})", R"({"Speed":")" + flood + R"("})",
          R"({"Currencies":{")" + flood + R"(":"many"}})", R"({"$type":")" + flood + R"("})",
          R"({"Name":")" + flood + "\x01\"}"}) {
        const std::string message = FailureOf<UserData>(json);
        EXPECT_LT(message.size(), 600u) << message.substr(0, 200);
        EXPECT_EQ(message.find('\n'), std::string::npos) << message.substr(0, 200);
        EXPECT_NE(message.find("bytes)"), std::string::npos) << message.substr(0, 200);
    }
}

TEST(PayloadBounds, DictionaryKeysThatLookLikeMarkersRoundTrip) {
    UserData data;
    data.Currencies = {{"$type", 1}, {"$values", 2}, {"Coins", 3}, {"$id", 4}};
    for (const auto& facade : {SerializationFacade::Create(), SerializationFacade::CreatePlainText()}) {
        const UserData back = facade->Deserialize<UserData>(facade->Serialize(data));
        EXPECT_EQ(back.Currencies, data.Currencies);
    }
    // A record's member written twice keeps the last value, as before.
    EXPECT_EQ(kCompact.Deserialize<UserData>(AsBytes(R"({"Trophies":1,"Trophies":2})")).Trophies, 2);
}

}  // namespace
}  // namespace orvo::test
