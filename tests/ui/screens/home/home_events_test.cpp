// The home screen's decisions from the model: one home event a pass in their order, the league bar's
// share, the buttons, the breadcrumbs and the ticket countdown; and where a collected reward flies to.
#include <gtest/gtest.h>

#include "metagame/fixture/meta_fixture.h"
#include "ui/screens/home/home_events.h"
#include "ui/screens/home/reward_fly.h"
#include "ui/screens/home/season_demotion_notify_panel.h"

namespace orvo::test {
namespace {

using HomeEvents::Decision;

// Checks the home screen's choices as plain functions of the model: a test edits the fixture's
// user data or clock, asks, and compares the answer, with no screen built. The first test is one
// sequence, in which a step removes the condition that won the pass before, so its steps can't be
// reordered. The tests on reward flight and season results need no model and work on plain values.
TEST(HomeEvents, RunOneRuleAPassInTheirOrder) {
    MetaFixture fixture;
    UserData& user = fixture.Data();
    user.LeagueData.CurrentTrophyCount = 120;  // Iron by trophies, still Wooden as stored
    user.LeagueData.UserHasViewedSeasonEnd = false;
    // Three conditions now hold at once: a promotion due, an unseen season end and an unviewed
    // reward. The calls below show which of them goes first.
    user.RewardsData.UnviewedRewards = {{"Coin", 50}};
    EXPECT_EQ(HomeEvents::Decide(fixture.model, nullptr), (Decision{true, {"UILeagueRankUp"}, false}));

    // Storing the tier that 120 trophies are worth ends the promotion. The season notice comes
    // next, still ahead of the waiting reward.
    user.LeagueData.CurrentLeagueTier = TrophyRoadLeagueTier::Iron;  // the promotion ran
    EXPECT_EQ(HomeEvents::Decide(fixture.model, nullptr),
              (Decision{false, {"UISeasonDemotionNotify"}, false}));

    user.LeagueData.UserHasViewedSeasonEnd = true;
    EXPECT_EQ(HomeEvents::Decide(fixture.model, nullptr), (Decision{false, {"UIRewards"}, true}));

    // An XP reward still to fly leaves the bar to its flight.
    const std::vector<Item> toFly = {{"Coin", 50}, {"Xp", 30}};
    // The Xp item in the list turns the refresh off; with coins alone, or with no list at all, the
    // bar is refreshed.
    EXPECT_EQ(HomeEvents::Decide(fixture.model, &toFly), (Decision{false, {"UIRewards"}, false}));
    const std::vector<Item> coinsOnly = {{"Coin", 50}};
    EXPECT_TRUE(HomeEvents::Decide(fixture.model, &coinsOnly).refreshXpBar);

    user.RewardsData.UnviewedRewards.clear();
    EXPECT_EQ(HomeEvents::Decide(fixture.model, nullptr), (Decision{false, {}, true}));
    user.RewardsData.PendingGachas = {{Item("box_common", 1), "gacha-1"}};  // a box waits on its own
    EXPECT_EQ(HomeEvents::Decide(fixture.model, nullptr), (Decision{false, {"UIRewards"}, true}));
}

TEST(HomeEvents, LeagueBarIsTheShareOfTheRankSpan) {
    struct Case {
        int trophies;
        TrophyRoadLeagueTier tier;
        HomeEvents::LeagueProgress expected;
    };
    // The expected numbers give the spans: 75 trophies with 25 gained put the start of Wooden at
    // 50, and a span of 50 ends it at 100, where Iron begins (199 - 99 = 100). So 75 fills 25 / 50
    // = 0.5, and 50 gives an empty bar that is still shown.
    const Case cases[] = {
        {75, TrophyRoadLeagueTier::Wooden, {true, 25, 50, 0.5f}},  // an integer division would give 0
        {50, TrophyRoadLeagueTier::Wooden, {true, 0, 50, 0.f}},
        {199, TrophyRoadLeagueTier::Iron, {true, 99, 100, 0.99f}},
        {250, TrophyRoadLeagueTier::Bronze, {false, 0, 0, 0.f}},  // the top rank has no bar
    };
    for (const Case& c : cases) {
        MetaFixture fixture;
        fixture.Data().LeagueData.CurrentTrophyCount = c.trophies;
        fixture.Data().LeagueData.CurrentLeagueTier = c.tier;
        const HomeEvents::LeagueProgress progress = HomeEvents::MakeLeagueProgress(fixture.model);
        EXPECT_EQ(progress.showBar, c.expected.showBar) << c.trophies;
        EXPECT_EQ(progress.gained, c.expected.gained) << c.trophies;
        EXPECT_EQ(progress.span, c.expected.span) << c.trophies;
        EXPECT_FLOAT_EQ(progress.fill, c.expected.fill) << c.trophies;
    }
}

TEST(HomeEvents, SeasonPassButtonAndBreadcrumbFollowARunningPass) {
    MetaFixture during;
    EXPECT_EQ(HomeEvents::MakeHomeButtons(during.model), (HomeEvents::HomeButtons{true, true}));
    // The breadcrumb is an optional. This checks that there is an answer at all while a pass runs,
    // whatever it is; empty, as below, means no answer rather than false.
    EXPECT_TRUE(HomeEvents::MakeBreadcrumbs(during.model).seasonPass.has_value());

    MetaFixture after;
    after.clock->Set(DateTime::FromParts(2027, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(HomeEvents::MakeHomeButtons(after.model), (HomeEvents::HomeButtons{true, false}));
    EXPECT_FALSE(HomeEvents::MakeBreadcrumbs(after.model).seasonPass.has_value());  // left as it was
}

TEST(HomeEvents, ProfileBreadcrumbForAnUnseenUnlock) {
    MetaFixture fixture;
    UserProfileData& profile = fixture.Data().ProfileData;
    // Banners, titles and a waiting level-up are taken out first, so that the avatars alone decide
    // the first result.
    profile.BannerData.BannerDataList.clear();
    profile.TitleData.TitleDataList.clear();
    fixture.Data().Currencies["Xp"] = 0;  // no level-up waiting
    // Neither avatar counts as an unseen unlock: a1 has both flags set and a2 has neither. The
    // title below, true and then false, does.
    profile.AvatarData.AvatarDataList = {{"a1", true, true}, {"a2", false, false}};
    EXPECT_FALSE(HomeEvents::MakeBreadcrumbs(fixture.model).profile);
    fixture.Data().ProfileData.TitleData.TitleDataList = {{"t1", true, false}};
    EXPECT_TRUE(HomeEvents::MakeBreadcrumbs(fixture.model).profile);
}

TEST(HomeEvents, TicketCountdownShowsDaysPastADay) {
    using std::chrono::seconds;
    // Behind a day count the hours are padded to two digits and the seconds dropped: 93909 seconds
    // are 1 day, 2 hours, 5 minutes and 9 seconds, shown as 1d02h05m. Under a day the hours aren't
    // padded and the seconds appear. A negative time counts as zero.
    const std::pair<seconds, std::string> cases[] = {
        {seconds(26 * 3600 + 5 * 60 + 9), "1d02h05m"},
        {seconds(2 * 3600 + 5 * 60 + 9), "2h05m09s"},
        {seconds(59), "0h00m59s"},
        {seconds(0), "0h00m00s"},
        {seconds(-30), "0h00m00s"},
        {seconds(3 * 86400), "3d00h00m"},
    };
    for (const auto& [remaining, text] : cases)
        EXPECT_EQ(HomeEvents::FormatTicketCountdown(remaining), text) << remaining.count();
}

TEST(HomeEvents, NoTicketCountdownAtTheLimit) {
    MetaFixture fixture;
    // Ten tickets are the limit here, so there is no next ticket to count down to.
    fixture.Data().Currencies["Ticket"] = 10;
    EXPECT_FALSE(HomeEvents::TicketCountdown(fixture.model).has_value());
    fixture.Data().Currencies["Ticket"] = 3;
    fixture.Data().TicketGenerationStart = DateTime::FromParts(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const auto remaining = HomeEvents::TicketCountdown(fixture.model);
    ASSERT_TRUE(remaining.has_value());
    EXPECT_EQ(remaining->count(), 0);  // an end in the past counts as now
}

TEST(RewardFly, CountersByRewardAndAPathThatEndsOnTheCounter) {
    // An empty key means the reward has no counter to fly to; an unknown id gives the same, not an
    // error.
    const std::pair<const char*, const char*> cases[] = {
        {"Coin", "HUDCoinIconTransform"},
        {"Gem", "HUDGemIconTransform"},
        {"Xp", "HUDXpIconTransform"},
        {"Ticket", ""},
        {"Skin_Red", ""},
        {"Emote_Wave", ""},
        {"no_such_id", ""},
    };
    for (const auto& [id, key] : cases)
        EXPECT_EQ(UIRewardsAnimationController::TargetKeyOf(id, nullptr), key) << id;

    const glm::vec2 start(100, 100), end(900, 650);
    const CustomMotionOptions sway{0, 0.2f, 3, 0.3f, 2};
    // The sway has to vanish at both ends, so that the reward leaves from its start and lands on
    // the counter itself.
    for (float p : {0.f, 1.f}) {
        const glm::vec2 at = FlightPosition(start, end, p, sway);
        EXPECT_NEAR(glm::distance(at, p == 0 ? start : end), 0.f, 1e-3f) << p;
    }
    // Halfway along the straight line is (500, 375); the point must lie more than one unit from
    // it.
    const glm::vec2 mid = FlightPosition(start, end, 0.5f, CustomMotionOptions{0, 0.2f, 1, 0, 0});
    EXPECT_GT(glm::distance(mid, (start + end) * 0.5f), 1.f);  // it sways off the straight line
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(SeasonNotice, TheLastSeasonsResultIsFoundWhateverItsLetterCase) {
    UserLeagueData league;
    league.SeasonResults = {{"Season_2026_06", 120, TrophyRoadLeagueTier::Iron},
                            {"Season_2026_07", 260, TrophyRoadLeagueTier::Bronze}};
    // Differs from the stored id in the case of its first letter. Bronze belongs to the second
    // result, so a search that just took the first would give Iron and fail.
    league.LastEnrolledSeasonId = "season_2026_07";
    EXPECT_EQ(FindLastSeasonResult(league).TierAtSeasonEnd, TrophyRoadLeagueTier::Bronze);
    // No result has this id, so the lookup throws, and the message repeats the id as it was given.
    league.LastEnrolledSeasonId = "Season_2026_09";
    try {
        FindLastSeasonResult(league);
        ADD_FAILURE() << "found";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No valid season result info was found for Season ID: Season_2026_09");
    }
}

}  // namespace
}  // namespace orvo::test
