// Where a match's end leads, per completion reason, and the end-of-match record it reports.
#include <gtest/gtest.h>

#include "foundation/collections/key_name.h"
#include "match/core/bridge/gameplay_result.h"
#include "metagame/client/online/matchmaking_online.h"
#include "ui/screens/home/match_result_routing.h"

namespace orvo::test {
namespace {

using Outcome = GameplayResult::MatchOutcome;

// Writes five slots of the tracker array, each indexed by the enum's numeric value, and leaves the
// other slots as PlayerMatchStats starts them. The two trigger counts are the same for both sides,
// so only goals, passes and tackles can show which team's statistics ended up in a record.
PlayerMatchStats Stats(float goals, float passes, float tackles) {
    PlayerMatchStats stats;
    stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::TotalGoals)] = goals;
    stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::SuccessfulPasses)] = passes;
    stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::SuccessfulTackles)] = tackles;
    // The fraction lets the conversion test tell truncation, which gives 2, from rounding, which
    // would give 3.
    stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::AbilitiesTriggerTotalCount)] = 2.9f;
    stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::SkillsTriggerTotalCount)] = 5;
    return stats;
}

// Builds the data a finished match hands to the routing. Validity, result type and error code all
// come from the grouping of the reason, so the tests below exercise that mapping together with the
// decision. The result pointer is set for every reason, so a match that is not reported is turned
// down for its grouping, tutorial flag or outcome, not for a null result.
GameplayCompleteData Ended(GameplayCompleteReason reason, Outcome outcome = Outcome::HomeWin, bool tutorial = false) {
    const ResultTypeGrouping grouping = MatchEndUtils::GetResultTypeGrouping(reason);
    GamePlayerProfileData home, away;
    // Only the away profile gets trophies and a rating. The home profile keeps its defaults, which
    // makes a mix-up of the two visible in a converted record.
    away.LeagueTrophies = 410;
    away.MMR = 1530;
    auto result = std::make_shared<GameplayResult>(MatchScore{}, Stats(3, 12, 4), Stats(1, 7, 2), home, away, tutorial,
                                                   true, grouping.GameplayResultType, outcome, LocalPlayerNetworkStatus{});
    return GameplayCompleteData{grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, result};
}

// OpponentDisconnect is listed twice to pin down how duplicates resolve: the lookup in the last
// test must return the earlier texts. None has no entry, which gives that test its miss.
const UIEarlyMatchExitPopupDatabase kPopups({
    {MatchEarlyExitErrorCode::OpponentDisconnect, {"Popup/OpponentLeft", "Popup/OpponentLeftBody"}},
    {MatchEarlyExitErrorCode::NetworkError, {"Popup/Network", "Popup/NetworkBody"}},
    {MatchEarlyExitErrorCode::OpponentDisconnect, {"Popup/Second", "Popup/SecondBody"}},
});

// Each reason is decided twice, once with the popup table and once with an empty one. The table
// may change only the route: OpponentDisconnect goes to EarlyExitPopup when its code has texts and
// falls back to Home when it has none, while sendEndMatch stays true in both runs.
TEST(MatchResultRoutingTest, EachCompletionReasonLeadsWhereItShould) {
    using R = GameplayCompleteReason;
    struct Case {
        R reason;
        bool sendEndMatch;
        MatchExitRoute withPopups;
        MatchExitRoute withoutPopups;
    };
    const std::vector<Case> cases = {
        {R::MatchFinish, true, MatchExitRoute::PostMatch, MatchExitRoute::PostMatch},
        {R::ClientRequestedDisconnect, true, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::SinglePlayerQuit, true, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::HostQuit, true, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::ReceivedClientDisconnectRequest, true, MatchExitRoute::EarlyExitPopup, MatchExitRoute::Home},
        {R::OpponentDisconnect, true, MatchExitRoute::EarlyExitPopup, MatchExitRoute::Home},
        {R::ServerRequestedDisconnect, true, MatchExitRoute::Home, MatchExitRoute::Home},
        // Valid but without a result: not reported as a played match.
        {R::ServerSideNetworkError, false, MatchExitRoute::EarlyExitPopup, MatchExitRoute::Home},
        {R::DisconnectedFromServer, false, MatchExitRoute::EarlyExitPopup, MatchExitRoute::Home},
        {R::ForceQuit, false, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::SetupFail, false, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::SingleplayerSuspendTimeout, false, MatchExitRoute::Home, MatchExitRoute::Home},
        {R::None, false, MatchExitRoute::Home, MatchExitRoute::Home},
    };
    for (const Case& c : cases) {
        // Names the reason in a failure message, since the expectations below are shared by all
        // the cases.
        SCOPED_TRACE(KeyName(c.reason));
        const MatchEndDecision with = MatchResultRouting::Decide(Ended(c.reason), false, kPopups, false);
        EXPECT_EQ(with.sendEndMatch, c.sendEndMatch);
        EXPECT_EQ(with.route, c.withPopups);
        const MatchEndDecision without = MatchResultRouting::Decide(Ended(c.reason), false, {}, false);
        EXPECT_EQ(without.route, c.withoutPopups);
        EXPECT_EQ(without.sendEndMatch, c.sendEndMatch);
    }
}

// A tutorial match overrides two results of the ordinary table. MatchFinish is no longer reported
// and leads to ContentUpdate or Home instead of PostMatch, and a suspend time-out leads to
// TutorialLoading instead of Home.
TEST(MatchResultRoutingTest, TutorialMatchesAreNeverReportedAndLeadToTheContentUpdateOrBack) {
    using R = GameplayCompleteReason;
    struct Case {
        R reason;
        bool contentUpdateNeeded;
        MatchExitRoute route;
    };
    const std::vector<Case> cases = {
        {R::MatchFinish, true, MatchExitRoute::ContentUpdate},
        {R::MatchFinish, false, MatchExitRoute::Home},
        {R::SingleplayerSuspendTimeout, false, MatchExitRoute::TutorialLoading},
        {R::SinglePlayerQuit, false, MatchExitRoute::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.reason));
        // The tutorial is flagged both inside the result and in the second argument. The outcome
        // is a defined one, so the missing report cannot be put down to an undefined outcome.
        const MatchEndDecision decision =
            MatchResultRouting::Decide(Ended(c.reason, Outcome::HomeWin, true), true, {}, c.contentUpdateNeeded);
        EXPECT_FALSE(decision.sendEndMatch);
        EXPECT_EQ(decision.route, c.route);
    }
    EXPECT_STREQ(MatchResultRouting::ScreenOf(MatchExitRoute::TutorialLoading), "UIFTUELoading");
    // The popup route has no screen name of its own; it resolves to the home screen.
    EXPECT_STREQ(MatchResultRouting::ScreenOf(MatchExitRoute::EarlyExitPopup), "UIHomeScreen");
}

TEST(MatchResultRoutingTest, TheEndOfMatchRecordIsTheLocalSidesAndAnUndefinedOutcomeIsNotReported) {
    struct Case {
        Outcome outcome;
        bool localHome;
        PlayerEndMatchOutcome expected;
    };
    // The outcome is stored as home or away and has to be turned to the local player's view:
    // HomeWin reads as MyVictory when the local team is home and as MyDefeat when it is away. A
    // draw needs no turning.
    const std::vector<Case> cases = {
        {Outcome::HomeWin, true, PlayerEndMatchOutcome::MyVictory}, {Outcome::HomeWin, false, PlayerEndMatchOutcome::MyDefeat},
        {Outcome::AwayWin, true, PlayerEndMatchOutcome::MyDefeat},  {Outcome::AwayWin, false, PlayerEndMatchOutcome::MyVictory},
        {Outcome::Draw, false, PlayerEndMatchOutcome::Draw},
    };
    for (const Case& c : cases) {
        const PlayerEndMatchStats stats = GameplaySessionHelpers::ConvertGameplayResult(
            Stats(3, 12, 4), Stats(1, 7, 2), c.localHome, c.outcome, 410, 1530);
        EXPECT_EQ(stats.Outcome, c.expected);
    }
    // The local team away: its own goals from the away statistics, the home profile as the opponent's.
    GameplayCompleteData ended = Ended(GameplayCompleteReason::MatchFinish, Outcome::AwayWin);
    // The side and the trophies are changed on a copy, so the result held by `ended` keeps its
    // values.
    auto away = std::make_shared<GameplayResult>(*ended.GameplayResult);
    away->IsLocalTeamHome = false;
    // 99 differs from the 410 on the away profile, so the trophy check below fails if the opponent
    // is read from the wrong side.
    away->HomePlayerProfileData.LeagueTrophies = 99;
    const PlayerEndMatchStats stats = *GameplaySessionHelpers::TryConvertGameplayResult(*away);
    EXPECT_EQ(stats.Outcome, PlayerEndMatchOutcome::MyVictory);
    // Home was built from Stats(3, 12, 4) and away from Stats(1, 7, 2). With the local team away,
    // its own goals are 1, the opponent's 3 and its passes 7.
    EXPECT_EQ(stats.MyGoalsScored, 1);
    EXPECT_EQ(stats.OpponentGoalsScored, 3);
    EXPECT_EQ(stats.NumberOfSuccessfulPasses, 7);
    EXPECT_EQ(stats.AbilitiesTriggeredCount, 2) << "truncated toward zero";
    EXPECT_EQ(stats.OtherPlayerLeagueTrophies, 99);

    // With a defined outcome the same reason is reported and leads to PostMatch. The undefined
    // outcome alone turns that into no report and the Home route, without an exception.
    const MatchEndDecision undefined =
        MatchResultRouting::Decide(Ended(GameplayCompleteReason::MatchFinish, Outcome::Undefined), false, {}, false);
    EXPECT_FALSE(undefined.sendEndMatch);
    EXPECT_EQ(undefined.route, MatchExitRoute::Home);
    // The direct conversion is stricter than the routing: it throws on an undefined outcome, so a
    // caller has to rule that out first.
    EXPECT_THROW(GameplaySessionHelpers::ConvertGameplayResult({}, {}, true, Outcome::Undefined, 0, 0),
                 std::invalid_argument);
}

// The length is handed in by the caller and must come through unchanged. Outcome and error code
// are written as the names of their enum values, and the match information is carried along whole
// enough to keep its id.
TEST(MatchResultRoutingTest, TheMatchEndEventCarriesTheMatchsOwnLength) {
    GameplayCompleteData ended = Ended(GameplayCompleteReason::OpponentDisconnect, Outcome::HomeWin);
    MatchInformation information;
    information.MatchId = "m-1";
    const MatchEndEventInfo info = GameplaySessionHelpers::MakeMatchEndEvent(ended, information, 180.0f);
    EXPECT_EQ(info.MatchLength, 180.0f);
    EXPECT_EQ(info.MatchOutcome, "HomeWin");
    EXPECT_EQ(info.ErrorCode, "OpponentDisconnect");
    EXPECT_EQ(info.GameMode, "Standard");
    EXPECT_EQ(info.MatchInfo.MatchId, "m-1");
}

// The ending is worked out from a cancelled flag and an optional exception. Found takes both a
// false flag and a null exception; a time-out or a cancellation counts as closing the search even
// though it arrives as an exception.
TEST(MatchResultRoutingTest, ACancelledOrTimedOutSearchClosesAndAnyOtherFailureIsAFault) {
    using S = MatchResultRouting::SearchEnding;
    // Wraps a single exception, so that the cases prove the classification looks inside an
    // aggregate: a wrapped TimeoutException is a close, a wrapped runtime_error a fault.
    const auto aggregate = [](std::exception_ptr inner) {
        return std::make_exception_ptr(AggregateException({std::move(inner)}));
    };
    struct Case {
        bool cancelled;
        std::exception_ptr failure;
        S ending;
    };
    const std::vector<Case> cases = {
        {false, nullptr, S::Found},
        {true, nullptr, S::CancelledOrTimedOut},
        {false, aggregate(std::make_exception_ptr(TimeoutException("hard time-out"))), S::CancelledOrTimedOut},
        {false, std::make_exception_ptr(OperationCancelled()), S::CancelledOrTimedOut},
        {false, aggregate(std::make_exception_ptr(std::runtime_error("500"))), S::Faulted},
        {false, std::make_exception_ptr(std::runtime_error("no queue")), S::Faulted},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(MatchResultRouting::ClassifySearchEnding(cases[i].cancelled, cases[i].failure), cases[i].ending) << i;
    }
    UIPopupData data;
    EXPECT_TRUE(kPopups.TryGetReasonPopupData(MatchEarlyExitErrorCode::OpponentDisconnect, data));
    EXPECT_EQ(data.Header, "Popup/OpponentLeft") << "the first entry of a code wins";
    // `data` still holds the texts of the previous hit here. A miss must therefore reset it, not
    // merely return false, or the comparison with an empty popup would fail.
    EXPECT_FALSE(kPopups.TryGetReasonPopupData(MatchEarlyExitErrorCode::None, data));
    EXPECT_EQ(data, UIPopupData{});
}

}  // namespace
}  // namespace orvo::test
