// The boot texts: the comma-separated table, the stored locale and the game's language.
#include "boot/boot_localization.h"
#include "boot_fakes.h"
#include "engine/loc/localization_system.h"

namespace orvo::test {
namespace {

// Each row carries one parsing case: mixed line endings, a comma inside quotes, a line break
// inside quotes, an empty last cell, and a row that ends before its German cell.
constexpr const char* kTable =
    "Key,English(en),Deutsch(de)\r\n"
    "Boot/AllDone,Kick-off!,Anstoß!\r\n"
    "Quoted,\"One, two\",\"Eins, zwei\"\n"
    "Lines,\"First\nsecond\",x\n"
    "EmptyDe,Only English,\n"
    "Short,only\n";

class BootLocalizationTest : public FrameFixture {
protected:
    std::shared_ptr<BootLocalizationSourceCSV> table = std::make_shared<BootLocalizationSourceCSV>(kTable);
};

TEST_F(BootLocalizationTest, TheTableReadsQuotedCellsLinesAndMissingTexts) {
    // The first header cell names the key column and is not counted as a locale.
    EXPECT_EQ(table->Locales(), (std::vector<std::string>{"English(en)", "Deutsch(de)"}));
    BootLocalizationNaive texts(table);
    EXPECT_EQ(texts.Locale(), "English(en)");
    struct Case {
        std::string locale, key, text;
    };
    // An empty cell and an unknown key both give the key back, with no fallback to the English
    // text. A row too short to have the cell gives an empty string instead.
    const std::vector<Case> cases = {
        {"English(en)", "Boot/AllDone", "Kick-off!"}, {"Deutsch(de)", "Boot/AllDone", "Anstoß!"},
        {"English(en)", "Quoted", "One, two"},        {"English(en)", "Lines", "First\nsecond"},
        {"Deutsch(de)", "EmptyDe", "EmptyDe"},        {"English(en)", "Unknown", "Unknown"},
        {"Deutsch(de)", "Short", ""},
    };
    for (const Case& c : cases) {
        texts.SetLocale(c.locale);
        EXPECT_EQ(texts.GetString(c.key), c.text) << c.key;
    }
    // The last case above left the locale at German, which is what the refused change must
    // preserve. Reordering the cases would change the expected value.
    texts.SetLocale("Français(fr)");
    EXPECT_EQ(texts.Locale(), "Deutsch(de)") << "a locale the table lacks changes nothing";
}

TEST_F(BootLocalizationTest, BadTablesAreRefusedNamingTheFault) {
    EXPECT_THROW(BootLocalizationSourceCSV(""), std::runtime_error);
    // The key A appears twice, and a duplicate is refused instead of one row overriding the other.
    EXPECT_THROW(BootLocalizationSourceCSV("Key,English(en)\nA,1\nA,2\n"), std::runtime_error);
    // One byte over the limit, the smallest size that must be refused.
    EXPECT_THROW(BootLocalizationSourceCSV(std::string(BootLocalizationSourceCSV::kMaxBytes + 1, 'x')),
                 std::runtime_error);
    // An unclosed quote is tolerated: the cell runs to the end of the table.
    EXPECT_NO_THROW(BootLocalizationSourceCSV("Key,English(en)\nA,\"never closed\n"));
    // The table has a German column only, and the texts cannot be built without English.
    EXPECT_THROW(BootLocalizationNaive(std::make_shared<BootLocalizationSourceCSV>("Key,Deutsch(de)\n")),
                 std::runtime_error);
}

TEST_F(BootLocalizationTest, TheStoredLocaleHoldsFromTheStartAndAnUnknownOneFallsBackToEnglish) {
    // The preference is written before the texts are constructed, since each temporary below reads
    // the stored locale as it is built.
    Pref::CreateString("BootLocale", "").SetString("Deutsch(de)");
    EXPECT_EQ(BootLocalizationNaive(table).GetString("Boot/AllDone"), "Anstoß!");
    Pref::CreateString("BootLocale", "").SetString("Klingon(tlh)");
    EXPECT_EQ(BootLocalizationNaive(table).GetString("Boot/AllDone"), "Kick-off!");
}

TEST_F(BootLocalizationTest, TheGameLanguageIsFollowedAndStoredOnceBound) {
    LocalizationSystem system;
    std::filesystem::create_directories(folder / "texts");
    system.SetTextsFolder(folder / "texts");
    system.SetLocales({{"en", "English"}, {"de", "Deutsch"}});
    // German differs from the English default, so the check after binding can only pass if the
    // game's locale was taken over.
    system.SetStartupLocale("de");
    auto texts = std::make_shared<BootLocalizationNaive>(table);
    texts->SetLocalizationSystem(&system);
    texts->BindToLocaleUpdates();
    // Binding completes over later frames, so up to ten are run. The assertion that follows
    // reports a binding that did not finish.
    RunUntil([&] { return texts->IsBoundToLocaleUpdates(); }, 10);
    ASSERT_TRUE(texts->IsBoundToLocaleUpdates());
    EXPECT_EQ(texts->Locale(), "Deutsch(de)") << "nothing stored: the game's selected locale";
    // No frame runs between this change and the checks, so the new locale must be applied and
    // stored within the call.
    system.SetSelectedLocale("en");
    EXPECT_EQ(texts->Locale(), "English(en)");
    EXPECT_EQ(Pref::CreateString("BootLocale", "").GetString(), "English(en)");
    texts->Dispose();
    // The locale is still English from the earlier change, so following this one would show as
    // German.
    system.SetSelectedLocale("de");
    EXPECT_EQ(texts->Locale(), "English(en)") << "no longer followed once disposed";
}

TEST_F(BootLocalizationTest, TheBuiltInTableHasEveryBootKeyInEnglish) {
    // Uses the table built into the program. The preference store is new for each test, so no
    // stored locale interferes and English applies.
    BootLocalizationNaive texts;
    const std::vector<std::string> keys = {
        "Boot/FindingEnvs", "Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn", "Boot/UpdateConfigs",
        "Boot/StartingSession", "Boot/PreparingShaders", "Boot/AllDone", "Boot/BootOffline", "Boot/Version",
        "BootScreen/LoadingText", "BootScreen/PercentageText", "Boot/Message1", "Boot/Message15",
        "ErrorMessage/Header", "ErrorMessage/Generic", "ErrorMessage/GenericButton", "ErrorMessage/Connection",
        "ErrorMessage/ConnectionButton", "ErrorMessage/UpdateNeeded", "ErrorMessage/UpdateNeededButton",
        "ErrorMessage/Maintenance", "ErrorMessage/MaintenanceButton", "ErrorMessage/SaveUpgraded",
        "ErrorMessage/SaveUpgradedButton"};
    for (const std::string& key : keys) {
        // A lookup that finds no text returns the key itself, so any other result means that the
        // table has an entry.
        EXPECT_NE(texts.GetString(key), key) << key;
    }
}

}  // namespace
}  // namespace orvo::test
