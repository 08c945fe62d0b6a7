// The stats table's stat-name tooltips and highest-value font on the shipped information screen, and the
// stats bars over the shipped configuration.
#include <gtest/gtest.h>

#include "engine/loc/localization_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "metagame/model/configs/character_configs.h"
#include "squad_world.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/screens/profile/tooltips.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"
#include "ui/screens/squad/cards/ui_character_stats_bars.h"
#include "ui/screens/squad/info/ui_character_info.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo::squadtest {
namespace {

// Adds localisation to the squad world and checks what the stats table and bars show for a chosen
// footballer and level. A test first sets the level in the player's data with Level, then opens
// the information screen with ShowInfo or builds bars by hand, and compares texts, fonts and fill
// amounts with values from the same model. The SquadWorld base is complete before this constructor
// runs, so its clock and scheduler are there to carry the loading of the texts.
class StatsDisplayTest : public ::testing::Test, public SquadWorld {
protected:
    StatsDisplayTest() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
    }
    ~StatsDisplayTest() override { LocalizationSystem::SetMain(nullptr); }
    LocalizationSystem texts;

    // Works on a copy of the player's data and publishes it as a new snapshot. The level is stored
    // as given, with no check against the upgrade table, and an unknown id changes nothing.
    void Level(const std::string& id, int level, bool unlocked = true) {
        model.Edit([&](UserData& data) {
            for (UserCharacterData& character : data.CharactersData)
                if (character.Id == id) {
                    character.IsUnlocked = unlocked;
                    character.Level = level;
                }
        });
    }
    UICharacterInfoStats& ShowInfo(const std::string& id) {
        // The panel is opened by name alone, so the footballer's id travels through the blackboard
        // and has to be there before Open.
        Board().SetValue(UICharacterInfo::SelectedCharacterId, id);
        UICharacterInfo* screen = Open<UICharacterInfo>("UICharacterInfo");
        EXPECT_NE(screen, nullptr);
        Frames(3);
        return *screen->_uiCharacterInfoStats;
    }
    // Follows the footballer's upgrade id to its cost table and takes the level of the last row,
    // which relies on the table being non-empty and in rising order.
    int LastLevel(const std::string& id) {
        auto current = model.Current();
        auto config = current->Configs().Get<CharacterConfig>(id);
        return current->Configs().Get<CharacterUpgradeCostConfig>(config->CharacterUpgradeId)->UpgradeCostTable.back().Level;
    }
};

TEST_F(StatsDisplayTest, APressOnAStatNameExplainsThatStatAtItsRow) {
    Level("fs_dash", 1);
    UICharacterInfoStats& stats = ShowInfo("fs_dash");
    // The enum value serves as the index, so the rows have to stand in the order of
    // FootballerStats.
    const auto& row = stats._statsItems[static_cast<std::size_t>(FootballerStats::Speed)];
    Tap(UiGeometry::PivotPosition(*row->_btnHeaderLabel->GetComponent<RectTransform>()));
    Frames(2);
    UIBaseTooltip::UITooltipData shown;
    ASSERT_TRUE(Board().TryGetValue(UIBaseTooltip::TooltipInfo, shown));
    ASSERT_TRUE(shown.BodyText.has_value());
    EXPECT_EQ(shown.BodyText->TableEntryReference, "StatTip_Speed");
    // The tooltip is only a body text, anchored at the pivot of the label that was tapped.
    EXPECT_FALSE(shown.HeaderText.has_value());
    EXPECT_EQ(shown.Orientation, UIBaseTooltip::TooltipOrientation::TopLeft);
    EXPECT_EQ(glm::vec2(shown.WorldPosition), UiGeometry::PivotPosition(*row->_btnHeaderLabel->GetComponent<RectTransform>()));
    EXPECT_NE(manager->FindCachedPanel("UITextTooltip"), nullptr);
}

TEST_F(StatsDisplayTest, ShowingAgainKeepsOneListenerARowAndAMissingTooltipIsNamed) {
    Level("fs_dash", 1);
    UICharacterInfoStats& stats = ShowInfo("fs_dash");
    // Opening the screen has already filled the rows, so these are repeated updates: a row that
    // added a listener each time would count more than one.
    stats.UpdateUI(model, "fs_dash", true);
    stats.UpdateUI(model, "fs_dash", false);
    for (const auto& row : stats._statsItems)
        EXPECT_EQ(row->OnHeaderLabelClickedEvent.ListenerCount(), 1u);
    EXPECT_FALSE(stats.ShowsUpgrades());

    // Without its table entry the stat has no tooltip to show, and the handler is called directly
    // to get at the error.
    stats._footballerStatsTooltipLocalizedStrings.erase("Skill");
    // Caught by hand instead of with EXPECT_THROW because the message, which has to name the stat,
    // is compared too.
    try {
        stats.OnStatsLabelClicked("Skill", stats.GetSceneObject());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Tooltip info for Skill is not found!");
    }

    // With tooltips switched off, the next update must also take away the listeners that earlier
    // ones added.
    stats._isShowStatsTooltip = false;
    stats.UpdateUI(model, "fs_dash", true);
    for (const auto& row : stats._statsItems)
        EXPECT_EQ(row->OnHeaderLabelClickedEvent.ListenerCount(), 0u);
}

TEST_F(StatsDisplayTest, OnlyTheHighestValueTakesTheHighlightFont) {
    // One outfield player and one goalkeeper, as the two show different stats.
    for (const std::string id : {"fs_dash", "gk_ivy"}) {
        Level(id, 1);
        UICharacterInfoStats& stats = ShowInfo(id);
        int highlighted = 0;
        for (const auto& row : stats._statsItems) {
            // Rows that do not apply to this footballer are inactive and are left out of the
            // count.
            if (!row->GetSceneObject().IsActiveSelf())
                continue;
            highlighted += row->IsHighlighted();
            EXPECT_EQ(row->_textValue->Font(), row->IsHighlighted() ? stats._highlightedStatFontMaterial
                                                                  : stats._defaultStatFontMaterial)
                << id;
        }
        EXPECT_EQ(highlighted, 1) << id;
        // The screen is closed and given ten frames before the next footballer is shown on it.
        Open<UICharacterInfo>("UICharacterInfo")->OnCloseButtonClicked();
        Frames(10);
    }
}

/// A bar object with its two fills and its text.
UISliderBar& MakeBar(SceneManager& scenes, const std::string& name) {
    // The bar belongs to no template, so the references to its two fills are set here by hand; the
    // objects have no parent and go when the world unloads its scenes.
    Ref<SceneObject> object = scenes.CreateObject(name);
    auto& bar = object->AddComponent<UISliderBar>();
    Ref<SceneObject> fill = scenes.CreateObject(name + "Fill");
    Ref<SceneObject> increment = scenes.CreateObject(name + "Increment");
    bar._imgBarFill = Ref<UiImage>(&fill->AddComponent<UiImage>());
    bar._imgBarFillIncrement = Ref<UiImage>(&increment->AddComponent<UiImage>());
    return bar;
}

TEST_F(StatsDisplayTest, TheBarsFillOutOfTheirMaximaWithTheNextLevelAsAPreview) {
    struct Case {
        std::string id;
        bool lastLevel;
        bool showUpgrades;
    };
    // Between them the cases cover a preview, a preview switched off, a last level with nothing to
    // preview, and a goalkeeper.
    for (const Case& c : {Case{"fs_dash", false, true}, Case{"fs_dash", false, false}, Case{"fs_dash", true, true},
                          Case{"gk_ivy", false, true}}) {
        SCOPED_TRACE(c.id + (c.lastLevel ? " last" : " first") + (c.showUpgrades ? " upgrades" : ""));
        const int level = c.lastLevel ? LastLevel(c.id) : 1;
        // Set anew for each case, so that fs_dash at its last level does not carry over from one
        // case to another.
        Level(c.id, level);
        auto& bars = scenes.CreateObject("Bars")->AddComponent<UICharacterStatsBars>();
        bars._statValue = {"Squad", "StatBar_Value"};
        bars._statValueWithIncrement = {"Squad", "StatBar_ValueWithIncrement"};
        UISliderBar& first = MakeBar(scenes, "First");
        UISliderBar& overall = MakeBar(scenes, "Overall");
        bars._attackDivingStatBar = Ref<UISliderBar>(&first);
        bars._overallStatBar = Ref<UISliderBar>(&overall);
        bars.UpdateUI(model, c.id, c.showUpgrades);

        auto current = model.Current();
        const CharacterStats& now = FootballerStatsAtLevel(*current, c.id, level);
        // The last level has no successor, so the current stats stand in and no row beyond the
        // table is asked for.
        const CharacterStats& next = c.lastLevel ? now : FootballerStatsAtLevel(*current, c.id, level + 1);
        const bool goalkeeper = c.id == "gk_ivy";
        // The first bar is shared: it shows Diving for a goalkeeper and Attack for the others.
        const int value = goalkeeper ? now.Diving : now.Attack;
        const int nextValue = goalkeeper ? next.Diving : next.Attack;
        const int total = goalkeeper ? now.Diving + now.Handling + now.Passing + now.Recovery + now.Health
                                     : OutfieldRating(now);
        // A single stat fills out of 100 and the overall bar out of 500, five stats of 100 each: a
        // value of 60 fills 0.6, a total of 300 also 0.6.
        EXPECT_FLOAT_EQ(first._imgBarFill->fillAmount, value / 100.0f);
        EXPECT_FLOAT_EQ(overall._imgBarFill->fillAmount, total / 500.0f);
        // The preview needs both a next level and the request to show upgrades.
        const bool preview = !c.lastLevel && c.showUpgrades;
        EXPECT_EQ(first._imgBarFillIncrement->GetSceneObject().IsActiveSelf(), preview);
        if (preview) {
            // The second fill shows the whole next value, while the text gives the difference:
            // going from 60 to 64 fills 0.64 and passes 60 and 4 to the text.
            EXPECT_FLOAT_EQ(first._imgBarFillIncrement->fillAmount, nextValue / 100.0f);
            EXPECT_EQ(first.ShownText(), LocalizedStringRef("Squad", "StatBar_ValueWithIncrement",
                                                            {std::int64_t{value}, std::int64_t{nextValue - value}}));
        } else {
            EXPECT_EQ(first.ShownText(), LocalizedStringRef("Squad", "StatBar_Value", {std::int64_t{value}}));
        }
    }
}

}  // namespace
}  // namespace orvo::squadtest
