/*
 * Checks a dictionary that is kept in two forms: lists of keys and values as authored, and a table
 * built from them for lookups. OnAfterDeserialize rebuilds the table from the lists, and changes
 * made at run time touch only the table. Most tests fill the lists through Authored, then compare
 * the entries in order. The last test takes the same path through a settings file.
 */
#include "foundation/collections/mono_dictionary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/type_info.h"

namespace orvo {

// The fixed underlying type makes a cast from a number without a name, such as 40, a valid value,
// which the tests below use as a key.
enum class Rarity : std::int32_t { None, Common, Rare, Epic };
ORVO_ENUM(Rarity, None, Common, Rare, Epic)

namespace {

using Table = MonoDictionary<Rarity, int>;

// Fills the stored lists and then triggers the rebuild, the same two steps that loading takes.
Table Authored(std::vector<Rarity> keys, std::vector<int> values) {
    Table table;
    table.StoredKeys() = std::move(keys);
    table.StoredValues() = std::move(values);
    table.OnAfterDeserialize();
    return table;
}

std::vector<std::pair<Rarity, int>> Entries(const Table& table) {
    return {table.begin(), table.end()};
}

TEST(MonoDictionaryTest, RebuildKeepsTheFirstEntryOfEachKeyInAuthoredOrder) {
    using R = Rarity;
    struct Case {
        const char* name;
        std::vector<R> keys;
        std::vector<int> values;
        std::vector<std::pair<R, int>> expected;
    };
    // In the first case the third pair is dropped because Common already has the value 1. With
    // lists of unequal length, only positions present in both become entries.
    const Case cases[] = {
        {"a repeated key", {R::Common, R::Rare, R::Common}, {1, 2, 3}, {{R::Common, 1}, {R::Rare, 2}}},
        {"more keys than values", {R::Common, R::Rare, R::Epic}, {1, 2}, {{R::Common, 1}, {R::Rare, 2}}},
        {"more values than keys", {R::Common}, {1, 2}, {{R::Common, 1}}},
        {"no keys", {}, {1, 2}, {}},
        {"no values", {R::Common}, {}, {}},
        {"a key outside the enumeration",
         {static_cast<R>(40), R::None},
         {4, 0},
         {{static_cast<R>(40), 4}, {R::None, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Table table = Authored(test.keys, test.values);
        EXPECT_EQ(Entries(table), test.expected);
        EXPECT_EQ(table.Count(), static_cast<std::int32_t>(test.expected.size()));
        // Entries must be replaced rather than added to those of the first rebuild.
        table.OnAfterDeserialize();  // rebuilding again gives the same table
        EXPECT_EQ(Entries(table), test.expected);
        EXPECT_EQ(table.StoredKeys(), test.keys) << "the stored lists are left as authored";
    }
    // Lookup by key works for a value without a declared name as well.
    EXPECT_EQ(Authored({static_cast<Rarity>(40)}, {4}).At(static_cast<Rarity>(40)), 4);
}

TEST(MonoDictionaryTest, RunTimeChangesNeverReachTheStoredLists) {
    Table table = Authored({Rarity::Common}, {1});
    table.Add(Rarity::Epic, 4);
    table.Set(Rarity::Common, 9);
    // Must not write the table back: Epic was added and Common changed to 9, yet the lists stay at
    // Common and 1.
    table.OnBeforeSerialize();
    EXPECT_EQ(table.StoredKeys(), std::vector<Rarity>{Rarity::Common});
    EXPECT_EQ(table.StoredValues(), std::vector<int>{1});

    Table copy = table;  // a copy is made from the stored form, as a copied owner is
    EXPECT_FALSE(copy.ContainsKey(Rarity::Epic));
    // Reads 1 and not 9, since the copy does not see the change made by Set.
    EXPECT_EQ(copy[Rarity::Common], 1);

    table.OnAfterDeserialize();  // a reload drops them too
    EXPECT_FALSE(table.ContainsKey(Rarity::Epic));

    table.Add(Rarity::Rare, 2);
    // The way to keep run-time changes: the new dictionary gets stored lists made from the current
    // table. After the reload above that is Common and the Rare just added.
    Table fromTable = Table::FromTableOf(table);
    EXPECT_EQ(fromTable.StoredKeys(), (std::vector<Rarity>{Rarity::Common, Rarity::Rare}));
    EXPECT_EQ(fromTable[Rarity::Rare], 2);
}

TEST(MonoDictionaryTest, ReadsOfAbsentKeysAndPairOperations) {
    Table table = Authored({Rarity::Common, Rarity::Rare}, {1, 2});

    try {
        (void)table[Rarity::Epic];
        FAIL() << "expected KeyNotFoundError";
    } catch (const KeyNotFoundError& error) {
        // The message uses the name of the enumerator, not its number.
        EXPECT_STREQ(error.what(), "The key Epic is not in the dictionary.");
    }
    // Starts at 5 so that the 0 below shows that a failed read resets the output.
    int value = 5;
    EXPECT_FALSE(table.TryGetValue(Rarity::Epic, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(table.TryGetValue(Rarity::Rare, value));
    EXPECT_EQ(value, 2);
    // Unlike Set, Add refuses a key that is present and leaves its value alone.
    EXPECT_THROW(table.Add(Rarity::Common, 3), std::invalid_argument);
    EXPECT_EQ(table[Rarity::Common], 1);

    // The pair forms need both key and value to match. The 9 does not fit the stored 1, so nothing
    // is found or removed.
    EXPECT_FALSE(table.Contains({Rarity::Common, 9}));
    EXPECT_FALSE(table.Remove({Rarity::Common, 9}));
    EXPECT_TRUE(table.ContainsKey(Rarity::Common));
    EXPECT_TRUE(table.Contains({Rarity::Common, 1}));
    EXPECT_TRUE(table.Remove({Rarity::Common, 1}));
    EXPECT_FALSE(table.Remove(Rarity::Common));
    EXPECT_EQ(Entries(table), (std::vector<std::pair<Rarity, int>>{{Rarity::Rare, 2}}));
    EXPECT_FALSE(table.IsReadOnly());
}

TEST(MonoDictionaryTest, ViewsCopyAndClear) {
    Table table = Authored({Rarity::Epic, Rarity::Common, Rarity::Rare}, {3, 1, 2});
    // Taken before the removal on purpose: the view has to show the table as it is when read,
    // without the removed key.
    auto keys = table.Keys();
    table.Remove(Rarity::Common);
    EXPECT_EQ(std::vector<Rarity>(keys.begin(), keys.end()),
              (std::vector<Rarity>{Rarity::Epic, Rarity::Rare}));
    // Rare moved from the third place to the second, so a position remembered from before the
    // removal would miss it.
    EXPECT_EQ(table.At(Rarity::Rare), 2) << "positions stay right after a removal";
    auto values = table.Values();
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{3, 2}));

    std::vector<std::pair<Rarity, int>> array(3);
    // Two entries starting at index 1 just fill an array of three. Starting at 2 leaves one place
    // for two entries and throws.
    table.CopyTo(array, 1);
    EXPECT_EQ(array[1], std::make_pair(Rarity::Epic, 3));
    EXPECT_EQ(array[2], std::make_pair(Rarity::Rare, 2));
    EXPECT_THROW(table.CopyTo(array, 2), std::out_of_range);
    EXPECT_THROW(table.CopyTo(array, -1), std::out_of_range);

    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.ContainsKey(Rarity::Epic));
}

struct Locale {
    std::string code;
};

TEST(MonoDictionaryTest, NullReferenceKeysAreSkippedAndTextsCompareExactly) {
    auto english = std::make_shared<Locale>(Locale{"en"});
    MonoDictionary<std::shared_ptr<Locale>, std::string> byLocale;
    // The null key is skipped together with its value. The third key has the same code as the
    // second but is another object, so both are kept.
    byLocale.StoredKeys() = {nullptr, english, std::make_shared<Locale>(Locale{"en"})};
    byLocale.StoredValues() = {"none", "English", "Also English"};
    byLocale.OnAfterDeserialize();
    EXPECT_EQ(byLocale.Count(), 2) << "keys compare by identity";
    EXPECT_EQ(byLocale[english], "English");
    EXPECT_FALSE(byLocale.ContainsKey(nullptr));

    MonoDictionary<std::string, float> byName;
    // An empty text is an ordinary key, unlike a null pointer, and letter case tells keys apart.
    // There is no call to OnAfterDeserialize here.
    byName.StoredKeys() = {"Fade", "fade", ""};
    byName.StoredValues() = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(byName.Count(), 3) << "rebuilt on first use";
    EXPECT_EQ(byName["fade"], 2.0f);
    EXPECT_EQ(byName[""], 3.0f);
    EXPECT_THROW((void)byName["FADE"], KeyNotFoundError);
}

struct RarityTexts {
    MonoDictionary<Rarity, std::string> texts;
    ORVO_STRUCT(RarityTexts);
};

// Ties the name used in the settings file to the member, so the loader can fill the dictionary.
ORVO_REGISTER(RarityTexts) {
    type.Field("texts", &RarityTexts::texts);
}

TEST(MonoDictionaryTest, LoadsFromASettingsAsset) {
    auto root =
        std::filesystem::temp_directory_path() / ("orvo-mono-dictionary-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings");
    // The third key repeats Common and carries a duplicate mark. Its value Again must lose to
    // Plain.
    std::ofstream(root / "settings" / "Texts.yaml") << "type: RarityTexts\n"
                                                       "texts:\n"
                                                       "  m_Keys: [Common, Rare, Common]\n"
                                                       "  m_Values: [Plain, Shiny, Again]\n"
                                                       "  m_IsKeyDuplicated: [0, 0, 1]\n";
    Content content(root);
    std::shared_ptr<RarityTexts> asset = content.LoadSettings<RarityTexts>("Texts");
    // Removed before the checks, so a failing assertion leaves no folder behind.
    std::filesystem::remove_all(root);

    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->texts.Count(), 2);
    EXPECT_EQ(asset->texts[Rarity::Common], "Plain");
    EXPECT_EQ(asset->texts[Rarity::Rare], "Shiny");
    EXPECT_FALSE(asset->texts.StoredDuplicateMarks().has_value()) << "dropped by the rebuild";
    using Texts = MonoDictionary<Rarity, std::string>;
    using Numbers = MonoDictionary<Rarity, int>;
    EXPECT_NE(TypeInfoOf<Texts>().Name(), TypeInfoOf<Numbers>().Name()) << "each form is its own type";
}

}  // namespace
}  // namespace orvo
