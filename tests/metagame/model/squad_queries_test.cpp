/*
 * Checks the rules about footballers and squads: what a new player starts with, what a team costs
 * and when it is accepted, when a footballer can be upgraded, and how collections and helper
 * lookups behave. Each test, and each case of the team table, starts from a new fixture and
 * changes only the balances, levels or shards that its rule reads. Lookups answer an unknown id
 * either with null, zero or false, or with an exception that has a fixed text, and callers depend
 * on which of the two they get.
 */
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

TEST(MetaGameModelSquads, ANewPlayerStartsFromTheConfiguration) {
    MetaFixture f;
    const UserData& data = f.model.GetUserData();
    EXPECT_EQ(data.UserId, "fixture-user");
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 500);
    // An unknown currency counts as zero and does not throw.
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Nothing"), 0);
    ASSERT_EQ(data.SquadData.Squads.size(), 2u);
    EXPECT_EQ(data.SquadData.Squads[1].SquadName, "Squad 2");
    EXPECT_EQ(data.SquadData.Squads[0].SoccerPlayerIds,
              (std::vector<std::string>{"fin_common", "play_rare"}));
    EXPECT_EQ(data.SquadData.Squads[0].GoalkeeperId, "keeper_common");
    EXPECT_EQ(data.SquadData.Squads[0].ActivePitchId, "pitch_home");
    EXPECT_EQ(f.Character("play_rare").Level, 2);
    EXPECT_TRUE(f.model.IsItemOwned("fin_common"));
    EXPECT_FALSE(f.model.IsItemOwned("prot_epic"));
    EXPECT_TRUE(f.model.IsItemOwned("avatar_default"));
    EXPECT_EQ(data.ProfileData.AvatarData.ActiveAvatar, "avatar_default");
    EXPECT_EQ(data.ProfileData.UserName, "Rookie");
}

TEST(MetaGameModelSquads, SquadIndexIsCheckedAgainstTheCount) {
    MetaFixture f;
    EXPECT_NE(f.model.GetPlayerSquadAtIndex(1), nullptr);
    EXPECT_EQ(f.model.GetPlayerSquadAtIndex(2), nullptr);  // equal to the count: past the end
    // The index is signed, so the lower bound needs its own check; both ends give null, which
    // callers must test before using the squad.
    EXPECT_EQ(f.model.GetPlayerSquadAtIndex(-1), nullptr);
}

TEST(MetaGameModelSquads, TeamPointCostsFollowRarity) {
    MetaFixture f;
    EXPECT_EQ(f.model.GetTeamPointCostOfFootballer("play_rare"), 2);
    // Common costs 1, Rare 2 and Epic 3, so the sum is 1 + 2 + 3 = 6. An empty slot or goalkeeper
    // id costs nothing and is skipped before the lookup, which would throw for an unknown id.
    EXPECT_EQ(f.model.GetTeamPointCostOfSquad({"fin_common", "", "play_rare"}, "keeper_epic"), 6);
    EXPECT_EQ(f.model.GetTeamPointCostOfSquad({"fin_common"}, ""), 1);
    try {
        f.model.GetTeamPointCostOfFootballer("nobody");
        ADD_FAILURE();
    } catch (const MetaGameModelError& error) {
        EXPECT_STREQ(error.what(), "characterConfig for nobody is null!");
    }
    // This footballer has a record, but its rarity has no cost, so the lookup fails one step later
    // than for nobody and says so in a different message.
    try {
        f.model.GetTeamPointCostOfFootballer("legend_nocost");
        ADD_FAILURE();
    } catch (const MetaGameModelError& error) {
        EXPECT_STREQ(error.what(), "rarityToTeamPointCostConfig for Legendary is null!");
    }
}

TEST(MetaGameModelSquads, ValidateTeamChecksInItsOrder) {
    struct Case {
        std::vector<std::string> ids;
        std::string goalkeeper;
        int teamPoints;
        ValidateTeamResult result;
        std::string text;
    };
    // Points are compared first, then the number of players, then the goalkeeper id, and only then
    // the footballers themselves. The first case needs 1 + 2 + 1 = 4 points and has 3. The cases
    // after it have 10, so that the points cannot hide the check they aim at. The last has exactly
    // 4 and passes, so the limit itself is allowed.
    const std::vector<Case> cases = {
        {{"fin_common", "play_rare"},
         "keeper_common",
         3,
         ValidateTeamResult::NotEnoughTeamPoints,
         "Not Enough TeamPoints to set this squad. user TeamPoints: 3. Squad TeamPoints Required: 4"},
        // An empty outfield id fails the count check, before the empty goalkeeper.
        {{"fin_common", ""},
         "",
         10,
         ValidateTeamResult::InvalidNumberOfPlayers,
         "Attempting to set invalid number of soccer players of 2 into Squad Data!"},
        {{"fin_common"},
         "keeper_common",
         10,
         ValidateTeamResult::InvalidNumberOfPlayers,
         "Attempting to set invalid number of soccer players of 1 into Squad Data!"},
        {{"fin_common", "play_rare"},
         "",
         10,
         ValidateTeamResult::EmptyGoalKeeperId,
         "Attempting to set an empty Goalkeeper Id!"},
        {{"prot_epic", "keeper_epic"},
         "keeper_epic",
         10,
         ValidateTeamResult::LockedFootballer,
         "Attempting to set a locked character prot_epic to the Squad!"},
        {{"fin_common", "keeper_common"},
         "keeper_common",
         10,
         ValidateTeamResult::GoalKeeperOntoFootballerSlot,
         "Attempting to set a goalkeeper character keeper_common to the Footballers!"},
        {{"fin_common", "play_rare"},
         "keeper_epic",
         10,
         ValidateTeamResult::LockedGoalkeeper,
         "Attempting to set a locked character keeper_epic to the Goalkeeper!"},
        {{"fin_common", "play_rare"},
         "fin_common",
         10,
         ValidateTeamResult::NonGoalKeeperOntoGoalkeeperSlot,
         "Attempting to set a non-goalkeeper character fin_common to the Goalkeeper!"},
        {{"fin_common", "fin_common"},
         "keeper_common",
         10,
         ValidateTeamResult::DuplicateFootballer,
         "Duplicated footballer fin_common in Team"},
        {{"play_rare", "fin_common"}, "keeper_common", 4, ValidateTeamResult::OK, ""},
    };
    for (const Case& c : cases) {
        MetaFixture f;
        f.Data().Currencies["TeamPoints"] = c.teamPoints;
        // The text starts out filled to show that every call overwrites it: an accepted team must
        // leave it empty, not keep an earlier message.
        std::string text = "stale";
        EXPECT_EQ(f.model.ValidateTeam(c.ids, c.goalkeeper, text), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(MetaGameModelSquads, UpgradesNeedLevelRoomAndPayment) {
    MetaFixture f;
    // Raising the player's level first leaves room for the footballer to grow, so the first
    // refusal can only come from the shards.
    f.Data().ProfileData.Level = 3;
    EXPECT_FALSE(f.model.CanUpgradeCharacter("fin_common"));  // no shards yet
    f.Character("fin_common").ShardsAmount = 10;
    EXPECT_TRUE(f.model.CanUpgradeCharacter("fin_common"));
    EXPECT_EQ(f.model.GetItemAmount("fin_common_Shards"), 10);
    // The upgrade to level 2 costs 100 Coin and 10 shards, so 99 Coin is one short although the
    // shards suffice.
    f.Data().Currencies["Coin"] = 99;
    EXPECT_FALSE(f.model.CanUpgradeCharacter("fin_common"));
    f.Data().Currencies["Coin"] = 1000;
    // The footballer is also at level 1, so the next level would exceed the player's. Being equal
    // is already the maximum, even with the whole cost in hand.
    f.Data().ProfileData.Level = 1;  // a footballer never passes the player's level
    EXPECT_FALSE(f.model.CanUpgradeCharacter("fin_common"));
    EXPECT_TRUE(f.model.IsCharacterAtMaxUpgradableLevel("fin_common"));
    // Player level, coins and shards are now all plentiful, which leaves the end of the cost table
    // as the only reason to refuse.
    f.Data().ProfileData.Level = 9;
    f.Character("fin_common").Level = 3;  // the table's last level
    f.Character("fin_common").ShardsAmount = 100;
    EXPECT_FALSE(f.model.CanUpgradeCharacter("fin_common"));
    EXPECT_FALSE(f.model.CanUpgradeCharacter("prot_epic"));  // locked
}

TEST(MetaGameModelSquads, FindCharacterAndUpgradeCostReadTheRecords) {
    MetaFixture f;
    ASSERT_NE(f.model.FindCharacter("play_rare"), nullptr);
    // Comparing addresses shows that the lookup returns the stored record and not a copy, so the
    // pointer must not outlive the player's data.
    EXPECT_EQ(f.model.FindCharacter("play_rare"), &f.Character("play_rare"));  // the player's own record
    EXPECT_EQ(f.model.FindCharacter("nobody"), nullptr);
    EXPECT_EQ(f.model.FindCharacter(""), nullptr);
    // level is the level being reached, not the current one: the row for 2 holds the price of
    // going from 1 to 2, and the row for 1 is free. The costs are compared only when found is
    // true, so they are placeholders in the other cases.
    struct Case {
        std::string id;
        int level;
        bool found;
        std::vector<Item> baseCost;
        int shardsCost;
    };
    const std::vector<Case> cases = {
        {"fin_common", 1, true, {}, 0},
        {"fin_common", 2, true, {Item("Coin", 100)}, 10},
        {"keeper_epic", 3, true, {Item("Coin", 200)}, 20},  // every footballer shares the standard table
        {"fin_common", 4, false, {}, 0},                    // past the table's last row
        {"fin_common", 0, false, {}, 0},
        {"nobody", 2, false, {}, 0},  // no footballer record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " level " + std::to_string(c.level));
        const UpgradeLevelCostConfig* row = f.model.GetUpgradeCost(c.id, c.level);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so later cases
        // would not run. The trace above tells which case it was.
        ASSERT_EQ(row != nullptr, c.found);
        if (row != nullptr) {
            EXPECT_EQ(row->Level, c.level);
            EXPECT_EQ(row->BaseCost, c.baseCost);
            EXPECT_EQ(row->ShardsCost, c.shardsCost);
        }
    }
}

TEST(MetaGameModelSquads, CollectionsAndCelebrationOverrides) {
    MetaFixture f;
    auto collection = f.model.GetFootballerCollectionConfigByPage(1);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(f.model.GetFootballerCollectionConfigByPage(2), nullptr);
    // The pair holds the footballers owned and the collection's total. They are equal here, which
    // is why the reward can be claimed next.
    EXPECT_EQ(f.model.GetCollectionProgress(collection->Id), (std::pair<int, int>{2, 2}));
    EXPECT_TRUE(
        f.model.CanClaimCollectionReward(collection->Id, "col1_reward"));  // ids compare ignoring case
    // Asking about a reward of another collection is an error, not a plain false, even though the
    // query changes nothing.
    try {
        f.model.IsCollectionRewardClaimed(collection->Id, "Other");
        ADD_FAILURE();
    } catch (const MetaGameModelError& error) {
        EXPECT_STREQ(error.what(),
                     "Attempting to claim the reward id Other that does not belong to this collection of "
                     "FootballerCollectionConfig_1");
    }
    f.Run(Cmd_ClaimCollectionReward(collection->Id, "Col1_Reward"));
    EXPECT_TRUE(f.model.IsCollectionRewardClaimed(collection->Id, "Col1_Reward"));
    EXPECT_FALSE(f.model.CanClaimCollectionReward(collection->Id, "Col1_Reward"));

    std::shared_ptr<GoalCelebrationOverrideConfig> found;
    EXPECT_TRUE(f.model.HasGoalCelebrationOverrideAnimation("fin_common", "gc_dance", found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->AnimationAssetID, "fin_dance");
    // Unlike reward ids, celebration ids are compared with case. found still holds the match from
    // above, so this also shows that a failed lookup clears it and leaves no old record behind.
    EXPECT_FALSE(f.model.HasGoalCelebrationOverrideAnimation("fin_common", "GC_DANCE", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(f.model.HasGoalCelebrationOverrideAnimation("nobody", "gc_dance", found));
}

TEST(MetaGameModelHelpers, NamesRaritiesAndDates) {
    MetaFixture f;
    EXPECT_EQ(PlayerTypeHelper::GetNameLocalizedTextId(PlayerType::GoalKeeper), "Footballer_GoalKeeper_Name");
    // Shards have the rarity of their footballer, and the amount plays no part.
    EXPECT_EQ(ItemRarityHelper::GetRarityFromItem(f.model, Item("play_rare_Shards", 3)), ContentRarity::Rare);
    EXPECT_EQ(ItemRarityHelper::GetRarityFromItem(f.model, Item("pitch_gold", 1)), ContentRarity::Epic);
    EXPECT_EQ(ItemRarityHelper::GetRarityFromItem(f.model, Item("gc_dance", 1)), ContentRarity::Rare);
    // A currency has no rarity and an unknown id has no record; both give None, so callers cannot
    // tell them apart by this result.
    EXPECT_EQ(ItemRarityHelper::GetRarityFromItem(f.model, Item("Coin", 1)), ContentRarity::None);
    EXPECT_EQ(ItemRarityHelper::GetRarityFromItem(f.model, Item("missing", 1)), ContentRarity::None);
    // Text without an offset is read as UTC, and a date alone means midnight. An offset is
    // converted: 10:00 at +02:00 becomes 08:00 UTC.
    EXPECT_EQ(DateTimeHelper::StringToUTCDateTime("2026-03-01"),
              DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTimeHelper::StringToUTCDateTime("2026-03-01 10:00:00"),
              DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTimeHelper::StringToUTCDateTime("2026-03-01T10:00:00+02:00"),
              DateTime::FromParts(2026, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_THROW(DateTimeHelper::StringToUTCDateTime("next tuesday"), std::invalid_argument);
}

}  // namespace
}  // namespace orvo::test
