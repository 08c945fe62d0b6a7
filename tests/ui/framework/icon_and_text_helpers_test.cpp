// Icon asset names, item names and remaining-time patterns.
#include <gtest/gtest.h>

#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/panels/ui_screen.h"
#include "ui/framework/text/item_name_helper.h"

namespace orvo {
namespace {

// Coin, Gem and Ticket get a numbered icon whose tier depends on the amount; the other ids in the
// table come back without a number, whatever the amount.
TEST(IconHelper, NamesTiersShardsAndDropShadows) {
    struct Case {
        std::string type;
        int amount;
        std::string icon;
    };
    // Pairs of rows sit on both sides of a tier edge: 879 coins still give icon 1 and 880 give
    // icon 2, 2039 give 2 and 2040 give 3. Zero and negative amounts land in the first tier. Ids
    // are case-sensitive, so "coin" gets no tier even at 9000, while a shards id loses its suffix
    // and a pitch id is kept whole.
    const Case cases[] = {
        {"Coin", 879, "Icon_Coin_1"},     {"Coin", 880, "Icon_Coin_2"},       {"Coin", 2039, "Icon_Coin_2"},
        {"Coin", 2040, "Icon_Coin_3"},    {"Coin", 6219, "Icon_Coin_4"},      {"Coin", 8419, "Icon_Coin_5"},
        {"Gem", 8420, "Icon_Gem_6"},      {"Ticket", 0, "Icon_Ticket_1"},     {"Coin", -5, "Icon_Coin_1"},
        {"coin", 9000, "Icon_coin"},      {"Striker_Shards", 5000, "Icon_Striker"},
        {"Pitch_Night", 9000, "Icon_Pitch_Night"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.amount));
        EXPECT_EQ(IconHelper::GetIconId(c.type, c.amount), c.icon);
    }
    // Left without an amount, a tiered id takes its first icon.
    EXPECT_EQ(IconHelper::GetIconId("Ticket"), "Icon_Ticket_1");
    EXPECT_EQ(IconHelper::GetIconId_DropShadow("Gem"), "Icon_Gem_DropShadow");
    EXPECT_EQ(IconHelper::GetIconId_DropShadow("Coin"), "Icon_Coin_DropShadow");
    // Ticket has no drop-shadow icon of its own, so the call falls back to the ordinary first-tier
    // name.
    EXPECT_EQ(IconHelper::GetIconId_DropShadow("Ticket"), "Icon_Ticket_1");
}

// The concrete type of the config decides which text table is used; the amount matters here for
// choosing between a currency's singular and plural text.
TEST(ItemNameHelper, NamesEachEntityKindFromItsTable) {
    CurrencyConfig coin;
    coin.SingularDisplayNameLocalizedTextId = "Coin_One";
    coin.PluralDisplayNameLocalizedTextId = "Coin_Many";
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&coin, 1), LocalizedStringRef("Common", "Coin_One"));
    // Zero shares the singular text with one, so the choice is not simply "one or not one".
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&coin, 0), LocalizedStringRef("Common", "Coin_One"));
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&coin, 2), LocalizedStringRef("Common", "Coin_Many"));
    CurrencyConfig unnamed;
    EXPECT_TRUE(ItemNameHelper::GetItemNameLocalizedString(&unnamed, 1).IsEmpty());

    CharacterShardsConfig shards;
    shards.Id = "Striker_Shards";
    // The id is not part of the expected key: Striker_Shards gets a general shards name, not one
    // made from its own id.
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&shards, 3),
              LocalizedStringRef("Characters", "Footballer_Shards_Name"));
    CharacterConfig character;
    character.CharacterNameLocalizedTextId = "Striker_Name";
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&character, 1), LocalizedStringRef("Characters", "Striker_Name"));
    PitchConfig pitch;
    pitch.PitchNameLocalizedTextId = "Night";
    EXPECT_EQ(ItemNameHelper::GetItemNameLocalizedString(&pitch, 1), LocalizedStringRef("Pitch", "Night"));
    GachaBoxConfig box;  // not an item with a name
    EXPECT_TRUE(ItemNameHelper::GetItemNameLocalizedString(&box, 1).IsEmpty());
    EXPECT_TRUE(ItemNameHelper::GetItemNameLocalizedString(nullptr, 1).IsEmpty());
}

// The largest non-zero unit picks the pattern and the rest is split into remainders: 26 hours and
// 5 minutes become 1 day, 2 hours, 5 minutes. The day pattern carries no seconds, and a span below
// zero is shown as zero seconds.
TEST(TimerHelper, PicksThePatternByTheLargestWholeUnit) {
    using namespace std::chrono;
    struct Case {
        milliseconds left;
        std::string entry;
        std::vector<FormatArgument> arguments;
    };
    const Case cases[] = {
        {hours(24), "DateTime_DayHourMin", {std::int64_t{1}, std::int64_t{0}, std::int64_t{0}}},
        {hours(26) + minutes(5), "DateTime_DayHourMin", {std::int64_t{1}, std::int64_t{2}, std::int64_t{5}}},
        {hours(3) + seconds(7), "DateTime_HourMinSec", {std::int64_t{3}, std::int64_t{0}, std::int64_t{7}}},
        {minutes(59) + seconds(59), "DateTime_MinSec", {std::int64_t{59}, std::int64_t{59}}},
        {seconds(42), "DateTime_Sec", {std::int64_t{42}}},
        {seconds(-3), "DateTime_Sec", {std::int64_t{0}}},
    };
    // One helper formats the rows in turn, from three arguments down to one, so arguments left
    // over from a longer pattern would fail the comparison.
    TimerHelper timer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TimerHelper::Formatted formatted = timer.FormatTimeSpan(c.left);
        EXPECT_EQ(formatted.entry, c.entry);
        EXPECT_EQ(*formatted.arguments, c.arguments);
    }
}

TEST(UIScreen, ListsEveryPanelNameOnce) {
    const std::vector<std::string>& names = UIScreen::GetAllScreenNames();
    // The count is exact, so adding or removing a panel name means changing this number too.
    EXPECT_EQ(names.size(), 62u);
    // Equal addresses show that the list is handed out by reference and not rebuilt per call.
    EXPECT_EQ(&names, &UIScreen::GetAllScreenNames());
    EXPECT_TRUE(UIScreen::IsScreenName("Benchmark"));
    EXPECT_TRUE(UIScreen::IsScreenName(UIScreen::HomeScreen));
    // Pitch is a constant of UIScreen but does not count as a panel name.
    EXPECT_FALSE(UIScreen::IsScreenName(UIScreen::Pitch));
    // The shared list is const, so a copy is sorted; duplicates then become neighbours that
    // adjacent_find can spot.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
}  // namespace orvo

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/label.h"
#include "ui/framework/text/player_text.h"

namespace orvo {
namespace {

TEST(PlayerText, ANameIsShownAsWrittenWhateverTagsItHolds) {
    SceneManager scenes;
    SceneObject& object = *scenes.CreateObject("Name");
    auto& label = object.AddComponent<Label>();
    auto& name = object.AddComponent<UIPlayerTextLabel>();
    for (const char* written : {"Bob", "<color=#FF0000>Bob</color>", "</color>x", "<noparse>a</noparse>", "<b>"}) {
        SCOPED_TRACE(written);
        name.SetPlayerText(written);
        std::vector<TextRun> runs = ParseRichText(label.Text(), Color(1, 1, 1));
        // A tag taken as markup would vanish from the text or split it into several runs, so one
        // run equal to the input proves that nothing was interpreted.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, written);
        EXPECT_EQ(name.PlayerWritten(), written);
    }
    scenes.UnloadAll();
}

}  // namespace
}  // namespace orvo
