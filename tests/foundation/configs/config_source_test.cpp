/*
 * Checks that a source built from a list of records finds them by exact id and by class, lists
 * them by base class, and refuses bad input when it is constructed. Small record types form a
 * two-level hierarchy, and Make wraps each as a shared IConfigEntity. The tests pass such lists to
 * ConfigSource_FromEntities, then ask for records through Get and GetAll. The last test takes the
 * longer path, from JSON text through the serializer into the same constructor.
 */
#include <gtest/gtest.h>

#include "foundation/configs/config_source.h"
#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_types.h"

namespace orvo {
namespace {

// Middle layer of the hierarchy: it gives the two challenge classes a common base for lookups by
// base class to match. ShopConfig derives straight from ConfigEntityBase, so it serves as the
// record such lookups must leave out.
struct ChallengeConfigBase : ConfigEntityBase {
    int Target = 0;
    ORVO_STRUCT_DERIVED(ChallengeConfigBase, ConfigEntityBase)
};
struct DailyChallengeConfig : ChallengeConfigBase {
    ORVO_STRUCT_DERIVED(DailyChallengeConfig, ChallengeConfigBase)
};
struct SeasonChallengeConfig : ChallengeConfigBase {
    ORVO_STRUCT_DERIVED(SeasonChallengeConfig, ChallengeConfigBase)
};
struct ShopConfig : ConfigEntityBase {
    ORVO_STRUCT_DERIVED(ShopConfig, ConfigEntityBase)
};

}  // namespace

ORVO_REGISTER(ChallengeConfigBase) {
    type.Field("Target", &ChallengeConfigBase::Target);
}
ORVO_REGISTER(DailyChallengeConfig) {}
ORVO_REGISTER(SeasonChallengeConfig) {}
ORVO_REGISTER(ShopConfig) {}
// Only the two classes named in the cached JSON below get a wire name; SeasonChallengeConfig
// records are made in memory only.
ORVO_WIRE_TYPE(DailyChallengeConfig, "DailyChallengeConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopConfig, "ShopConfig", "Orvo.Shared")

namespace {

// T needs a writable Id and a conversion to IConfigEntity. Returning the base pointer lets records
// of different classes share one braced list.
template <typename T>
std::shared_ptr<IConfigEntity> Make(std::string id) {
    auto record = std::make_shared<T>();
    record->Id = std::move(id);
    return record;
}

TEST(ConfigSource, FindsRecordsByExactIdAndClass) {
    // "shop" and "Shop" differ only in case, so accepting both shows that the duplicate check is
    // case-sensitive too.
    ConfigSource_FromEntities source(
        {Make<ShopConfig>("shop"), Make<ShopConfig>("Shop"), Make<DailyChallengeConfig>("daily")});
    EXPECT_EQ(source.Get<ShopConfig>("shop")->Id, "shop");
    EXPECT_EQ(source.Get<ShopConfig>("Shop")->Id, "Shop");
    EXPECT_NE(source.Get<ShopConfig>("shop"), source.Get<ShopConfig>("Shop"));
    EXPECT_EQ(source.Get<ChallengeConfigBase>("daily")->Id, "daily");
    EXPECT_EQ(source.Get<IConfigEntity>("daily")->GetId(), "daily");
}

TEST(ConfigSource, GetFailsForAMissingIdOrAnotherClass) {
    ConfigSource_FromEntities source({Make<ShopConfig>("shop")});
    try {
        // Get has to throw here; reaching ADD_FAILURE means that it returned. The id in the
        // message keeps the caller's spelling, 'SHOP'.
        source.Get<ShopConfig>("SHOP");
        ADD_FAILURE();
    } catch (const ConfigKeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "No configuration record has the id 'SHOP'.");
    }
    try {
        // The id exists but the class does not fit, which is a different error from a missing id,
        // and its message names both classes.
        source.Get<DailyChallengeConfig>("shop");
        ADD_FAILURE();
    } catch (const ConfigCastError& error) {
        EXPECT_STREQ(error.what(),
                     "The configuration record 'shop' is a ShopConfig, not a DailyChallengeConfig.");
    }
}

TEST(ConfigSource, GetAllOfABaseListsEveryDerivedRecordInOrder) {
    ConfigSource_FromEntities source({Make<SeasonChallengeConfig>("s1"), Make<ShopConfig>("shop"),
                                      Make<DailyChallengeConfig>("d1"), Make<SeasonChallengeConfig>("s2")});
    std::vector<std::string> ids;
    for (const auto& challenge : source.GetAll<ChallengeConfigBase>()) {
        ids.push_back(challenge->Id);
    }
    // The shop record between s1 and d1 drops out, while the others keep the order of the input
    // list.
    EXPECT_EQ(ids, (std::vector<std::string>{"s1", "d1", "s2"}));
    EXPECT_EQ(source.GetAll<DailyChallengeConfig>().size(), 1u);
    EXPECT_EQ(source.GetAll<IConfigEntity>().size(), 4u);
}

TEST(ConfigSource, AnEmptySourceFailsEveryGet) {
    ConfigSource_FromEntities source({});
    EXPECT_THROW(source.Get<ShopConfig>("shop"), ConfigKeyNotFoundError);
    EXPECT_TRUE(source.GetAll<ShopConfig>().empty());
}

TEST(ConfigSource, RefusesDuplicateAbsentOrIdlessRecords) {
    struct Case {
        std::vector<std::shared_ptr<IConfigEntity>> entities;
        std::string message;
    };
    // Positions in the messages count from 0, so the null after "a" is at position 1. The first
    // case mixes two classes: ids must be unique across the whole source, not per class.
    const Case cases[] = {
        {{Make<ShopConfig>("a"), Make<DailyChallengeConfig>("a")},
         "Two configuration records have the id 'a'."},
        {{Make<ShopConfig>("a"), nullptr}, "The configuration record at position 1 is absent."},
        {{Make<ShopConfig>("")}, "The configuration record at position 0 (a ShopConfig) has no id."},
    };
    for (const Case& c : cases) {
        try {
            ConfigSource_FromEntities source(c.entities);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(ConfigSource, IsBuiltFromTheCachedList) {
    // Adjacent raw literals join into one JSON text. Each element of $values carries its own
    // $type, which picks the class to create for a list declared with the interface type.
    const std::string cache =
        R"({"$type":"System.Collections.Generic.List`1[[Qor.Configs.IConfigEntity, Qor.Configs]], System.Private.CoreLib",)"
        R"("$values":[{"$type":"DailyChallengeConfig, Orvo.Shared","Id":"d","Target":3},)"
        R"({"$type":"ShopConfig, Orvo.Shared","Id":"shop"}]})";
    SerializationFacadeJson json(false);
    // The span only views the bytes of cache, so the string has to stay alive until Deserialize
    // returns.
    ConfigSource_FromEntities source(json.Deserialize<std::vector<std::shared_ptr<IConfigEntity>>>(
        std::span(reinterpret_cast<const std::uint8_t*>(cache.data()), cache.size())));
    EXPECT_EQ(source.Get<DailyChallengeConfig>("d")->Target, 3);
    EXPECT_EQ(source.GetAll<ShopConfig>().size(), 1u);
}

}  // namespace
}  // namespace orvo
