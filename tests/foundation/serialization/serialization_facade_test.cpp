#include <gtest/gtest.h>

#include <cmath>

#include "foundation/serialization/gzip.h"
#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_records.h"

namespace orvo::test {
namespace {

using ConfigList = std::vector<std::shared_ptr<IConfigEntity>>;

std::string AsText(const ByteArray& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
ByteArray AsBytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}

const SerializationFacadeJson kCompact(false);

template <typename T>
T ReadJson(std::string_view json) {
    return kCompact.Deserialize<T>(AsBytes(json));
}

template <typename T>
std::string FailureOf(std::string_view json) {
    try {
        ReadJson<T>(json);
    } catch (const SerializationError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(SerializationFacade, WritesTheResolveUserRequestAsDocumented) {
    auto facade = SerializationFacade::Create();
    ByteArray bytes = facade->Serialize(ResolveUserRequest{"X"});
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x1F);
    EXPECT_EQ(bytes[1], 0x8B);
    EXPECT_EQ(
        AsText(Gzip::Decompress(bytes)),
        R"({"$type":"Orvo.Shared.ResolveUserMessaging.ResolveUserRequest, Orvo.Shared","LoginId":"X"})");
    EXPECT_EQ(facade->Deserialize<ResolveUserRequest>(bytes).LoginId, "X");
}

constexpr std::string_view kConfigCache =
    R"({"$type":"System.Collections.Generic.List`1[[Qor.Configs.IConfigEntity, Qor.Configs]], mscorlib",)"
    R"("$values":[{"$type":"SettingsConfig, Orvo.Shared","Id":"settings","MaxSquadSize":5,"MatchLength":90.5},)"
    R"({"$type":"CharacterConfig, Orvo.Shared","Id":"striker","DisplayName":"Kai",)"
    R"("Levels":{"$type":"System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib","$values":[1,2]}}]})";

TEST(SerializationFacade, WritesTheConfigurationCacheAsDocumented) {
    auto facade = SerializationFacade::Create();
    ByteArray bytes = facade->Serialize(DocumentedConfigs());
    EXPECT_EQ(AsText(Gzip::Decompress(bytes)), kConfigCache);

    auto read = facade->Deserialize<ConfigList>(bytes);
    ASSERT_EQ(read.size(), 2u);
    auto settings = std::dynamic_pointer_cast<SettingsConfig>(read[0]);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Id, "settings");
    EXPECT_EQ(settings->MaxSquadSize, 5);
    auto striker = std::dynamic_pointer_cast<CharacterConfig>(read[1]);
    ASSERT_NE(striker, nullptr);
    EXPECT_EQ(striker->Levels, (std::vector<int>{1, 2}));
}

TEST(SerializationFacade, ReadsAListThatTheServerNamedWithItsCoreModule) {
    const std::string server =
        R"({"$type":"System.Collections.Generic.List`1[[Qor.Configs.IConfigEntity, Qor.Configs]], System.Private.CoreLib",)"
        R"("$values":[{"$type":"SettingsConfig, Orvo.Shared","Id":"s"}]})";
    auto read = ReadJson<ConfigList>(server);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetId(), "s");

    const std::string dictionary =
        R"({"$type":"Orvo.Shared.Data.UserData, Orvo.Shared","Currencies":{"$type":)"
        R"("System.Collections.Generic.Dictionary`2[[System.String, System.Private.CoreLib],[System.Int32, )"
        R"(System.Private.CoreLib]], System.Private.CoreLib","Coins":7}})";
    EXPECT_EQ(ReadJson<UserData>(dictionary).Currencies.at("Coins"), 7);

    const std::string otherModule =
        R"({"$type":"System.Collections.Generic.List`1[[Qor.Configs.IConfigEntity, Qor.Configs]], Some.Other.Core",)"
        R"("$values":[]})";
    EXPECT_NE(FailureOf<ConfigList>(otherModule).find("Some.Other.Core"), std::string::npos);
}

TEST(SerializationFacade, ReadsARecordHeldAsAnInterfaceAsItsOwnClass) {
    CommandBatchItem item;
    item.Sequence = 3;
    auto command = std::make_shared<Cmd_Upgrade>();
    command->CharacterId = "striker";
    command->Level = 4;
    item.Command = command;
    auto facade = SerializationFacade::Create();
    auto read = facade->Deserialize<CommandBatchItem>(facade->Serialize(item));
    auto upgrade = std::dynamic_pointer_cast<Cmd_Upgrade>(read.Command);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->CharacterId, "striker");
    EXPECT_EQ(upgrade->Level, 4);
    EXPECT_EQ(read.Sequence, 3);
}

TEST(SerializationFacade, WritesTheRootWithItsRunTimeClass) {
    auto record = std::make_shared<SettingsConfig>();
    record->Id = "a";
    const IConfigEntity& asInterface = *record;
    const std::string json = AsText(kCompact.Serialize(asInterface));
    EXPECT_EQ(json.rfind(R"({"$type":"SettingsConfig, Orvo.Shared","Id":"a",)", 0), 0u) << json;
    auto back = kCompact.Deserialize<std::shared_ptr<IConfigEntity>>(AsBytes(json));
    EXPECT_NE(std::dynamic_pointer_cast<SettingsConfig>(back), nullptr);
}

TEST(SerializationFacade, AnAbsentValueIsNullAndReadsBackAbsent) {
    auto facade = SerializationFacade::Create();
    ByteArray bytes = facade->Serialize(std::shared_ptr<IConfigEntity>());
    EXPECT_EQ(AsText(Gzip::Decompress(bytes)), "null");
    EXPECT_EQ(facade->Deserialize<std::shared_ptr<IConfigEntity>>(bytes), nullptr);
    EXPECT_EQ(ReadJson<std::shared_ptr<IConfigEntity>>(""), nullptr);
    EXPECT_NE(FailureOf<UserData>("").find("empty"), std::string::npos);
    EXPECT_NE(FailureOf<UserData>("null").find("cannot be absent"), std::string::npos);
}

TEST(SerializationFacade, WritesScalarsInTheirWireForms) {
    struct Case {
        float speed;
        double rating;
        std::string speedText;
        std::string ratingText;
    };
    const Case cases[] = {
        {1.0f, 2.0, "1.0", "2.0"},
        {0.1f, 0.1, "0.1", "0.1"},
        {-0.0f, 1e300, "-0.0", "1e+300"},
        {NAN, INFINITY, R"("NaN")", R"("Infinity")"},
        {-INFINITY, 123456789.125, R"("-Infinity")", "123456789.125"},
    };
    for (const Case& c : cases) {
        UserData data;
        data.Speed = c.speed;
        data.Rating = c.rating;
        const std::string json = AsText(kCompact.Serialize(data));
        EXPECT_NE(json.find(R"("Speed":)" + c.speedText + ","), std::string::npos) << json;
        EXPECT_NE(json.find(R"("Rating":)" + c.ratingText + ","), std::string::npos) << json;
        UserData back = ReadJson<UserData>(json);
        if (std::isnan(c.speed)) {
            EXPECT_TRUE(std::isnan(back.Speed));
        } else {
            EXPECT_EQ(back.Speed, c.speed);
        }
        EXPECT_EQ(back.Rating, c.rating);
    }
}

TEST(SerializationFacade, FloatsReadBackExactly) {
    for (float value : {0.3f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, 98.6f}) {
        UserData data;
        data.Speed = value;
        EXPECT_EQ(ReadJson<UserData>(AsText(kCompact.Serialize(data))).Speed, value);
    }
}

TEST(SerializationFacade, WritesEveryMemberIncludingNullsAndDefaults) {
    UserData data;
    data.Currencies = {{"Coins", 10}, {"Gems", 2}};
    data.Best = Rarity::Epic;
    data.Created = DateTime::FromParts(2026, 3, 1, 12, 30, 5, 2'500'000, DateTimeKind::Utc);
    EXPECT_EQ(
        AsText(kCompact.Serialize(data)),
        R"({"$type":"Orvo.Shared.Data.UserData, Orvo.Shared","Name":"guest","Tutorial":false,"Level":1,)"
        R"("Trophies":0,"Rating":0.0,"Speed":0.0,"Best":2,"Currencies":{"$type":)"
        R"("System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Int32, mscorlib]], )"
        R"(mscorlib","Coins":10,"Gems":2},"LastLogin":null,"Created":"2026-03-01T12:30:05.25Z","Pending":)"
        R"({"$type":"System.Collections.Generic.List`1[[Orvo.Shared.CommandBatchMessaging.CommandBatchRequest)"
        R"(+CommandBatchItem, Orvo.Shared]], mscorlib","$values":[]}})");
}

TEST(SerializationFacade, IndentsByTwoBlanksInPlainTextMode) {
    CharacterConfig record;
    record.Id = "k";
    record.Levels = {3};
    EXPECT_EQ(AsText(SerializationFacade::CreatePlainText()->Serialize(record)),
              "{\n"
              "  \"$type\": \"CharacterConfig, Orvo.Shared\",\n"
              "  \"Id\": \"k\",\n"
              "  \"DisplayName\": \"\",\n"
              "  \"Levels\": {\n"
              "    \"$type\": \"System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib\",\n"
              "    \"$values\": [\n"
              "      3\n"
              "    ]\n"
              "  }\n"
              "}");
}

TEST(SerializationFacade, DatesKeepTheirKindAndDropAZeroFraction) {
    struct Case {
        DateTime date;
        std::string text;
    };
    const Case cases[] = {
        {DateTime::FromParts(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), "2026-01-02T03:04:05Z"},
        {DateTime::FromParts(1999, 12, 31, 23, 59, 59, 9'999'999, DateTimeKind::Unspecified),
         "1999-12-31T23:59:59.9999999"},
        {DateTime::FromParts(2024, 2, 29, 0, 0, 0, 1'000, DateTimeKind::Local, -330),
         "2024-02-29T00:00:00.0001-05:30"},
        {DateTime::FromParts(1, 1, 1, 0, 0, 0), "0001-01-01T00:00:00"},
        {DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9'999'999, DateTimeKind::Utc),
         "9999-12-31T23:59:59.9999999Z"},
        {DateTime::FromParts(2026, 6, 7, 8, 9, 10, 500, DateTimeKind::Utc), "2026-06-07T08:09:10.00005Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToIso8601(), c.text);
        EXPECT_EQ(DateTime::ParseIso8601(c.text), c.date) << c.text;
        UserData data;
        data.LastLogin = c.date;
        EXPECT_EQ(ReadJson<UserData>(AsText(kCompact.Serialize(data))).LastLogin, c.date);
    }
    for (const char* bad : {"2026-02-30T00:00:00", "2026-01-01 00:00:00", "2026-01-01T24:00:00",
                            "2026-01-01T00:00:00.", "2026-01-01T00:00:00+5:00", "2026-01-01T00:00:00Zjunk"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}

TEST(SerializationFacade, KeepsConstructorValuesAndSkipsUnknownMembers) {
    UserData data =
        ReadJson<UserData>(R"({"$type":"Orvo.Shared.Data.UserData, Orvo.Shared","Extra":[1,{"a":2}],)"
                           R"("Trophies":12})");
    EXPECT_EQ(data.Name, "guest");
    EXPECT_EQ(data.Level, 1);
    EXPECT_EQ(data.Trophies, 12);
}

TEST(SerializationFacade, ATypeMemberThatIsNotFirstIsNotReadAsTyped) {
    // Read as the declared class: the misplaced member is an unknown one.
    auto record =
        ReadJson<std::shared_ptr<ConfigEntityBase>>(R"({"Id":"a","$type":"SettingsConfig, Orvo.Shared"})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<SettingsConfig>(record), nullptr);
    EXPECT_EQ(record->Id, "a");
    // Without a leading type an interface cannot be built.
    EXPECT_NE(FailureOf<std::shared_ptr<IConfigEntity>>(R"({"Id":"a","$type":"SettingsConfig, Orvo.Shared"})")
                  .find("abstract"),
              std::string::npos);
}

TEST(SerializationFacade, RefusesMalformedAndUnexpectedInput) {
    struct Case {
        std::string json;
        std::string expected;  // a part of the message
    };
    const Case cases[] = {
        {R"({"$type":"Nowhere.Thing, Orvo.Shared"})",
         "'Nowhere.Thing, Orvo.Shared', which is not a known type"},
        {R"({"$type":"Orvo.Shared.Data.LocalOnly, Orvo.Shared"})", "not a known type"},
        {R"({"$type":"SettingsConfig, Orvo.Shared"})",
         "'SettingsConfig, Orvo.Shared' is not a Orvo.Shared.Data.UserData"},
        {R"({"Trophies":"many"})", "a whole number, found text (at $.Trophies)"},
        {R"({"Level":300})", "out of range (at $.Level)"},
        {R"({"Level":-1})", "out of range"},
        {R"({"Trophies":1.5})", "a whole number, found a number"},
        {R"({"Speed":"fast"})", "is not a number"},
        {R"({"Name":5})", "text, found a whole number (at $.Name)"},
        {R"({"Best":"Legendary"})", "not a value of"},
        {R"({"Created":"yesterday"})", "not an ISO 8601 date (at $.Created)"},
        {R"({"Currencies":[1]})", "found an array (at $.Currencies)"},
        {R"({"Pending":{"$values":[]}})", "without $type"},
        {R"({"Pending":[{"Command":{"$type":"SettingsConfig, Orvo.Shared"}}]})",
         "is not a Orvo.Shared.Commands.IModelCommand, Orvo.Shared (at $.Pending[0].Command)"},
        {R"({"Pending":[{"Command":{"$type":7}}]})", "$type must be text"},
        {R"({"Name":"a")", "not valid JSON"},
        {R"({"Name":"a",})", "not valid JSON"},
        {"[1,2", "not valid JSON"},
        {R"({"Name":"\ud800"})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(FailureOf<UserData>(c.json).find(c.expected), std::string::npos)
            << c.json << " gave: " << FailureOf<UserData>(c.json);
    }
}

TEST(SerializationFacade, EnumerationsReadBackEveryValueTheirSizeHolds) {
    // An unsigned byte above 127 and a signed byte below zero both come back as written.
    const Placement cases[] = {{Lane::Wide, Tilt::Down}, {Lane::Edge, Tilt::Up}, {Lane::Left, Tilt::Level}};
    for (const Placement& placement : cases) {
        ByteArray bytes = kCompact.Serialize(placement);
        Placement read = kCompact.Deserialize<Placement>(bytes);
        EXPECT_EQ(read.Side, placement.Side) << AsText(bytes);
        EXPECT_EQ(read.Lean, placement.Lean) << AsText(bytes);
    }
    EXPECT_EQ(AsText(kCompact.Serialize(Placement{Lane::Wide, Tilt::Down})),
              R"({"$type":"Orvo.Shared.Data.Placement, Orvo.Shared","Side":200,"Lean":-128})");
    // What no byte holds is refused.
    for (std::string_view json : {R"({"Side":256})", R"({"Lean":-129})", R"({"Side":-129})"}) {
        EXPECT_NE(FailureOf<Placement>(json).find("out of range"), std::string::npos) << json;
    }
}

TEST(SerializationFacade, RefusesWhatFollowsTheValueAndHonoursByteOrderMarks) {
    EXPECT_NE(FailureOf<UserData>(R"({"Trophies":3} trailing)").find("not valid JSON"), std::string::npos);
    EXPECT_NE(FailureOf<UserData>(std::string("{\"Trophies\":3}\0{}", 17)).find("a NUL byte at offset 14"),
              std::string::npos);
    EXPECT_NE(FailureOf<UserData>(R"({"$type":"Orvo.Shared.Data.UserData, Orvo.Shared","Trophies":3,"$type":"x"})")
                  .find("a second $type member"),
              std::string::npos);
    EXPECT_EQ(ReadJson<UserData>("\xEF\xBB\xBF{\"Trophies\":4}").Trophies, 4);
    const std::string utf16 = std::string("\xFF\xFE{\0\"\0N\0a\0m\0e\0\"\0:\0\"\0\xE9\0\"\0}\0", 26);
    EXPECT_EQ(ReadJson<UserData>(utf16).Name, "\xC3\xA9");
}

TEST(SerializationFacade, ListsAndMapsReplaceTheirDefaultsAndAcceptPlainArrays) {
    CharacterConfig read = ReadJson<CharacterConfig>(R"({"Levels":[7,8]})");
    EXPECT_EQ(read.Levels, (std::vector<int>{7, 8}));
    EXPECT_TRUE(ReadJson<CharacterConfig>(R"({"Levels":null})").Levels.empty());
}

TEST(SerializationFacade, EscapesTextAsJsonRequires) {
    ResolveUserRequest request{std::string("a\"b\\c\n\x01\xE2\x80\xA8\xC3\xA9\xFF", 13)};
    const std::string json = AsText(kCompact.Serialize(request));
    EXPECT_NE(json.find(R"("a\"b\\c\n\u0001\u2028)"
                        "\xC3\xA9\xEF\xBF\xBD\""),
              std::string::npos)
        << json;
    EXPECT_EQ(ReadJson<ResolveUserRequest>(json).LoginId, "a\"b\\c\n\x01\xE2\x80\xA8\xC3\xA9\xEF\xBF\xBD");
}

TEST(SerializationFacade, EscapesAtEitherEndOfPlainText) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain text only", R"("plain text only")"},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"\tx", R"("\tx")"},
        {"x\xC2\x85", R"("x\u0085")"},
        {"\xE2\x80\xA9", R"("\u2029")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        const std::string json = AsText(kCompact.Serialize(ResolveUserRequest{c.text}));
        EXPECT_NE(json.find(c.written), std::string::npos) << json;
        EXPECT_EQ(ReadJson<ResolveUserRequest>(json).LoginId, c.text);
    }
}

TEST(SerializationFacade, RefusesToWriteACycleOrAnUnnamedRecord) {
    auto first = std::make_shared<Link>();
    first->Next = std::make_shared<Link>();
    first->Next->Next = first;
    try {
        kCompact.Serialize(*first);
        ADD_FAILURE() << "a cycle was written";
    } catch (const SerializationError& error) {
        EXPECT_NE(std::string(error.what()).find("cycle"), std::string::npos);
    }
    first->Next->Next = nullptr;  // break it so that the records are freed
    EXPECT_THROW(kCompact.Serialize(LocalOnly{}), SerializationError);
}

TEST(SerializationFacade, TheCompressionLayerRefusesWhatIsNotGzip) {
    auto facade = SerializationFacade::Create();
    ByteArray good = facade->Serialize(ResolveUserRequest{"someone"});
    ByteArray truncated(good.begin(), good.end() - 6);
    ByteArray damaged = good;
    damaged[good.size() / 2] ^= 0x5A;
    ByteArray trailing = good;
    trailing.push_back('x');
    trailing.push_back('y');
    struct Case {
        ByteArray bytes;
        std::string expected;
    };
    const Case cases[] = {
        {AsBytes(R"({"LoginId":"x"})"), "not gzip data"},
        {{}, "not gzip data"},
        {truncated, "truncated"},
        {damaged, "damaged"},
        {trailing, "after its end"},
    };
    for (const Case& c : cases) {
        try {
            facade->Deserialize<ResolveUserRequest>(c.bytes);
            ADD_FAILURE() << "read without failure: " << c.expected;
        } catch (const SerializationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    ByteArray twoMembers = Gzip::Compress(AsBytes(R"({"LoginId":)"));
    ByteArray second = Gzip::Compress(AsBytes(R"("joined"})"));
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    EXPECT_EQ(facade->Deserialize<ResolveUserRequest>(twoMembers).LoginId, "joined");
}

TEST(SerializationFacade, EitherCompressionEffortReadsBack) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += R"({"Id":"item-)" + std::to_string(i % 37) + R"(","Count":)" + std::to_string(i) + "}";
    }
    const ByteArray standard = Gzip::Compress(AsBytes(text));
    const ByteArray fast = Gzip::Compress(AsBytes(text), Gzip::Effort::Fast);
    EXPECT_EQ(AsText(Gzip::Decompress(fast)), text);
    EXPECT_EQ(AsText(Gzip::Decompress(standard)), text);
    EXPECT_LT(fast.size(), text.size() / 4);  // still compressed
    EXPECT_EQ(AsText(Gzip::Decompress(Gzip::Compress(ByteArray{}, Gzip::Effort::Fast))), "");
}

}  // namespace
}  // namespace orvo::test

#include "foundation/serialization/metagame_server_compatible_serialization_binder.h"

namespace orvo::test {
namespace {

TEST(MetagameServerCompatibleSerializationBinder, MapsOnlyTheServersCoreModule) {
    using Binder = MetagameServerCompatibleSerializationBinder;
    struct Case {
        std::string written;
        std::string read;
    };
    const Case cases[] = {
        {"System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib]], System.Private.CoreLib",
         "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib"},
        {"Orvo.Shared.Data.Box`1[[System.Int32, System.Private.CoreLib]], Orvo.Shared",
         "Orvo.Shared.Data.Box`1[[System.Int32, System.Private.CoreLib]], Orvo.Shared"},
        {"SettingsConfig, Orvo.Shared", "SettingsConfig, Orvo.Shared"},
        {"System.String,System.Private.CoreLib", "System.String, mscorlib"},
    };
    for (const Case& c : cases) {
        const WireName name = WireName::Parse(c.written);
        EXPECT_EQ(Binder::Map(name.module, name.fullName).ToString(), c.read) << c.written;
    }
    EXPECT_EQ(Binder::BindToType("Orvo.Shared", "SettingsConfig"), &TypeInfoOf<SettingsConfig>());
    EXPECT_EQ(Binder::BindToType("Orvo.Shared", "Nothing"), nullptr);
    EXPECT_EQ(WireTypes::NameOf(TypeInfoOf<std::optional<DateTime>>()).ToString(),
              "System.Nullable`1[[System.DateTime, mscorlib]], mscorlib");
}

}  // namespace
}  // namespace orvo::test
