// Queries the commands lean on: paying a cost, naming a footballer's shards, and what the calendar makes due.
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

// The hour defaults to midnight, so a row without an hour stands on the first moment of its day,
// which is where the boundary cases below need it.
DateTime At(int year, int month, int day, int hour = 0) {
    return DateTime::FromParts(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

TEST(MetaGameModelWallet, CanPayCountsEveryItemOfTheCost) {
    MetaFixture f;
    f.Data().Currencies["Coin"] = 100;
    f.Data().Currencies["Gem"] = 5;
    // Shards sit on the footballer's own record and not in Currencies, so a cost named
    // fin_common_Shards has to be checked against this number.
    f.Character("fin_common").ShardsAmount = 10;
    struct Case {
        const char* name;
        std::vector<Item> cost;
        bool canPay;
    };
    // Repeated entries must be summed before they are compared: 60 Coin twice is 120 against a
    // balance of 100 and fails, although each entry alone would pass. A balance equal to the cost
    // is enough, and an amount of 0 needs no balance at all.
    const Case cases[] = {
        {"nothing", {}, true},
        {"exactly the balance", {{"Coin", 100}}, true},
        {"one above the balance", {{"Coin", 101}}, false},
        {"two currencies, both held", {{"Coin", 60}, {"Gem", 5}}, true},
        {"the same currency twice adds up", {{"Coin", 60}, {"Coin", 60}}, false},
        {"a currency the player has none of", {{"Ticket", 1}}, false},
        {"shards held by the footballer", {{"fin_common_Shards", 10}}, true},
        {"shards of a footballer with too few", {{"play_rare_Shards", 1}}, false},
        {"a zero amount of anything", {{"Ticket", 0}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.model.CanPay(c.cost), c.canPay) << c.name;
    }
}

TEST(MetaGameModelWallet, ShardsItemIdNamesTheFootballersShardsRecord) {
    MetaFixture f;
    // An unknown or empty footballer id gives an empty item id and not an error, so callers have
    // to expect an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"fin_common", "fin_common_Shards"},
        {"keeper_common", "keeper_common_Shards"},
        {"play_rare", "play_rare_Shards"},
        {"no_such_footballer", ""},
        {"", ""},
    };
    for (const auto& [character, shards] : cases) {
        EXPECT_EQ(f.model.GetShardsItemId(character), shards) << character;
    }
}

TEST(MetaGameModelSchedule, SeasonChallengeSetsFollowTheWeeksSinceTheSeasonStarted) {
    // Season_1 starts 2026-01-01 with two sets a week apart; Season_2 starts 2026-03-01 with the same sets.
    MetaFixture f;
    struct Case {
        DateTime at;
        int due;
    };
    // The expected count is the whole weeks since the start plus one, capped at the season's two
    // sets. 7 January 23:00 is 6 days 23 hours in and gives 1; 8 January is exactly 7 days in and
    // gives 2; 20 February is 50 days in, which would be 8 without the cap.
    const Case cases[] = {
        {At(2025, 12, 31, 23), 0},  // no season yet
        {At(2026, 1, 1), 1},        // the season's first moment
        {At(2026, 1, 7, 23), 1},
        {At(2026, 1, 8), 2},        // one week in
        {At(2026, 2, 20), 2},       // never more than the season has
        {At(2026, 3, 2), 1},        // the next season counts from its own start
        {At(2026, 6, 1), 0},        // after the last season
    };
    for (const Case& c : cases) {
        f.clock->Set(c.at);
        EXPECT_EQ(f.model.GetSeasonChallengeSetsDue(), c.due) << c.at.ticks;
    }
}

TEST(MetaGameModelSchedule, ChallengesAreDueForTheDailyRefreshOrAnUnlockedSeasonSet) {
    MetaFixture f;
    // Finds the Season_1 record or adds it when the player has none. It is looked up anew for each
    // row, so no reference is kept while the container may grow.
    auto season = [&]() -> UserPBPData& {
        for (UserPBPData& data : f.Data().PBPData) {
            if (data.Id == "Season_1") {
                return data;
            }
        }
        return f.Data().PBPData.emplace_back(UserPBPData{.Id = "Season_1"});
    };
    struct Case {
        const char* name;
        DateTime nextDailyRefresh;
        int setsUnlocked;
        DateTime at;
        bool due;
    };
    const DateTime start = MetaFixtureStart();
    const DateTime tomorrow = DateTimeHelper::AddSeconds(start, 24 * 3600);
    // Either cause is enough: the refresh time has been reached, or more season sets are due than
    // are unlocked. On 8 January two sets are due, so 1 unlocked gives true and 2 gives false. The
    // last two rows put the daily refresh 30 days after the start, so that it cannot be what makes
    // them due.
    const Case cases[] = {
        {"the daily refresh time has come", start, 1, start, true},
        {"daily not yet, season set not yet due", tomorrow, 1, start, false},
        {"daily not yet, a season set is due but locked", tomorrow, 0, start, true},
        {"a week later the second set is due", DateTimeHelper::AddSeconds(start, 30 * 24 * 3600), 1,
         At(2026, 1, 8), true},
        {"both sets unlocked", DateTimeHelper::AddSeconds(start, 30 * 24 * 3600), 2, At(2026, 1, 8), false},
    };
    for (const Case& c : cases) {
        // The fixture is shared by the rows, so all three inputs are set each time and nothing
        // carries over from the row before.
        f.Data().ChallengeData.NextDailyChallengesRefreshDate = c.nextDailyRefresh;
        season().ChallengeSetsUnlocked = c.setsUnlocked;
        f.clock->Set(c.at);
        EXPECT_EQ(f.model.AreChallengesDue(), c.due) << c.name;
    }
}

TEST(MetaGameModelSchedule, ShopPackageIsAvailableWithinItsDatesOrWhenItHasNone) {
    // pkg_dated runs from 2026-02-01 to 2026-02-10, both ends included; pkg_coins has no dates.
    MetaFixture f;
    auto dated = f.model.GetShopPackageConfig("pkg_dated");
    auto undated = f.model.GetShopPackageConfig("pkg_coins");
    ASSERT_NE(dated, nullptr);
    ASSERT_NE(undated, nullptr);
    struct Case {
        DateTime at;
        bool dated;
    };
    // The end is a moment, not a whole day: 10 February 00:00 is still inside, 01:00 on the same
    // day is already outside.
    const Case cases[] = {
        {At(2026, 1, 31, 23), false}, {At(2026, 2, 1), true},   {At(2026, 2, 5, 12), true},
        {At(2026, 2, 10), true},      {At(2026, 2, 10, 1), false}, {At(2027, 1, 1), false},
    };
    for (const Case& c : cases) {
        f.clock->Set(c.at);
        EXPECT_EQ(f.model.IsShopPackageAvailable(*dated), c.dated) << c.at.ticks;
        EXPECT_TRUE(f.model.IsShopPackageAvailable(*undated)) << c.at.ticks;
    }
    // Works on a copy, so the package held by the model keeps both of its dates.
    ShopPackageConfig halfDated = *dated;
    halfDated.EndDateUTC.clear();  // a package with only a start date is not limited
    // This is more than a year before the package's start date, so a true result shows that the
    // start alone is disregarded.
    f.clock->Set(At(2025, 1, 1));
    EXPECT_TRUE(f.model.IsShopPackageAvailable(halfDated));
}

}  // namespace
}  // namespace orvo::test
