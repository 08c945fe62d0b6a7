// The bench's sort-and-filter popup, the collection's pages and the squad's formation type, on the shipped
// templates and configuration.
#include <gtest/gtest.h>

#include "squad_world.h"
#include "ui/screens/squad/collection/ui_footballer_collection_panel.h"
#include "ui/screens/squad/display/ui_squad_formation_info.h"
#include "ui/screens/squad/panels/ui_squad_select_sort_filter_panel.h"
#include "ui/screens/squad/sort_filter/ui_sort_filter_group_item.h"

namespace orvo::squadtest {
namespace {

using Ids = std::vector<std::string>;

TEST(SquadSortFilterPanel, ConfirmPublishesOnceAndTheChoiceSurvivesUntilReset) {
    SquadWorld world;
    // No squad screen is open in this test, so the shown squad is put on the board by hand.
    // Without it these five would be listed among the results.
    world.Board().SetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, Ids{"fs_rico", "fin_bolt", "pro_stone", "int_hawk"});
    world.Board().SetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, std::string("gk_oak"));
    auto* panel = world.Open<UISquadSelectSortFilterPanel>("UISquadSelectSortFilter");
    ASSERT_NE(panel, nullptr);
    UISortFilterGroupItem* types = panel->FilterGroup(SquadSelectFilterKeys::Type);
    UISortFilterGroupItem* level = panel->SortGroup(SquadSelectSortKeys::Level);
    UISortFilterGroupItem* rarity = panel->SortGroup(SquadSelectSortKeys::Rarity);
    // Fatal if any group is missing, since all three are dereferenced below.
    ASSERT_TRUE(types && level && rarity);
    EXPECT_EQ(types->TogglesCount(), 7);
    // In a sort group, toggle 0 is ascending and toggle 1 descending.
    EXPECT_TRUE(rarity->IsToggleOn(1)) << "the default lights rarity, descending";

    int updates = 0;
    Disposable counting = panel->OnSortFilterOptionsUpdatedEvent.Subscribe([&] { ++updates; });
    types->SetToggleIsOn(1, true, true);  // finishers
    types->SetToggleIsOn(4, true, true);  // playmakers
    level->SetToggleIsOn(0, true, true);  // level, ascending
    // Lighting a direction of one key must clear both directions of every other key, here the
    // default's rarity.
    EXPECT_FALSE(rarity->IsToggleOn(0) || rarity->IsToggleOn(1)) << "one sort key at a time";
    // Tries to switch off the one lit direction. It has to stay lit, so that there is a sort to
    // apply when the choice is confirmed.
    level->SetToggleIsOn(0, false, true);
    EXPECT_TRUE(level->IsToggleOn(0)) << "a lit direction cannot be switched off";
    panel->OnBtnConfirmClicked();
    world.Frames(2);
    // Three toggles were changed and a fourth change refused, yet there is one update: changing
    // toggles publishes nothing until confirm.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf()) << "confirm closes the popup";
    Ids result;
    // The return value can be ignored, because a missing entry leaves `result` empty and the
    // comparison fails. The order itself shows that level has replaced rarity: fin_vega, a rare
    // one, stands before the legendary fin_titan.
    world.Board().TryGetValue(SquadBlackboardKeys::SortFilterResults, result);
    EXPECT_EQ(result, (Ids{"fin_vega", "fin_titan", "pm_maestro", "pm_nova"})) << "all level 1: the character order";

    // The group pointers from the first opening are used again after this, so the test also relies
    // on the popup being kept and shown again, not built anew.
    panel = world.Open<UISquadSelectSortFilterPanel>("UISquadSelectSortFilter");
    EXPECT_TRUE(types->IsToggleOn(1) && types->IsToggleOn(4) && level->IsToggleOn(0)) << "reopened as left";
    // Subscribes a second time because the first subscription no longer counts after the popup has
    // closed: if both were live, the reset would bring the total to 3 and not 2.
    Disposable counting2 = panel->OnSortFilterOptionsUpdatedEvent.Subscribe([&] { ++updates; });
    // Unlike the toggles, reset publishes at once, without a confirm.
    panel->OnBtnResetClicked();
    world.Frames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(types->IsToggleOn(1) || types->IsToggleOn(4));
    EXPECT_TRUE(rarity->IsToggleOn(1));
    world.Board().TryGetValue(SquadBlackboardKeys::SortFilterResults, result);
    EXPECT_EQ(result.front(), "pm_nova") << "the default again: the rarest first";
}

TEST(FootballerCollection, PagesByTabSwipeAndGamepadWithinItsEnds) {
    SquadWorld world;
    auto* panel = world.Open<UIFootballerCollectionPanel>("UIFootballerCollection");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->NumberOfCollectionPages(), 3);
    EXPECT_EQ(panel->CurrentPageIndex(), 0);
    // The fill is the unlocked share of a page, from 0 to 1. The full page is marked as claimable,
    // and the one at three quarters is not.
    EXPECT_FLOAT_EQ(panel->TabFill(1), 1.0f) << "every rising star unlocked";
    EXPECT_TRUE(panel->TabMarked(1)) << "its reward can be claimed";
    EXPECT_FLOAT_EQ(panel->TabFill(2), 0.75f);
    EXPECT_FALSE(panel->TabMarked(2));
    // Just the start and the end of a drag are sent, both with the same event, so the page is
    // decided by the distance between press and current position. For {-200, 30} the pointer goes
    // from {600, 400} to {400, 430}.
    auto swipe = [&](glm::vec2 by) {
        PointerEventData event;
        event.pressPosition = {600, 400};
        event.position = event.pressPosition + by;
        panel->OnBeginDrag(event);
        panel->OnEndDrag(event);
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
    };
    // The steps build on each other, so their order matters: the page goes 0, 1, 1, 2, 2, 1, 0.
    // The second moves 180 up against 100 sideways and is not taken as a page swipe. The fourth
    // and the last push past the ends, where the page must stay put: going back twice from page 1
    // stops at 0.
    const Step steps[] = {
        {"a leftward swipe: the next page", [&] { swipe({-200, 30}); }, 1},
        {"a swipe more upward than sideways", [&] { swipe({-100, -180}); }, 1},
        {"the gamepad's next", [&] { panel->OnInputTabNavigate(1); }, 2},
        {"next on the last page", [&] { panel->ProcessNextCollectionPage(); }, 2},
        {"a rightward swipe: the previous page", [&] { swipe({250, 0}); }, 1},
        {"the gamepad's previous twice", [&] { panel->OnInputTabNavigate(-1), panel->OnInputTabNavigate(-1); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(panel->CurrentPageIndex(), step.page) << step.name;
    }
    // Moves off the first page before closing; otherwise finding page 0 on reopening would prove
    // nothing.
    panel->ProcessNextCollectionPage();
    panel->OnCloseButtonClicked();
    world.Frames(2);
    panel = world.Open<UIFootballerCollectionPanel>("UIFootballerCollection");
    EXPECT_EQ(panel->CurrentPageIndex(), 0) << "the close button starts the next opening at the first page";
}

TEST(SquadFormationInfo, TheFormationTypeFollowsTheArchetypes) {
    ShippedDataModel model;
    auto shown = model.Current();
    struct Case {
        Ids outfield;
        SquadFormationType type;
    };
    // Read together, the cases ask for this: two pairs of archetypes are balanced, even
    // freestylers with finishers; several finishers without a second pair are offensive; two
    // protectors without a second pair are defensive; four different archetypes give None. An
    // empty slot is allowed and does not stop the remaining protectors from deciding.
    const Case cases[] = {
        {{"fin_bolt", "fin_vega", "pro_stone", "pro_wall"}, SquadFormationType::Balanced},
        {{"fin_bolt", "fin_vega", "pro_stone", "int_hawk"}, SquadFormationType::Offensive},
        {{"fin_bolt", "fin_vega", "fin_titan", "pro_stone"}, SquadFormationType::Offensive},
        {{"pro_stone", "pro_wall", "fin_bolt", "int_hawk"}, SquadFormationType::Defensive},
        {{"fs_rico", "fs_dash", "fin_bolt", "fin_vega"}, SquadFormationType::Balanced},
        {{"fs_rico", "", "pro_stone", "pro_wall"}, SquadFormationType::Defensive},
        {{"fs_rico", "fin_bolt", "pro_stone", "int_hawk"}, SquadFormationType::None},
    };
    // The cases have no names, so a failure prints the footballers instead.
    for (const Case& c : cases)
        EXPECT_EQ(FormationTypeOf(*shown, c.outfield), c.type) << testing::PrintToString(c.outfield);
}

}  // namespace
}  // namespace orvo::squadtest
