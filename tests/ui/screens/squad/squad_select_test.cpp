// The squad screen on the shipped template over the real model: which slot takes which card within the
// team-point budget, and what a drop or a confirmed swap saves and reports.
#include <gtest/gtest.h>

#include "engine/ui/ui_geometry.h"
#include "squad_world.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/display/ui_squad_card_slot.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"
#include "ui/screens/squad/panels/ui_squad_swap_display.h"

namespace orvo::squadtest {
namespace {

using Ids = std::vector<std::string>;

// The world with the squad screen already open, and shortcuts to its two halves: the display with
// the squad's slots and the bench with its list.
struct SquadScreen : SquadWorld {
    SquadScreen() {
        panel = Open<UISquadSelectPanel>("UISquadSelect");
        // A constructor cannot use the gtest ASSERT macros, which return from the function.
        // Throwing fails the test before its body can touch a null panel.
        if (panel == nullptr)
            throw std::runtime_error("UISquadSelect did not open");
        display = panel->SquadDisplay();
        bench = panel->BenchDisplay();
    }
    // Searches just the cards that the scrolling list has visible at the moment. A footballer who
    // is on the bench but scrolled out of view gives null too, so callers check the result before
    // using it.
    UISquadCard* BenchCard(const std::string& id) {
        for (UISquadCard* card : bench->List()->VisibleCards())
            if (card->Id() == id)
                return card;
        return nullptr;
    }
    // The point at which the tests press or drop. The component's object must have a
    // RectTransform, as the result is dereferenced unchecked.
    static glm::vec2 At(const Component& component) {
        return UiGeometry::PivotPosition(*component.GetSceneObject().GetComponent<RectTransform>());
    }
    // What the model holds, as opposed to what the display shows; the two differ while a slot is
    // empty, because such a squad is not saved.
    const SquadData& Stored() { return model.Data().SquadData.Squads[0]; }

    UISquadSelectPanel* panel = nullptr;
    UISquadDisplay* display = nullptr;
    UIBenchDisplay* bench = nullptr;
};

TEST(SquadSelect, OpensOnTheStoredSquadWithTheRarestBenchFirst) {
    SquadScreen screen;
    EXPECT_EQ(screen.display->GetCurrentlyDisplayingSoccerPlayerIds(), (Ids{"fs_rico", "fin_bolt", "pro_stone", "int_hawk"}));
    EXPECT_EQ(screen.display->GetCurrentlyDisplayingGoalKeeperId(), "gk_oak");
    EXPECT_EQ(screen.bench->List()->Ids(),
              (Ids{"pm_nova", "fin_titan", "gk_zen", "cap_leo", "fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy"}));
    EXPECT_EQ(screen.display->ShownCost(), 5);
    EXPECT_EQ(screen.display->AvailableTeamPoints(), 12);
}

TEST(SquadSelect, SlotsTakeCardsByKindAndBudgetAndPreviewTheCost) {
    // 12 team points; the squad of five commons costs 5. An empty slot takes a footballer only within the
    // budget: with fs_rico gone the squad costs 4, so a mythic (5) fits in 9 points and not in 8.
    struct Case {
        const char* name;
        int teamPoints;
        std::string dragged;
        std::map<int, bool> accepts;  // slot index (-1 the goalkeeper's) -> takes the card
        int previewSlot;
        int previewCost;  // the budget label while hovering that slot; -1 for no preview
    };
    // Slot 1 is still occupied by a common, so a card going there replaces a cost of 1: the mythic
    // makes 4 - 1 + 5 = 8 and fits in 8 points, while in the empty slot it needs 4 + 5 = 9. In
    // goal, the legendary keeper costs 4 and replaces a common one: 4 - 1 + 4 = 7.
    const Case cases[] = {
        {"a mythic exactly within the budget", 9, "pm_nova", {{0, true}, {1, true}, {-1, false}}, 0, 9},
        {"a mythic one point short", 8, "pm_nova", {{0, false}, {1, true}, {-1, false}}, 1, 8},
        {"a goalkeeper only in goal", 12, "gk_zen", {{0, false}, {1, false}, {-1, true}}, -1, 7},
        {"a footballer never in goal", 12, "fin_titan", {{-1, false}}, -1, -1},
    };
    for (const Case& c : cases) {
        // Each case gets a new screen, since the budget and the emptied slot change its state.
        SquadScreen screen;
        screen.model.Edit([&](UserData& data) { data.Currencies["TeamPoints"] = c.teamPoints; });
        // Empties slot 0, which lowers the shown cost from 5 to 4. The budget is set before this,
        // so the squad is judged against the case's own points from here on.
        screen.panel->OnSquadMemberDropToBench(screen.display->CardInSlot(0));
        screen.Frames(1);
        ASSERT_EQ(screen.display->CardInSlot(0), nullptr) << c.name;
        UISquadCard* card = screen.BenchCard(c.dragged);
        ASSERT_NE(card, nullptr) << c.name;
        // These calls stand in for the start of a drag, so slot states can be checked without
        // moving a pointer. The status updates are given the dragged card, as the answer of each
        // slot depends on it.
        screen.display->ValidateSquadAndHandleUI();
        screen.display->UpdateSquadSelectableStatus(card->Id());
        screen.display->UpdateDropZoneStatus(*card);
        for (const auto& [slot, accepts] : c.accepts)
            EXPECT_EQ(screen.display->Slot(slot)->CanPutCardInSlot(), accepts) << c.name << ", slot " << slot;
        // Hovering is a separate step: the slots already know whether they take the card, and
        // entering one adds the cost preview and the clip.
        screen.display->Slot(c.previewSlot)->OnCardEnterDropZone(card->DragComponent());
        if (c.previewCost >= 0) {
            EXPECT_EQ(screen.display->ShownCost(), c.previewCost) << c.name;
            // The three cases with a preview stay within their budget, at 9 of 9, 8 of 8 and 7 of
            // 12, so each expects the valid colour. Reaching the budget exactly counts as valid.
            // Just the red channel is compared.
            EXPECT_EQ(screen.display->ShownCostColor().r,
                      (c.previewCost > c.teamPoints ? screen.display->_invalidTextTeamPointsColor
                                                    : screen.display->_validTextTeamPointsColor).r)
                << c.name;
        } else {
            EXPECT_EQ(screen.display->ShownCost(), 4) << c.name << ": no preview";
        }
        const bool accepted = screen.display->Slot(c.previewSlot)->CanPutCardInSlot();
        // The clip must agree with the slot's own answer, including for a refused card, which gets
        // a clip although it gets no preview.
        EXPECT_EQ(screen.display->Slot(c.previewSlot)->PlayedClip(), accepted ? "ValidSlot" : "InvalidSlot") << c.name;
        screen.display->Slot(c.previewSlot)->OnCardExitDropZone(card->DragComponent());
        EXPECT_EQ(screen.display->ShownCost(), 4) << c.name << ": leaving restores the shown squad's cost";
        EXPECT_EQ(screen.model.Sent<Cmd_UpdateSquad>(), 0) << c.name << ": a squad with an empty slot is not saved";
    }
}

TEST(SquadSelect, ADropFromTheBenchSavesOnceAndReportsOnce) {
    SquadScreen screen;
    UISquadCard* titan = screen.BenchCard("fin_titan");
    ASSERT_NE(titan, nullptr);
    // Slot 1 holds fin_bolt. Replacing that common with the legendary titan brings the cost to 5 -
    // 1 + 4 = 8, within the 12 points.
    const glm::vec2 slot = SquadScreen::At(*screen.display->Slot(1));
    // A real pointer gesture from card to slot, so the drag handling, the drop and the save are
    // tested as one chain.
    screen.HoldAndDrag(SquadScreen::At(*titan), slot);
    EXPECT_EQ(screen.Stored().SoccerPlayerIds, (Ids{"fs_rico", "fin_titan", "pro_stone", "int_hawk"}));
    EXPECT_EQ(screen.model.Sent<Cmd_UpdateSquad>(), 1);
    // Fatal on a wrong count, because the first entry is read directly below.
    ASSERT_EQ(screen.model.analytics.teamEdits.size(), 1u);
    // The report covers the whole squad before and after, with the goalkeeper as the fifth id
    // behind the four outfield ones.
    EXPECT_EQ(screen.model.analytics.teamEdits[0].oldIds, (Ids{"fs_rico", "fin_bolt", "pro_stone", "int_hawk", "gk_oak"}));
    EXPECT_EQ(screen.model.analytics.teamEdits[0].newIds, (Ids{"fs_rico", "fin_titan", "pro_stone", "int_hawk", "gk_oak"}));
    // The bench has to be refreshed by the drop as well: the two footballers have traded places,
    // and neither may appear on both sides.
    const Ids benchNow = screen.bench->List()->Ids();
    EXPECT_NE(std::find(benchNow.begin(), benchNow.end(), "fin_bolt"), benchNow.end()) << "the replaced one is back on the bench";
    EXPECT_EQ(std::find(benchNow.begin(), benchNow.end(), "fin_titan"), benchNow.end());
}

TEST(SquadSelect, EachConfirmedSwapSavesOnceAndReportsOnce) {
    SquadScreen screen;
    // The second swap starts from the squad left by the first and goes through the goalkeeper's
    // slot, so both kinds of slot are covered.
    const std::pair<std::string, std::string> swaps[] = {{"fin_bolt", "fin_vega"}, {"gk_oak", "gk_ivy"}};
    int done = 0;
    for (const auto& [out, in] : swaps) {
        UISquadCard* squadCard = nullptr;
        // Runs from -1, the goalkeeper's slot, to 3, the last outfield one, and skips empty slots
        // before reading an id.
        for (int slot = -1; slot < 4; ++slot)
            if (UISquadCard* card = screen.display->CardInSlot(slot); card && card->Id() == out)
                squadCard = card;
        ASSERT_NE(squadCard, nullptr) << out;
        screen.Tap(SquadScreen::At(*squadCard));
        // Looked up after the tap on the squad card, so it is taken from the bench as it stands
        // once that card is selected.
        UISquadCard* benchCard = screen.BenchCard(in);
        ASSERT_NE(benchCard, nullptr) << in;
        screen.Tap(SquadScreen::At(*benchCard));
        screen.Frames(3);
        // Gives null both when no such panel is cached and when it has another type, so one check
        // covers both.
        auto* swap = dynamic_cast<UISquadSwapDisplay*>(screen.manager->FindCachedPanel("UISquadSwapDisplay"));
        ASSERT_NE(swap, nullptr) << "the swap popup opened";
        // The popup from the first swap can still be cached in the second pass, so finding it is
        // not enough; being active shows that it has opened again.
        ASSERT_TRUE(swap->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(swap->_squadPlayerCard->ShownId(), out);
        EXPECT_EQ(swap->_benchPlayerCard->ShownId(), in);
        swap->OnBtnSwapClicked();
        screen.Frames(2);
        ++done;
        // The totals run over both swaps, 1 and then 2. A swap that saved twice, or not at all,
        // fails in its own pass.
        EXPECT_EQ(screen.model.Sent<Cmd_UpdateSquad>(), done) << out << " for " << in;
        EXPECT_EQ(screen.model.analytics.teamEdits.size(), static_cast<std::size_t>(done)) << out << " for " << in;
    }
    EXPECT_EQ(screen.Stored().SoccerPlayerIds, (Ids{"fs_rico", "fin_vega", "pro_stone", "int_hawk"}));
    EXPECT_EQ(screen.Stored().GoalkeeperId, "gk_ivy");
    // The model turned down no command along the way, so the stored squad above is the result of
    // accepted saves.
    EXPECT_TRUE(screen.model.refusals.empty());
}

}  // namespace
}  // namespace orvo::squadtest
