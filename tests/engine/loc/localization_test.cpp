/*
 * Checks text lookup and formatting from CSV cell to finished string. Tables are parsed from
 * literals, added to a localization system and read by table and key, with positional arguments
 * and named variables filled into the pattern. Other tests call the formatter and the CSV parser
 * directly, compare their error messages, and follow a locale switch through to subscribers. The
 * last two run the asynchronous initialisation, once on the content's own texts and once on a
 * broken file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/loc/localization_error.h"
#include "engine/loc/localized_string.h"

namespace orvo {
namespace {

// Cells that contain commas are quoted. Coins has an empty French cell to exercise the fallback,
// and Broken uses a specifier the formatter refuses.
constexpr std::string_view kRewards =
    "Key,en,de,fr\n"
    "Coins,\"You won {0:N0} coins, {player}!\",\"Du hast {0:N0} Münzen gewonnen, {player}!\",\n"
    "Time,{0:D2}:{1:D2},{0:D2}:{1:D2},{0:D2} h {1:D2}\n"
    "Ratio,{0:F4},{0:F4},{0:F4}\n"
    "Ticket,#{0:D04},#{0:D04},#{0:D04}\n"
    "Broken,{0:X2},{0:X2},{0:X2}\n";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        _system.AddTable(StringTable::FromCsv("Rewards", kRewards, "Rewards.csv"));
        _system.SetSelectedLocale("en");
    }

    LocalizationSystem _system;
};

TEST_F(LocalizationTest, FormatsPositionalArgumentsAndANamedVariable) {
    // The cast makes the argument a whole number; the D specifier refuses a double, as a case
    // further down shows.
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Coins", {std::int64_t{1234567}},
                                         {{"player", std::string("Kai")}}),
              "You won 1,234,567 coins, Kai!");
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Time", {std::int64_t{5}, std::int64_t{7}}), "05:07");
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Ratio", {0.123456}), "0.1235");
    // D04 pads to four digits just as D4 would, so 42 becomes 0042.
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Ticket", {std::int64_t{42}}), "#0042");
}

TEST(TextFormat, FormatsNumbersByTheirSpecifier) {
    const NumberFormat en = NumberFormat::ForLocale("en");
    // A regional code takes the separators of its language: a dot between groups and a comma
    // before decimals.
    const NumberFormat de = NumberFormat::ForLocale("de-AT");
    struct Case {
        FormatArgument value;
        std::string specifier;
        const NumberFormat* numbers;
        std::string text;
    };
    // Rounding comes before grouping, so -999.5 becomes -1,000 with a separator. The width of D
    // counts digits and not the sign (-7 with D3 gives -007), and longer numbers are never cut. N
    // without a count gives two decimals.
    const Case cases[] = {
        {std::int64_t{1234567}, "N0", &en, "1,234,567"},
        {std::int64_t{1234567}, "N0", &de, "1.234.567"},
        {1234.5, "N2", &de, "1.234,50"},
        {-999.5, "N0", &en, "-1,000"},
        {0.125, "F2", &en, "0.13"},    // an exact tie rounds away from zero
        {2.675, "F2", &en, "2.67"},    // 2.67499999... is no tie
        {-0.0001, "F2", &en, "0.00"},  // no minus sign on a zero
        {3.14159265, "F4", &de, "3,1416"},
        {std::int64_t{7}, "D2", &en, "07"},
        {std::int64_t{-7}, "D3", &en, "-007"},
        {std::int64_t{12345}, "D2", &en, "12345"},
        {std::int64_t{5}, "D04", &en, "0005"},
        {std::int64_t{12}, "", &en, "12"},
        {0.5, "", &de, "0,5"},
        {std::string("text"), "", &en, "text"},
        {99.0, "N", &en, "99.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextFormat::FormatValue(c.value, c.specifier, *c.numbers), c.text)
            << c.specifier << " " << c.text;
    }
}

TEST(TextFormat, RefusesWhatItCannotFill) {
    const NumberFormat en;
    struct Case {
        std::string pattern;
        std::string message;
    };
    // Every pattern gets the single argument 1.5 and no variables. That is why {1} has nothing to
    // take, and why D2 fails on an argument that is present but not whole.
    const Case cases[] = {
        {"{1}", "argument {1} is not given (1 given)"},
        {"{0", "a brace is not closed"},
        {"{who}", "the variable {who} is not set"},
        {"{0:X2}", "'X2' is not known"},
        {"{0:D2}", "needs a whole number"},
    };
    for (const Case& c : cases) {
        try {
            TextFormat::Format(c.pattern, {1.5}, {}, en);
            // Reached only if Format did not throw.
            ADD_FAILURE() << c.pattern;
        } catch (const LocalizationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A doubled brace stands for one literal brace and opens no placeholder.
    EXPECT_EQ(TextFormat::Format("{{literal}} {0}", {std::int64_t{1}}, {}, en), "{literal} 1");
}

TEST_F(LocalizationTest, FallsBackToTheDefaultLocaleAndThenToTheKey) {
    _system.SetSelectedLocale("fr");
    EXPECT_EQ(
        _system.GetLocalizedString("Rewards", "Coins", {std::int64_t{3}}, {{"player", std::string("Jo")}}),
        "You won 3 coins, Jo!");
    // An unknown key and an unknown table both give back the key, so a gap shows on screen instead
    // of throwing.
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Missing"), "Missing");
    EXPECT_EQ(_system.GetLocalizedString("Nowhere", "Coins"), "Coins");
    // The raw pattern comes back when it cannot be filled.
    EXPECT_EQ(_system.GetLocalizedString("Rewards", "Broken", {std::int64_t{3}}),
              "{0:X2}");  // logged, not thrown
}

TEST_F(LocalizationTest, ALocaleSwitchRendersTheEntryAgain) {
    LocalizedString coins("Rewards", "Coins", &_system);
    // Arguments and variable are set before subscribing, because Subscribe delivers the current
    // text at once, as the first entry of `seen`.
    coins.SetArguments({std::int64_t{2500}});
    coins.SetVariable("player", std::string("Kai"));
    std::vector<std::string> seen;
    std::vector<std::string> locales;
    // Unlike the text, the locale event does not report the current value on subscribing: "en" is
    // missing from `locales`.
    Disposable onLocale =
        _system.SelectedLocaleChanged().Subscribe([&](const Locale& l) { locales.push_back(l.code); });
    Disposable onText = coins.Subscribe([&](const std::string& text) { seen.push_back(text); });
    _system.SetSelectedLocale("de");
    _system.SetSelectedLocale("de");  // no change, no event
    // Renders again at once and keeps the variable set earlier.
    coins.SetArguments({std::int64_t{10}});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"You won 2,500 coins, Kai!", "Du hast 2.500 Münzen gewonnen, Kai!",
                                        "Du hast 10 Münzen gewonnen, Kai!"}));
    EXPECT_EQ(locales, (std::vector<std::string>{"de"}));
    // A refused switch leaves the previous locale selected.
    EXPECT_THROW(_system.SetSelectedLocale("xx"), LocalizationError);
    EXPECT_EQ(_system.SelectedLocale().code, "de");
}

TEST(StringTable, ReadsQuotedCellsAndNamesTheLineOfAFault) {
    // One input with a byte order mark, both kinds of line ending, doubled quotes, a line break
    // inside a quoted cell, a blank row and a row shorter than its header.
    StringTable table = StringTable::FromCsv(
        "T", "\xEF\xBB\xBFKey,en,de\r\nA,\"one, \"\"two\"\"\nthree\",\r\n\r\nB,b\n", "T.csv");
    EXPECT_EQ(table.Locales(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(table.Find("A", "en"), "one, \"two\"\nthree");
    // An empty cell counts as no text, which is what lets a lookup fall back.
    EXPECT_FALSE(table.Find("A", "de").has_value());
    EXPECT_EQ(table.Find("B", "en"), "b");
    struct Case {
        std::string csv;
        std::string message;
    };
    const Case cases[] = {
        {"Key,en\nA,\"open\n", "T.csv:2: a quoted cell is not closed."},
        {"Key,en\nA,a\nA,b\n", "T.csv:3: the key 'A' appears twice."},
        {"Key,en\nA,a,b\n", "T.csv:2: the row has 3 cells, the header 2."},
        {"Key,en\n,a\n", "T.csv:2: the row has no key."},
        {"Key\n", "T.csv:1: the header must name the key column and at least one locale."},
    };
    for (const Case& c : cases) {
        try {
            StringTable::FromCsv("T", c.csv, "T.csv");
            ADD_FAILURE() << c.message;
        } catch (const LocalizationError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(LocalizationSystem, InitialisesFromTheContentTexts) {
    LocalizationSystem system;
    system.SetStartupLocale("de");
    Task<> init = system.InitializeAsync();
    // Nothing is awaited or pumped here: the task must already be complete when InitializeAsync
    // returns.
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(system.SelectedLocale().code, "de");
    // The startup locale does not change the list's order; English stays in front.
    EXPECT_EQ(system.AvailableLocales().front().name, "English");
    EXPECT_EQ(system.GetLocalizedString("Boot", "BootScreen/PercentageText", {std::int64_t{1000}}),
              "1.000 %");
}

TEST(LocalizationSystem, ABadTableFailsInitialisation) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("orvo-loc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before initialisation reads it.
    std::ofstream(folder / "Bad.csv") << "Key,en\nA,\"never closed\n";
    LocalizationSystem system;
    system.SetTextsFolder(folder);
    Task<> init = system.InitializeAsync();
    // The error is kept in the task instead of leaving InitializeAsync, and is thrown when Result
    // is called.
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_FALSE(system.IsInitialized());
    EXPECT_THROW(init.Result(), LocalizationError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvo
