// The rewards screen's order (boxes, then every new footballer on its own, then the summary) and grouping,
// and what the post-match screen reads from a result.
#include <gtest/gtest.h>

#include "metagame/fixture/meta_fixture.h"
#include "ui/screens/match/post_match_outcome.h"
#include "ui/screens/match/rewards_flow.h"

namespace orvo::test {
namespace {

GameplayResult Result(int home, int away, bool localIsHome,
                      GameplayResult::MatchOutcome outcome = GameplayResult::MatchOutcome::Undefined) {
    return GameplayResult(
        ::orvo::MatchScore{static_cast<std::int16_t>(home), static_cast<std::int16_t>(away)}, {}, {}, {}, {},
        false, localIsHome, GameplayResultType::Finish, outcome, {});
}

using RewardsFlow::Step;

TEST(RewardsFlow, EveryNewFootballerIsRevealedThenTheSummary) {
    const IConfigSource& configs = *MetaFixtureConfigs();
    struct Case {
        const char* what;
        std::vector<Item> list;
        std::vector<Step> steps;  // at index 0, 1, ...
    };
    const Case cases[] = {
        // The last of several new footballers is revealed too, not left to the summary.
        {"three footballers",
         {{"fin_common", 1}, {"play_rare", 1}, {"keeper_common", 1}},
         {Step::Reveal, Step::Reveal, Step::Reveal, Step::Summary}},
        {"one footballer", {{"fin_common", 1}}, {Step::Reveal, Step::Summary}},
        {"footballer and coins", {{"play_rare", 1}, {"Coin", 50}}, {Step::Reveal, Step::Summary}},
        {"coins only", {{"Coin", 50}}, {Step::Summary}},
        {"only XP", {{"Xp", 20}}, {Step::Summary}},
        {"a skin is no footballer", {{"fin_common_Skin_Red", 1}}, {Step::Summary}},
    };
    for (const Case& c : cases) {
        std::vector<Item> list = c.list;
        RewardsFlow::SortForDisplay(list, configs);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(RewardsFlow::NextStep(list, i, configs), c.steps[i]) << c.what << " at " << i;
    }
}

TEST(RewardsFlow, DisplayListMergeSortAndSummaryGrouping) {
    const IConfigSource& configs = *MetaFixtureConfigs();
    // A fresh start copies the unviewed rewards; a return updates the amounts and appends what is new.
    const std::vector<Item> unviewed = {{"Coin", 50}, {"fin_common", 1}};
    EXPECT_EQ(RewardsFlow::MergeUnviewed(std::nullopt, unviewed), unviewed);
    EXPECT_EQ(RewardsFlow::MergeUnviewed(std::vector<Item>{{"Coin", 10}, {"Gem", 5}}, unviewed),
              (std::vector<Item>{{"Coin", 50}, {"Gem", 5}, {"fin_common", 1}}));

    std::vector<Item> list = {{"Gem", 5}, {"Coin", 50}, {"play_rare", 1}, {"fin_common", 1}};
    RewardsFlow::SortForDisplay(list, configs);
    EXPECT_EQ(list, (std::vector<Item>{{"fin_common", 1}, {"play_rare", 1}, {"Coin", 50}, {"Gem", 5}}));

    // Two items of one id are one summary item with the summed amount; the XP flies to its bar instead.
    const std::vector<Item> summary =
        RewardsFlow::SortRewards({{"Coin", 50}, {"Xp", 20}, {"Coin", 25}, {"Gem", 5}}, configs);
    EXPECT_EQ(summary, (std::vector<Item>{{"Coin", 75}, {"Gem", 5}}));
    EXPECT_TRUE(RewardsFlow::SortRewards({{"Xp", 20}}, configs).empty());
}

TEST(PostMatch, OutcomeFromTheLocalSide) {
    struct Case {
        int home, away;
        bool localIsHome;
        PostMatch::Outcome outcome;
    };
    const Case cases[] = {
        {1, 2, false, PostMatch::Outcome::Victory},  // away and ahead: the away goals are compared
        {1, 2, true, PostMatch::Outcome::Defeat},   {3, 0, true, PostMatch::Outcome::Victory},
        {0, 0, true, PostMatch::Outcome::Draw},     {2, 2, false, PostMatch::Outcome::Draw},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostMatch::OutcomeOf(Result(c.home, c.away, c.localIsHome)), c.outcome)
            << c.home << "-" << c.away << " home " << c.localIsHome;
    }
    EXPECT_STREQ(PostMatch::WordOf(PostMatch::Outcome::Draw), "Draw");
}

TEST(PostMatch, XpLinesOnlyForAMatchWithAnOutcome) {
    MetaFixture fixture;
    GameplayResult result = Result(2, 1, true, GameplayResult::MatchOutcome::HomeWin);
    int xp = 0;
    for (const MatchResultXPGainResult& line : PostMatch::XpLines(result, fixture.model))
        xp += line.XPAmount;
    EXPECT_GT(xp, 0);
    result.Outcome =
        GameplayResult::MatchOutcome::Undefined;  // no record: nothing is counted, nothing throws
    EXPECT_TRUE(PostMatch::XpLines(result, fixture.model).empty());
}

}  // namespace
}  // namespace orvo::test
