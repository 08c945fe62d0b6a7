/*
 * Checks the end-of-match rules in two stages: a completion reason is grouped into an early-exit
 * code, a result type and a validity, and the type and validity then join the score and the
 * conceding side to give the outcome. The outcome test runs both stages in turn, so an error in
 * the grouping can show up there as well. A separate test covers the limits and starting values of
 * the stats and celebration records.
 */
#include <gtest/gtest.h>

#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/bridge/gameplay_result.h"

namespace orvo {
namespace {

using O = GameplayResult::MatchOutcome;

TEST(MatchEndUtils, GroupsEveryReason) {
    using R = GameplayCompleteReason;
    using E = MatchEarlyExitErrorCode;
    using T = GameplayResultType;
    using V = GameplayResultValidity;
    // Reasons are held as int so that raw numbers such as 13 and -4 can stand beside the
    // enumerators; the loop casts them back. 0, 13 and -4 must all land in the same UnknownError
    // group.
    const std::pair<int, ResultTypeGrouping> table[] = {
        {int(R::MatchFinish), {E::None, T::Finish, V::Success}},
        {int(R::ClientRequestedDisconnect), {E::None, T::Concede, V::Success}},
        {int(R::ReceivedClientDisconnectRequest), {E::OpponentDisconnect, T::Concede, V::Success}},
        {int(R::ForceQuit), {E::ForceQuit, T::None, V::ForceQuit}},
        {int(R::DisconnectedFromServer), {E::NetworkError, T::None, V::UnknownNetworkError}},
        {int(R::ServerSideNetworkError), {E::NetworkError, T::None, V::Success}},
        {int(R::SetupFail), {E::SetupFail, T::None, V::SetupFail}},
        {int(R::OpponentDisconnect), {E::OpponentDisconnect, T::Concede, V::Success}},
        {int(R::SinglePlayerQuit), {E::None, T::Concede, V::Success}},
        {int(R::HostQuit), {E::None, T::Concede, V::Success}},
        {int(R::ServerRequestedDisconnect), {E::ServerRequestedDisconnect, T::Concede, V::Success}},
        {int(R::SingleplayerSuspendTimeout),
         {E::SinglePlayerSuspendTimeout, T::None, V::SinglePlayerSuspendTimeout}},
        {0, {E::UnknownError, T::None, V::UnknownError}},
        {13, {E::UnknownError, T::None, V::UnknownError}},
        {-4, {E::UnknownError, T::None, V::UnknownError}},
    };
    for (const auto& [reason, grouping] : table) {
        EXPECT_EQ(MatchEndUtils::GetResultTypeGrouping(static_cast<R>(reason)), grouping) << reason;
    }
}

TEST(MatchEndUtils, WorksOutTheOutcome) {
    struct Case {
        GameplayCompleteReason reason;
        MatchScore score;
        TeamSide conceding;
        O outcome;
    };
    // A concession outranks the score: home leads 3-0 in the ClientRequestedDisconnect row, yet
    // conceding makes it an away win. ServerSideNetworkError is a draw even at 5-0, its group
    // pairing validity Success with no result type, while ForceQuit, whose validity is not
    // Success, stays Undefined at 0-1.
    const Case cases[] = {
        {GameplayCompleteReason::ServerSideNetworkError, {5, 0}, TeamSide::None, O::Draw},
        {GameplayCompleteReason::None, {1, 0}, TeamSide::None, O::Undefined},
        {static_cast<GameplayCompleteReason>(99), {1, 0}, TeamSide::None, O::Undefined},
        {GameplayCompleteReason::ClientRequestedDisconnect, {3, 0}, TeamSide::Home, O::AwayWin},
        {GameplayCompleteReason::OpponentDisconnect, {0, 3}, TeamSide::Away, O::HomeWin},
        {GameplayCompleteReason::MatchFinish, {2, 1}, TeamSide::None, O::HomeWin},
        {GameplayCompleteReason::MatchFinish, {1, 1}, TeamSide::None, O::Draw},
        {GameplayCompleteReason::MatchFinish, {0, 1}, TeamSide::None, O::AwayWin},
        {GameplayCompleteReason::ForceQuit, {0, 1}, TeamSide::None, O::Undefined},
    };
    for (const Case& c : cases) {
        auto grouping = MatchEndUtils::GetResultTypeGrouping(c.reason);
        EXPECT_EQ(MatchEndUtils::GetOutcome(c.score, c.conceding, grouping.GameplayResultValidity,
                                            grouping.GameplayResultType),
                  c.outcome)
            << static_cast<int>(c.reason);
    }
}

TEST(GameplayRecords, StatsClampAboveOnlyAndDefaultsHold) {
    // The cap is 100 and there is no floor: 150 and 101 come down to 100, while -5 stays and
    // Defence() turns it into -5 / 100 = -0.05.
    GameSoccerPlayerStats stats(150, 50, -5, 100, 101, 1);
    EXPECT_EQ(stats.ShotBase, 100);
    EXPECT_EQ(stats.DefenceBase, -5);
    EXPECT_FLOAT_EQ(stats.Defence(), -0.05f);
    EXPECT_EQ(stats.SkillBase, 100);
    // Four different values under the cap show that each argument reaches its own field; the
    // fifth, 500, shows that keepers are capped too.
    GameGoalkeeperStats keeper(10, 20, 30, 40, 500);
    EXPECT_EQ(keeper.DivingBase, 10);
    EXPECT_EQ(keeper.HandlingBase, 20);
    EXPECT_EQ(keeper.PassingBase, 30);
    EXPECT_EQ(keeper.RecoveryBase, 40);
    EXPECT_EQ(keeper.HealthBase, 100);
    auto celebration = GoalCelebrationGameData::MakeDefault();
    EXPECT_EQ(celebration.GoalCelebrationId, "GoalCelebration_ArmsRaised_01");
    EXPECT_FALSE(celebration.GoalCelebrationOverrideId);
    EXPECT_FLOAT_EQ(celebration.AnimationDuration, 2.5f);
    EXPECT_STREQ(GoalCelebrationGameData::OwnGoalReactId, "GoalCelebration_OwnGoal");
    EXPECT_FALSE(GoalCelebrationGameData::OwnGoalReactOverrideId);
    PlayerMatchStats side;
    // The side's own figures exist as zeros from the start, whereas its list of footballers starts
    // empty, so no slot can be read until it is filled.
    EXPECT_EQ(side.MatchTrackerResults.size(), 14u);
    EXPECT_TRUE(std::all_of(side.MatchTrackerResults.begin(), side.MatchTrackerResults.end(),
                            [](float v) { return v == 0; }));
    EXPECT_TRUE(side.CharacterResults.empty());
    CharacterMatchStats footballer("c1", 3);
    EXPECT_EQ(footballer.CharacterResults.size(), 20u);
    footballer[CharacterMatchResultType::GoalsScored] += 2;
    // Reading by position pins GoalsScored to index 19, the last of the 20 figures, so reordering
    // the enum fails here.
    EXPECT_EQ(footballer.CharacterResults[19], 2.0f);
}

}  // namespace
}  // namespace orvo
