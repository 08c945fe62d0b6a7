/*
 * Queries the model about levels, leagues, season passes, challenges, the shop, the tutorial,
 * sessions and ownership, mostly against the fixture's small set of records. Tests reach a state
 * in two ways: commands run through the fixture, or direct edits of the player's data that skip
 * the commands' rules. Time comes from the fixture's clock, so moving it changes what the model
 * answers about seasons and refreshes without rebuilding anything. Expected numbers follow from
 * the fixture's records and starting balances, 500 Coin and 50 Gem among them, and have to change
 * with those.
 */
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

// Turns a query into the text of its exception so that one comparison covers both the throw and
// its message. A query that returns normally yields "no error", which then shows in the failure
// output. The query's result is discarded, and an exception not derived from std::exception passes
// through.
template <typename F>
std::string ErrorOf(F&& query) {
    try {
        query();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(MetaGameModelLevels, PlayerLevelNeedsTheNextLevelsXp) {
    MetaFixture f;
    EXPECT_FALSE(f.model.CanUpgradePlayerLevel());
    // The XP is written straight into the balance, so the upgrade becomes possible without the
    // level changing. The same 100 XP is still there when the level is set to the last one, so
    // that refusal comes from the end of the table.
    f.Data().Currencies["Xp"] = 100;
    EXPECT_TRUE(f.model.CanUpgradePlayerLevel());
    f.Data().ProfileData.Level = 3;  // the last level
    EXPECT_FALSE(f.model.CanUpgradePlayerLevel());

    // A table with a gap below its last level names the missing level.
    std::vector<std::shared_ptr<IConfigEntity>> entities = f.configs->Entities();
    std::erase_if(entities, [](const auto& e) { return e->GetId() == "PlayerLevelConfig_2"; });
    // The player in f is at level 3 by now, so the data comes from a new fixture whose player is
    // at level 1 and needs the removed level 2. A hole inside the table raises an error, while
    // standing at its end simply answers false.
    MetaGameModel gap(std::make_shared<ConfigSource_FromEntities>(std::move(entities)),
                      MetaFixture().model.GetUserData(), f.clock);
    EXPECT_EQ(ErrorOf([&] { gap.CanUpgradePlayerLevel(); }),
              "Attempting to get invalid player level config for level 2");
}

TEST(MetaGameModelLevels, MatchXpLinesFollowTheOutcome) {
    MetaFixture f;
    using T = MatchResultRewardGainItemType;
    using L = std::vector<MatchResultXPGainResult>;
    // For the 3-1 victory, the three goals give 30 at 10 each, beside 30 for the outcome and 10
    // for the margin.
    PlayerEndMatchStats stats;
    stats.Outcome = PlayerEndMatchOutcome::MyVictory;
    stats.MyGoalsScored = 3;
    stats.OpponentGoalsScored = 1;
    EXPECT_EQ(f.model.CalculateXPGainFromMatchResult(stats),
              (L{{T::Victory, 30}, {T::Goal, 30}, {T::Margin, 10}}));
    // The opponent's goal count stays at 1 from the case above, so this is a 0-1 defeat. Lines
    // that earn nothing are left out instead of being listed with zero: there is neither a goal
    // nor a margin line.
    stats.Outcome = PlayerEndMatchOutcome::MyDefeat;
    stats.MyGoalsScored = 0;
    EXPECT_EQ(f.model.CalculateXPGainFromMatchResult(stats), (L{{T::Lose, 10}}));
    // With one goal each there is no margin line, and the single goal adds 10 to the draw's 20.
    stats.Outcome = PlayerEndMatchOutcome::Draw;
    stats.MyGoalsScored = 1;
    EXPECT_EQ(f.model.CalculateXPGainFromMatchResult(stats), (L{{T::Draw, 20}, {T::Goal, 10}}));
}

TEST(MetaGameModelLeagues, TrophyRoadRanks) {
    MetaFixture f;
    // The list runs from the lowest rank to the highest, which the checks of its two ends rely on.
    auto road = f.model.GetAllTrophyRoadConfig();
    ASSERT_EQ(road.size(), 4u);
    EXPECT_EQ(road.front()->Id, "Road_Wooden_0");
    EXPECT_EQ(road.back()->Id, "Road_Bronze_0");
    struct Case {
        int trophies;
        std::string current, next;
    };
    // 99 and 100 stand on either side of a rank's threshold: 99 still belongs to Road_Wooden_1,
    // and 100 already to Road_Iron_0. 5000 lies beyond the last threshold and stays on the last
    // rank, with no next one.
    for (const Case& c : {Case{0, "Road_Wooden_0", "Road_Wooden_1"}, Case{99, "Road_Wooden_1", "Road_Iron_0"},
                          Case{100, "Road_Iron_0", "Road_Bronze_0"}, Case{5000, "Road_Bronze_0", ""}}) {
        auto [current, next] = f.model.CalculateLeagueRankFromTrophyCount(c.trophies);
        EXPECT_EQ(current->Id, c.current);
        // next is null on the last rank and is compared as an empty string. current needs no such
        // test, because a count that fits no rank throws instead of giving null.
        EXPECT_EQ(next != nullptr ? next->Id : "", c.next);
    }
    EXPECT_EQ(ErrorOf([&] { f.model.CalculateLeagueRankFromTrophyCount(-1); }),
              "TrophyRoadConfig has no rank that supports trophy count of -1");
    // The model is built inside the query, so an exception from its constructor would be caught as
    // well; the exact message shows that the error is about the empty road.
    EXPECT_EQ(ErrorOf([&] {
                  MetaGameModel empty(std::make_shared<ConfigSource_FromEntities>(
                                          std::vector<std::shared_ptr<IConfigEntity>>{}),
                                      {}, f.clock);
                  empty.CalculateLeagueRankFromTrophyCount(0);
              }),
              "TrophyRoadConfig is null or Empty!");
    EXPECT_FALSE(f.model.CanUpgradeLeagueRank());
    // Only the trophy count changes, not the stored tier. At 120 the count belongs to the rank
    // that starts at 100 while the player's data still holds the old one, and that difference is
    // what the next two queries report.
    f.Data().LeagueData.CurrentTrophyCount = 120;
    EXPECT_TRUE(f.model.CanUpgradeLeagueRank());
    EXPECT_TRUE(f.model.HasUserUnviewedTrophyLeagueDataChanges());
    EXPECT_EQ(f.model.GetUnAcquiredSeasonRewardsConfigIds(), (std::vector<std::string>{"S1_R50", "S1_R100"}));
    // Having enough trophies is not sufficient: a season reward can be taken only when its id is
    // in this list. S1_R100 is reported as not yet acquired above, but is refused because it is
    // left out here. Of the two ids listed, only the tier's reward is claimed automatically on a
    // rank up.
    f.Data().LeagueData.CanAcquireRewardIds = {"S1_R50", "Tier_Iron_Reward"};
    EXPECT_TRUE(f.model.CanAcquireSeasonReward("S1_R50"));
    EXPECT_FALSE(f.model.CanAcquireSeasonReward("S1_R100"));
    EXPECT_EQ(f.model.GetAutoClaimableRewardIdsOnRankUp(), (std::vector<std::string>{"Tier_Iron_Reward"}));
    EXPECT_EQ(f.model.GetCurrentSeasonTrophyRoadConfig()->Id, "S1_Road");
    f.clock->Set(DateTime::FromParts(2026, 3, 2, 0, 0, 0, 0, DateTimeKind::Utc));  // Season_2 names no road
    EXPECT_EQ(ErrorOf([&] { f.model.GetCurrentSeasonTrophyRoadConfig(); }),
              "Unable to find Trophy Road Config Id of S2_Road_Missing for Season_2!");
    // No season covers this moment, which raises a different error from a season that names an
    // unknown road.
    f.clock->Set(DateTime::FromParts(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(ErrorOf([&] { f.model.GetCurrentSeasonTrophyRoadConfig(); }),
              "Attempting to get active trophy road config when there's no active season!");
}

TEST(MetaGameModelSeasonPass, SeasonsTrackAndRewards) {
    MetaFixture f;
    EXPECT_EQ(f.model.GetCurrentSeasonPassConfig()->Id, "Season_1");
    // The end is excluded, the start included.
    EXPECT_EQ(
        f.model
            .GetSeasonPassConfigFromTimeStamp(DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc))
            ->Id,
        "Season_2");
    // A moment before the first season gives null and does not throw, so callers have to test the
    // pointer.
    EXPECT_EQ(f.model.GetSeasonPassConfigFromTimeStamp(
                  DateTime::FromParts(2025, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc)),
              nullptr);
    auto track = f.model.GetSeasonPassTrackItems(*f.model.GetCurrentSeasonPassConfig());
    ASSERT_EQ(track.size(), 2u);  // the missing step is skipped
    EXPECT_EQ(track[1]->Id, "S1_Step2");

    // Reading a season's record stores nothing.
    const UserData before = f.model.GetUserData();
    EXPECT_EQ(f.model.GetUserPBPData("Season_1").Id, "Season_1");
    EXPECT_EQ(f.model.GetUserData(), before);
    // A season the player has not touched gets a generated record, but only if the id belongs to a
    // configured season; any other id is an error.
    EXPECT_EQ(ErrorOf([&] { f.model.GetUserPBPData("Autumn"); }),
              "Failed to Generate New UserPBPDataClass Class Autumn");

    // The four checks differ in one condition each: a free reward within reach, the paid side
    // without the paid track, a step that needs more points, and an id outside the season's track.
    EXPECT_TRUE(f.model.CanAcquirePBPReward("Season_1", "S1_F1"));
    EXPECT_FALSE(f.model.CanAcquirePBPReward("Season_1", "S1_P1"));  // no paid track
    EXPECT_FALSE(f.model.CanAcquirePBPReward("Season_1", "S1_F2"));  // 100 points needed
    EXPECT_FALSE(f.model.CanAcquirePBPReward("Season_1", "Elsewhere"));
    f.Run(Cmd_ActivatePaidTrackPBPData("Season_1"));
    // The activation command has stored the season's record, so there is an element to edit here.
    // 150 points pass the 100 that S1_F2 needs.
    f.Data().PBPData[0].CurrentPointsCount = 150;
    EXPECT_TRUE(f.model.CanAcquirePBPReward("Season_1", "S1_P1"));
    EXPECT_FALSE(f.model.CanAcquirePBPReward("Season_1", "S1_P2"));  // an empty side
    // Rewards come step by step, the free side before the paid one. S1_P2 does not appear because
    // that side holds no reward.
    EXPECT_EQ(f.model.GetUnAcquiredPBPRewards("Season_1"),
              (std::vector<std::string>{"S1_F1", "S1_P1", "S1_F2"}));
    f.Run(Cmd_AcquirePBPRewards("Season_1", "S1_F1"));
    EXPECT_FALSE(f.model.CanAcquirePBPReward("Season_1", "S1_F1"));
    // The starting 500 Coin plus the reward's 10. The same reward is also queued as unviewed, so
    // the balance and that list must be updated together.
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 510);
    EXPECT_EQ(f.model.GetUserData().RewardsData.UnviewedRewards, (std::vector<Item>{Item("Coin", 10)}));
    f.Run(Cmd_AcquirePBPRewards("Season_1", "S1_F1"));  // skipped silently
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 510);
}

TEST(MetaGameModelChallenges, RaritiesRewardsAndAutoCompleteBounds) {
    MetaFixture f;
    // An unknown challenge has the rarity None and is not an error. The reward records below are
    // chosen by this rarity, so ch_pass, being Rare, leads to SeasonReward_Rare.
    EXPECT_EQ(f.model.GetChallengeRarity("ch_pass"), ContentRarity::Rare);
    EXPECT_EQ(f.model.GetChallengeRarity("unknown"), ContentRarity::None);
    EXPECT_EQ(f.model.GetSeasonPassChallengeRewardsConfig("ch_pass")->Id, "SeasonReward_Rare");
    EXPECT_EQ(f.model.GetDailyChallengesRewardsConfig("ch_play")->Id, "DailyReward_Common");
    EXPECT_EQ(f.model.GetDailyChallengesConfig()->MaxDailyChallenges, 2);

    f.Run(Cmd_RefreshChallenges());  // day 4 of the season: set 0 only
    const auto daily = f.model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily);
    EXPECT_EQ(daily.size(), 2u);
    // This is a count, not an index: with 1 set unlocked, only index 0 is valid.
    EXPECT_EQ(f.model.GetCurrentSeasonPassUserData()->ChallengeSetsUnlocked, 1);
    ASSERT_EQ(f.model.GetSeasonChallengeSet(0).size(), 2u);
    // Both challenges are Common, so each costs 5 to complete.
    EXPECT_EQ(f.model.GetAutoCompleteSeasonChallengeSetCost(0), 10);  // two incomplete Common challenges
    EXPECT_TRUE(f.model.IsAutoCompleteAvailableForSeasonChallengeSet(0));
    EXPECT_TRUE(f.model.CanPayForAutoCompleteSeasonChallengeSet(0));
    // The set at the unlocked count is not unlocked: cost, availability and payment all agree.
    EXPECT_EQ(f.model.GetAutoCompleteSeasonChallengeSetCost(1), -1);
    EXPECT_FALSE(f.model.IsAutoCompleteAvailableForSeasonChallengeSet(1));
    // The player holds 50 Gem here, and a plain comparison of that balance with the cost of -1
    // would succeed. Payment therefore has to check that the set is unlocked as well as the price.
    EXPECT_FALSE(f.model.CanPayForAutoCompleteSeasonChallengeSet(1));
    f.Data().Currencies["Gem"] = 9;
    EXPECT_FALSE(f.model.CanPayForAutoCompleteSeasonChallengeSet(0));
    // One week later the next refresh unlocks the second set. The clock alone does not do it: the
    // stored count changes when the command runs.
    f.Advance(7 * 86400);
    f.Run(Cmd_RefreshChallenges());
    EXPECT_EQ(f.model.GetCurrentSeasonPassUserData()->ChallengeSetsUnlocked, 2);
    EXPECT_EQ(f.model.GetSeasonChallengeSet(1)[0].ConfigId, "ch_pass");
    EXPECT_EQ(f.model.GetAutoCompleteSeasonChallengeSetCost(1), 15);
}

TEST(MetaGameModelShop, PackagesPartitionsAndRefreshTimes) {
    MetaFixture f;
    // Both ids are valid in the configuration, yet the lookups fail, because they search the
    // player's shop data, which is empty until the first refresh.
    EXPECT_EQ(ErrorOf([&] { f.model.GetShopPackageData("pkg_coins"); }),
              "Shop package id 'pkg_coins' is not found in the Player Data!");
    EXPECT_EQ(ErrorOf([&] { f.model.GetShopPartitionData("Shop_Featured"); }),
              "Shop partition id 'Shop_Featured' is not found in the Player Data!");
    f.Run(Cmd_RefreshShop());
    const UserShopData& shop = f.model.GetUserData().ShopData;
    ASSERT_EQ(shop.ShopPartitionData.size(), 2u);
    EXPECT_EQ(shop.ShopPartitionData[0].Id, "Shop_Daily");  // by Order
    // Ids are matched ignoring case, and the record keeps its configured spelling.
    EXPECT_EQ(f.model.GetShopPackageData("PKG_COINS").Id, "pkg_coins");
    EXPECT_TRUE(f.model.DoesShopPartitionDataContainPackages("shop_featured"));
    // The dated package is not on sale before its start.
    EXPECT_EQ(shop.ShopPartitionData[1].ShopSubPartitions[0].PackageIds,
              (std::vector<std::string>{"pkg_coins", "pkg_free", "pkg_once", "pkg_unpriced"}));

    PurchaseShopPackageResult coins = f.model.CanBuyShopPackage("pkg_coins");
    EXPECT_TRUE(coins.IsPurchasable);
    // The package costs 10 Gem, so with 4 in hand the result lists the 6 still needed, not the
    // full price.
    f.Data().Currencies["Gem"] = 4;
    coins = f.model.CanBuyShopPackage("pkg_coins");
    EXPECT_FALSE(coins.IsPurchasable);
    EXPECT_EQ(coins.MissingItemsForPaying, (std::vector<Item>{Item("Gem", 6)}));
    EXPECT_TRUE(f.model.CanBuyShopPackage("pkg_free").IsPurchasable);  // free in the player's data
    // A package whose start lies ahead is reported as expired, the same as one that is over. No
    // items are listed as missing, so the refusal is not mistaken for a lack of currency.
    const PurchaseShopPackageResult dated = f.model.CanBuyShopPackage("pkg_dated");
    EXPECT_TRUE(dated.IsPackageExpired);
    EXPECT_FALSE(dated.IsPurchasable);
    EXPECT_TRUE(dated.MissingItemsForPaying.empty());

    // Next refresh: the daily partition's own 12 hours come before the store's day.
    EXPECT_EQ(f.model.GetNextStoreRefreshTime(), DateTimeHelper::AddSeconds(f.clock->UtcNow(), 720 * 60));
    f.Data().Currencies["Gem"] = 50;
    EXPECT_TRUE(f.model.CanManualRefreshShopPartition("Shop_Featured"));
    EXPECT_FALSE(f.model.CanManualRefreshShopPartition("Shop_Daily"));  // not refreshable by hand
    // The guard is 3,600 seconds: with 59 minutes to the refresh, no manual refresh.
    f.Advance(720 * 60 - 59 * 60);
    // The balance is still 50 Gem, so only time can refuse. Of the 43,200 seconds to the refresh,
    // 39,660 have passed, which leaves 3,540, less than the guard.
    EXPECT_FALSE(f.model.CanManualRefreshShopPartition("Shop_Featured"));
    f.clock->Set(DateTime::FromParts(2026, 1, 30, 0, 0, 0, 0, DateTimeKind::Utc));
    // Partition 0 is Shop_Daily. Clearing its own date takes it out of the comparison, so its 12
    // hours cannot hide the store's day or the package's start.
    f.Data().ShopData.ShopPartitionData[0].NextRefreshDate.reset();
    f.Data().ShopData.LastStoreRefreshDate = f.clock->UtcNow();
    // A dated package's start ahead is a refresh time too.
    EXPECT_EQ(f.model.GetNextStoreRefreshTime(), DateTimeHelper::AddSeconds(f.clock->UtcNow(), 86400));
    f.clock->Set(DateTime::FromParts(2026, 1, 31, 12, 0, 0, 0, DateTimeKind::Utc));
    f.Data().ShopData.LastStoreRefreshDate = f.clock->UtcNow();
    // A full day from noon on 31 January would end at noon on 1 February. The package's start at
    // midnight is only 12 hours away, and the earliest candidate wins.
    EXPECT_EQ(f.model.GetNextStoreRefreshTime(), DateTimeHelper::StringToUTCDateTime("2026-02-01"));
}

TEST(MetaGameModelTutorial, NextStepsAndMetaProgress) {
    MetaFixture f;
    EXPECT_EQ(f.model.GetNextFTUEStep()->ID, "Step_A");  // by OrderPriority
    // A score of 80 is enough for the step to count as done, so the next one in order is offered.
    f.Run(Cmd_UpdateFTUEProgress("Step_A", 80));
    EXPECT_EQ(f.model.GetNextFTUEStep()->ID, "Step_B");
    f.Run(Cmd_SkipToFinishFTUE());
    EXPECT_FALSE(f.model.GetNextFTUEStep().has_value());
    // Skipping also sets scores: the first entry must end at 100, although the only score reported
    // so far was 80.
    EXPECT_EQ(f.model.GetUserData().UserFTUEData.FTUEProgress[0].Score, 100);

    EXPECT_FALSE(f.model.HasPassedMetaFTUEStep("Meta_Squad"));
    f.Run(Cmd_UpdateMetaFTUEStepComplete("Meta_Squad"));
    EXPECT_TRUE(f.model.HasPassedMetaFTUEStep("Meta_Squad"));
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].Parameters.at("Type"), "Meta");
    EXPECT_EQ(f.Refusal(Cmd_UpdateMetaFTUEStepComplete("Meta_Nope")),
              "Meta FTUE step not valid - Step ID = Meta_Nope");
    f.Run(Cmd_SkipToFinishMetaFTUE());
    EXPECT_EQ(f.model.GetNumMetaFTUEStepsCompleted(), 3);  // the list's length, duplicates included
}

// LastLoggedIn is overwritten with the present moment by each start, so comparing it with the
// clock would always give zero. The model compares with the login before it: a gap of 8 days makes
// the player a returning one, a gap of 1 day does not, and a first login has nothing to compare
// with.
TEST(MetaGameModelSession, StartSessionKeepsThePreviousLoginForTheReturningTest) {
    MetaFixture f;
    f.Run(Cmd_StartSession());
    EXPECT_EQ(f.model.GetUserData().LoginsCount, 1);
    EXPECT_FALSE(f.model.IsReturningPlayer());
    f.Advance(8 * 86400);
    f.Run(Cmd_StartSession());
    EXPECT_EQ(f.model.GetUserData().LastLoggedIn, f.clock->UtcNow());
    EXPECT_TRUE(f.model.IsReturningPlayer());
    f.Advance(86400);
    f.Run(Cmd_StartSession());
    EXPECT_FALSE(f.model.IsReturningPlayer());
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(MetaGameModelGeneral, RecordsByFixedIdAndOwnership) {
    MetaFixture f;
    EXPECT_EQ(f.model.GetSettingsConfig()->PrivacyUrl, "https://example.org/privacy");
    EXPECT_EQ(f.model.GetGameplayConfig()->MaxSoccerPlayersCount, 2);
    EXPECT_EQ(f.model.GetCurrentSeasonPassChallengesConfig()->Id, "S1_Challenges");
    EXPECT_EQ(f.model.GetShopSubPartitionConfig("Sub_Daily")->PackageIds,
              (std::vector<std::string>{"pkg_box"}));
    EXPECT_EQ(f.model.GetShopPartitionConfig("Shop_Daily")->RefreshIntervalInMinutes, 720);
    // A record of the wrong type and an id with no record are different errors. The first names
    // both types, so a mixed-up id can be told from a mistyped one.
    try {
        f.model.GetShopPackageConfig("Shop_Daily");
        ADD_FAILURE();
    } catch (const ConfigCastError& error) {
        EXPECT_STREQ(
            error.what(),
            "The configuration record 'Shop_Daily' is a ShopPartitionConfig, not a ShopPackageConfig.");
    }
    EXPECT_THROW(f.model.GetShopPackageConfig("nothing"), ConfigKeyNotFoundError);
    struct Owned {
        std::string id;
        bool owned;
    };
    // Covers each kind of item once or twice. Countable items are owned through their amount, so
    // Coin is owned at 500, while the shards of fin_common are not, although the footballer is.
    for (const Owned& c : {Owned{"pitch_home", true}, Owned{"pitch_gold", false}, Owned{"gx_basic", true},
                           Owned{"gx_fire", false}, Owned{"gc_dance", false}, Owned{"banner_default", true},
                           Owned{"title_rookie", true}, Owned{"skin_fin_red", false}, Owned{"Coin", true},
                           Owned{"Ticket", false}, Owned{"fin_common_Shards", false}}) {
        EXPECT_EQ(f.model.IsItemOwned(c.id), c.owned) << c.id;
    }
    // Repeated ids are added up before they are compared with the balance. Two lines of 300 Coin
    // need 600 against 500, so 100 is missing; checked separately, each line would seem covered.
    // Gem lacks 60 - 50 = 10.
    EXPECT_EQ(f.model.GetMissingItems({Item("Coin", 300), Item("Gem", 60), Item("Coin", 300)}),
              (std::vector<Item>{Item("Coin", 100), Item("Gem", 10)}));
    EXPECT_FALSE(f.model.GetCurrentSeasonPassUserData()->Enrolled);
    // Outside every season these two queries answer with an empty optional and a null pointer,
    // unlike the trophy road query, which throws.
    f.clock->Set(DateTime::FromParts(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(f.model.GetCurrentSeasonPassUserData().has_value());
    EXPECT_EQ(f.model.GetCurrentSeasonPassChallengesConfig(), nullptr);
}

}  // namespace
}  // namespace orvo::test
