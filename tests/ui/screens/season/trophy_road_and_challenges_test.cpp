// The trophy road's steps (ranges, sizes, walks between league tiers), its count-up and claims over the
// shipped road, and the daily challenges' order, claim-all button and zero-quantity challenges.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/button.h"
#include "metagame/model/configs/progression_configs.h"
#include "ui/screens/season/challenge_items.h"
#include "ui/screens/season/daily_challenges_panel.h"
#include "ui/screens/season/trophy_road_data.h"
#include "ui/screens/season/trophy_road_list.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::test {
namespace {

using squadtest::ShippedDataModel;

// Checks the trophy road in three layers, each on data small enough to work out by hand. Free
// functions turn a list of steps and a reward config into road data, then measure and search it.
// The scroll viewer is run over the shipped model with a stub list, its clock advanced by hand
// instead of by frames. The challenges panel is handed lists directly, so its sorting and button
// state are tested without opening it. The tests share nothing but the helpers: each builds its
// own model and scenes.
TrophyRoadConfig Step(TrophyRoadLeagueTier tier, int rank, int trophies) {
    TrophyRoadConfig step;
    step.LeagueTier = tier;
    step.LeagueRank = rank;
    step.TrophyRequired = trophies;
    return step;
}

// One road of three steps, at 0, 100 and 300 trophies, serves the range, reward, size and search
// checks, so a change to the steps or rewards shifts the expected numbers further down.
TEST(TrophyRoadSteps, RangesRewardsSizesAndWalks) {
    using T = TrophyRoadLeagueTier;
    SeasonTrophyRoadRewardsConfig rewards;
    // Rewards meet steps by trophy count. Two of them ask for 100, so the step at 100 has to
    // choose one, and none asks for 0, which leaves the first step without a reward list.
    rewards.TrophyRoadRewards = {{"R100", 100, {{"Coin", 50}}}, {"R100b", 100, {{"Gem", 5}}}, {"R300", 300, {{"box_rare", 1}}}};
    const auto steps = BuildTrophyRoadData({Step(T::Wooden, 1, 0), Step(T::Wooden, 2, 100), Step(T::Iron, 1, 300)},
                                           &rewards);
    ASSERT_EQ(steps.size(), 3u);
    // Neighbouring steps meet half way between their trophy counts: (0 + 100) / 2 = 50 and (100 +
    // 300) / 2 = 200. The outer ends have no neighbour to share with, so the road starts at 0 and
    // stops at the last step's own 300.
    const std::vector<std::pair<float, float>> ranges = {{0, 50}, {50, 200}, {200, 300}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[i].TrophyRangeMin, ranges[i].first) << i;
        EXPECT_FLOAT_EQ(steps[i].TrophyRangeMax, ranges[i].second) << i;
    }
    EXPECT_EQ(steps[1].RewardId, "R100") << "the first reward of equal trophies";
    EXPECT_FALSE(steps[0].HasRewardList);

    // A lone step has no neighbour to measure against, so its range collapses to 0..0 even though
    // it asks for 40. The null reward config is legal input here and means a road without rewards.
    const auto single = BuildTrophyRoadData({Step(T::Wooden, 1, 40)}, nullptr);
    EXPECT_FLOAT_EQ(single[0].TrophyRangeMin, 0);
    EXPECT_FLOAT_EQ(single[0].TrophyRangeMax, 0);

    // What the list measures is what the cells draw: tier cells (ranks 0 and 1) are the wide ones, whatever
    // carries a reward.
    TrophyRoadCellSizes sizes;
    // The ranks run 1, 2, 1, which makes the widths 450, 400, 450. Asking for 99 steps counts just
    // the three that exist, giving 1300. The height keeps its default, so the vertical check
    // scales with whatever that is.
    sizes.normalWidth = 400;
    sizes.tierWidth = 450;
    EXPECT_FLOAT_EQ(TrophyRoadItemsSize(steps, sizes, 2).x, 450 + 400);
    EXPECT_FLOAT_EQ(TrophyRoadItemsSize(steps, sizes, 99).x, 450 + 400 + 450);
    EXPECT_FLOAT_EQ(TrophyRoadItemsSize(steps, sizes, 3).y, 3 * sizes.height);

    struct Walk {
        const char* what;
        int found, expected;
    };
    // -1 is the answer for nothing found. 120 falls in the second step's 50..200, while 301 is one
    // past the road's end at 300. The only later step of rank 1 carries a reward, so the forward
    // walk finds no tier; walking back from 300 passes the rank 2 step and stops at step 0.
    for (const Walk& w : std::vector<Walk>{
             {"snap to 120", TrophyRoadSnapIndex(steps, 120), 1},
             {"snap beyond the road", TrophyRoadSnapIndex(steps, 301), -1},
             {"next tier after 0", TrophyRoadNextTierIndex(steps, 0), -1},  // later steps all carry rewards
             {"previous tier from 300", TrophyRoadPrevTierIndex(steps, 300, 2), 0},
             {"item on two steps: the last", TrophyRoadIndexOfItem(steps, "box_rare"), 2},
             {"item not on the road", TrophyRoadIndexOfItem(steps, "nothing"), -1},
         })
        EXPECT_EQ(w.found, w.expected) << w.what;
}

// The save command must go out when the count reaches the current trophies, neither at each step
// nor again on hiding. Counting sent commands after each call shows at which moment it happens.
TEST(TrophyRoadList, CountsUpLinearlyThenSavesTheViewedTrophiesOnce) {
    ShippedDataModel model;
    model.Edit([](UserData& data) {
        data.LeagueData.UserViewedTrophyCount = 40;
        data.LeagueData.CurrentTrophyCount = 100;
    });
    SceneManager scenes;
    Ref<SceneObject> object = scenes.CreateObject("Road");
    // Stands in for the scrolling list and remembers nothing but the total count, which is all the
    // viewer's result is compared with. It draws no cells and has no content object.
    struct NoCells final : ILoopScrollRect {
        void SetSources(ILoopScrollPrefabSource*, ILoopScrollDataSource*, const Object&) override {}
        int TotalCount() const override { return count; }
        void SetTotalCount(int value) override { count = value; }
        void RefillCells() override {}
        void RefreshCells() override {}
        void ClearCells() override {}
        void ScrollToCellWithinTime(int, float) override {}
        SceneObject* Content() const override { return nullptr; }
        bool IsHorizontal() const override { return true; }
        bool IsVertical() const override { return false; }
        int count = 0;
    } list;
    auto& road = object->AddComponent<UITrophyRoadLoopScrollViewer>();
    road.list = &list;
    road.Initialize(&model);
    road.ShowUI();
    EXPECT_EQ(list.count, static_cast<int>(road.Data().size()));
    EXPECT_EQ(road.AnimatedTrophies(), 40);
    // The whole count-up takes two seconds whatever the distance: 40 + (100 - 40) * 0.5 = 70 after
    // the first, 100 after the second.
    road.StepCountUp(1.0f);  // half way along the straight line
    EXPECT_EQ(road.AnimatedTrophies(), 70);
    EXPECT_EQ(model.Sent<Cmd_SaveViewedTrophyLeagueData>(), 0);
    road.StepCountUp(1.0f);
    EXPECT_EQ(road.AnimatedTrophies(), 100);
    EXPECT_EQ(model.Sent<Cmd_SaveViewedTrophyLeagueData>(), 1);
    road.HideUI();  // nothing left unviewed: no second save
    EXPECT_EQ(model.Sent<Cmd_SaveViewedTrophyLeagueData>(), 1);
}

// The sorting function is static and takes the user's model with the list, so no panel exists
// until the button checks below.
TEST(DailyChallenges, OrderClaimAllButtonAndAChallengeOfNothing) {
    ShippedDataModel model;
    auto challenge = [](std::string id, std::string config, int current, int required) {
        ChallengeData c;
        c.InstanceId = std::move(id);
        c.ConfigId = std::move(config);
        c.CurrentQuantity = current;
        c.RequiredQuantity = required;
        return c;
    };
    // The progress ratios are 3/4, 1/1 and 0/5, handed over in the order a, b, c; the expected
    // order is b, a, c.
    const auto sorted = UIDailyChallengesPanel::GetSortedList(
        *model.Current(), {challenge("a", "ch_play_1", 3, 4), challenge("b", "ch_win_1", 1, 1),
                           challenge("c", "ch_goals_5", 0, 5)});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].InstanceId, "b") << "1/1 before 3/4";
    EXPECT_EQ(sorted[2].InstanceId, "c");

    // Zero of zero counts as full progress and as completed, so such a challenge can't stay open
    // forever.
    EXPECT_FLOAT_EQ(ChallengeProgress(challenge("z", "ch_play_1", 0, 0)), 1.0f) << "no division by zero";
    EXPECT_TRUE(challenge("z", "ch_play_1", 0, 0).IsCompleted());

    SceneManager scenes;
    Ref<SceneObject> panelObject = scenes.CreateObject("UIDailyChallenges");
    Ref<SceneObject> claimAll = scenes.CreateObject("ClaimAll");
    auto& button = claimAll->AddComponent<Button>();
    auto& panel = panelObject->AddComponent<UIDailyChallengesPanel>();
    panel._btnClaimAll = claimAll;
    struct Case {
        int completed;
        bool shown, interactable;
    };
    // Of three challenges the first c.completed are at 1/1 and the others at 0/1. The button is
    // shown for any non-empty list but can be pressed only from two completed ones on; with a
    // single one it stays visible and disabled.
    for (const Case& c : std::vector<Case>{{0, true, false}, {1, true, false}, {2, true, true}}) {
        std::vector<ChallengeData> daily;
        for (int i = 0; i < 3; ++i)
            daily.push_back(challenge("d" + std::to_string(i), "ch_play_1", i < c.completed ? 1 : 0, 1));
        panel.UpdateClaimAllButton(daily);
        EXPECT_EQ(claimAll->IsActiveSelf(), c.shown) << c.completed;
        EXPECT_EQ(button.Interactable(), c.interactable) << c.completed;
    }
    // An empty list hides the button's object altogether instead of disabling the button.
    panel.UpdateClaimAllButton({});
    EXPECT_FALSE(claimAll->IsActiveSelf());
}

}  // namespace
}  // namespace orvo::test
