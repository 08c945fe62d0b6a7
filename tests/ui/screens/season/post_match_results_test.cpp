// The post-match pages' values: statistics written as whole numbers and shares, and the league rank bar of a
// match over the shipped trophy road (a win inside a rank, a loss at the top rank, demotions).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "metagame/model/configs/progression_configs.h"
#include "ui/screens/season/post_match_results.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::test {
namespace {

TEST(PostMatchStatistics, ValuesRoundHalvesToEvenAndSharesCarryAPercentSign) {
    struct Case {
        float value;
        bool percent;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{2.5f, true, "2%"},
                                           {3.5f, false, "4"},
                                           {66.67f, true, "67%"},
                                           {0.0f, false, "0"},
                                           {std::numeric_limits<float>::quiet_NaN(), true, "0%"}})
        EXPECT_EQ(FormatResultValue(c.value, c.percent), c.text) << c.value;
    const auto [home, away] = ResultShares(30, 10);
    EXPECT_FLOAT_EQ(home, 75);
    EXPECT_FLOAT_EQ(away, 25);
    EXPECT_EQ(FormatResultValue(ResultShares(0, 0).first, true), "0%") << "no possession on either side";
}

TEST(PostMatchRankBar, FillsWithinARankIsFullAtTheTopAndDemotesOnce) {
    squadtest::ShippedDataModel model;
    const auto& road = model.Current()->GetAllTrophyRoadConfig();
    ASSERT_GE(road.size(), 3u);
    const int top = road.back()->TrophyRequired;

    // A win inside the second rank (100 to 200 trophies).
    LeagueRankBar win = MakeLeagueRankBar(*model.Current(), 150, 180);
    EXPECT_TRUE(win.shown && win.hasSpan);
    EXPECT_FLOAT_EQ(win.before, 0.5f);
    EXPECT_FLOAT_EQ(win.after, 0.8f);
    EXPECT_EQ(LeagueRankBarSequence(win).OnBarAnimationEnded(), LeagueRankBarSequence::Next::None);
    EXPECT_EQ(LeagueRankBarSequence(MakeLeagueRankBar(*model.Current(), 190, 210)).OnBarAnimationEnded(),
              LeagueRankBarSequence::Next::Promotion);

    // A win at the top rank shows no bar; a loss that keeps the top rank has no span: full, and no promotion.
    EXPECT_FALSE(MakeLeagueRankBar(*model.Current(), top + 50, top + 80).shown);
    LeagueRankBar topLoss = MakeLeagueRankBar(*model.Current(), top + 50, top + 20);
    EXPECT_TRUE(topLoss.shown);
    EXPECT_FALSE(topLoss.hasSpan);
    EXPECT_FLOAT_EQ(topLoss.before, 1.0f);
    EXPECT_FLOAT_EQ(topLoss.after, 1.0f);
    EXPECT_EQ(LeagueRankBarSequence(topLoss).OnBarAnimationEnded(), LeagueRankBarSequence::Next::None);

    // Down from the second rank to exactly the first rank's requirement: one demotion, whose bar is full in
    // the new rank and drains to its start.
    LeagueRankBarSequence down(MakeLeagueRankBar(*model.Current(), 110, 0));
    ASSERT_EQ(down.OnBarAnimationEnded(), LeagueRankBarSequence::Next::Demotion);
    down.Demote(*model.Current(), 110, 0);
    EXPECT_EQ(down.Bar().rankTrophies, 0);
    EXPECT_FLOAT_EQ(down.Bar().before, 1.0f);
    EXPECT_FLOAT_EQ(down.Bar().after, 0.0f);
    EXPECT_EQ(down.OnBarAnimationEnded(), LeagueRankBarSequence::Next::None) << "the demotion happens once";
}

}  // namespace
}  // namespace orvo::test
