// Every command's refusal: its exact text, and nothing changed.
#include <functional>

#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

// One row of the table: a set-up, one command and the text it must be refused with. The set-up
// decides which of the command's checks is the one to fail, so it has to satisfy the others that
// come before it.
struct Refusal {
    std::string name;
    // Runs on a new fixture before the command. It may run commands itself, and those are expected
    // to succeed.
    std::function<void(MetaFixture&)> setUp;
    // Builds the command only when the row runs, and lets rows with different command types share
    // one table.
    std::function<std::shared_ptr<IModelCommand>()> command;
    std::string text;
};

// Only the command type is named by the caller; the argument types are deduced. A bare braced list
// has no type to deduce, which is why rows write S{...} for lists of strings.
template <typename C, typename... A>
std::function<std::shared_ptr<IModelCommand>()> Make(A... arguments) {
    // The arguments are captured by value, since the row calls this long after Make has returned.
    // Each call builds a new command from the same stored arguments.
    return [=] { return std::make_shared<C>(arguments...); };
}

// For rows where the fixture's starting data already leads to the refusal.
void Nothing(MetaFixture&) {}

// Also sets up the early refresh row: the shop has just been refreshed and the clock has not
// moved, so a second refresh comes too soon.
void WithShop(MetaFixture& f) {
    f.Run(Cmd_RefreshShop());
}

// Fills the challenge list with challenges that are not yet complete. Claiming season_3 or daily_1
// straight after this is refused as incomplete, and an id outside the list as unknown.
void WithChallenges(MetaFixture& f) {
    f.Run(Cmd_RefreshChallenges());
}

/// The same player over a copy of the fixture configuration that `edit` changed.
std::function<void(MetaFixture&)> WithConfigs(
    std::function<void(std::vector<std::shared_ptr<IConfigEntity>>&)> edit) {
    // The edit is captured by value because the returned function outlives the parameter.
    return [edit](MetaFixture& f) {
        // Copying the vector copies pointers, not records. An edit may drop or replace entries in
        // this copy, but writing through a pointer would also change the record in the original
        // configuration.
        std::vector<std::shared_ptr<IConfigEntity>> entities = f.configs->Entities();
        edit(entities);
        f.configs = std::make_shared<ConfigSource_FromEntities>(std::move(entities));
        // The model is built again over the new configuration. It gets the old model's user data
        // and the same clock, so the configuration is the only thing that differs for the player.
        f.model = MetaGameModel(f.configs, f.model.GetUserData(), f.clock);
    };
}

/// The store product iap_box grants `item`.
void IapBoxGrants(std::vector<std::shared_ptr<IConfigEntity>>& entities, const Item& item) {
    // Taken by reference, so that assigning to the entry replaces the pointer in the vector and
    // not a local copy.
    for (auto& entity : entities) {
        // The cast gives null for records of other types, which are then skipped.
        auto package = std::dynamic_pointer_cast<ShopPackageConfig>(entity);
        if (package != nullptr && package->IapProductConfigId == "iap_box") {
            // The package is copied before its items change, because the original configuration
            // still points to the old record.
            auto changed = std::make_shared<ShopPackageConfig>(*package);
            changed->Items = {item};
            // Puts the changed package in the old one's place, so the order of the list is kept.
            // The loop goes on, so each package that sells iap_box is changed.
            entity = changed;
        }
    }
}

// Unlocks gc_dance and leaves the other celebrations as they were. With it unlocked, the equip
// command gets past the check on the celebration and is refused for the locked footballer
// prot_epic instead.
void UnlockCelebration(MetaFixture& f) {
    for (auto& celebration : f.Data().GoalCelebrationsData.GoalCelebrationsList) {
        celebration.IsUnlocked = celebration.IsUnlocked || celebration.Id == "gc_dance";
    }
}

// Texts are compared in full, ids and punctuation included. Several commands can be refused for
// more than one reason, so the exact text also shows which check was reached.
TEST(ModelCommands, RefuseWithTheirTextsAndChangeNothing) {
    using S = std::vector<std::string>;
    // Related rows differ in one condition. Cmd_UpdateActiveSquadIndex, for example, is tried with
    // -1 and with 2, just outside the valid indexes 0 and 1 on either side.
    const std::vector<Refusal> cases = {
        {"squad index equal to the count", Nothing, Make<Cmd_UpdateActiveSquadIndex>(2),
         "Attempting to update the active squad index to an invalid squad index!"},
        {"negative squad index", Nothing, Make<Cmd_UpdateActiveSquadIndex>(-1),
         "Attempting to update the active squad index to an invalid squad index!"},
        {"invalid team", Nothing,
         Make<Cmd_UpdateSquad>(0, S{"fin_common", "fin_common"}, std::string("keeper_common")),
         "Duplicated footballer fin_common in Team"},
        {"squad index for a team", Nothing,
         Make<Cmd_UpdateSquad>(5, S{"fin_common", "play_rare"}, std::string("keeper_common")),
         "Attempting to access an invalid index of Squad Data!"},
        {"seen locked footballer", Nothing,
         Make<Cmd_UpdateSeenCharacterInBench>(S{"fin_common", "prot_epic"}),
         "Trying to set a locked character prot_epic as seen"},
        {"gacha unknown", Nothing, Make<Cmd_ClaimGachaBoxRewards>(std::string("gacha_9")),
         "There is no pending gacha with Instance ID gacha_9."},
        {"gacha without box",
         [](MetaFixture& f) {
             // The entry has a valid instance id but names a box that does not exist. The claim
             // therefore finds gacha_1 among the pending gachas and fails at the box lookup;
             // without the entry it would be refused as unknown, like gacha_9 above.
             f.Data().RewardsData.PendingGachas.push_back({Item("box_gone", 1), "gacha_1"});
         },
         Make<Cmd_ClaimGachaBoxRewards>(std::string("gacha_1")),
         "Attempting to get an invalid Gacha Box of id box_gone."},
        {"view unknown reward", Nothing, Make<Cmd_CompleteViewReward>(std::vector<Item>{Item("Coin", 5)}),
         "Attempting to claim an item that has already been claimed or don't exist."},
        {"league tier", Nothing, Make<Cmd_UpgradePlayerLeagueTier>(),
         "Attempting to upgrade Player League Tier when it's not allowed!"},
        {"league reward", Nothing, Make<Cmd_AcquireLeagueRewards>(S{"S1_R50"}),
         "Cannot Acquire League Reward for : S1_R50"},
        {"character upgrade", Nothing, Make<Cmd_UpgradeCharacterLevel>(std::string("fin_common")),
         "Attempting to upgrade character fin_common when it is not allowed!"},
        {"player level", Nothing, Make<Cmd_UpgradePlayerLevel>(),
         "Attempting to upgrade player level when it is not allowed!"},
        {"buy without funds",
         [](MetaFixture& f) {
             WithShop(f);
             // Leaves less than pkg_coins costs. The shop is refreshed first, so the lack of gems
             // is what stops the purchase.
             f.Data().Currencies["Gem"] = 1;
         },
         Make<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_coins", "Shop_Featured"}),
         "Attempting to pay when there are insufficient items for paying"},
        {"refresh partition", WithShop, Make<Cmd_RefreshShopPartitionWithCost>(std::string("Shop_Daily")),
         "Attempting to refresh partition Shop_Daily when it is not allowed for refreshing!"},
        {"shop refresh too early", WithShop, Make<Cmd_RefreshShop>(),
         "Attempting to refresh the partition when current time is lesser than next shop refresh time."},
        {"season challenge unknown", WithChallenges, Make<Cmd_ClaimSeasonChallenge>(std::string("season_77")),
         "Attempting to get an invalid Season Challenge Data of ID season_77."},
        {"season challenge incomplete", WithChallenges,
         Make<Cmd_ClaimSeasonChallenge>(std::string("season_3")),
         "Attempting to claim an incomplete Season Challenge of ID season_3!"},
        {"auto-complete locked set", WithChallenges, Make<Cmd_AutoCompleteSeasonChallengeSet>(1),
         "Attempting to auto-complete an unavailable season challenge set of index 1."},
        {"auto-complete unaffordable",
         [](MetaFixture& f) {
             WithChallenges(f);
             // Two gems do not cover completing set 0. The set itself is available, unlike set 1
             // in the row above, so the command gets as far as the check on funds.
             f.Data().Currencies["Gem"] = 2;
         },
         Make<Cmd_AutoCompleteSeasonChallengeSet>(0),
         "Attempting to auto-complete a season challenge set of index 0 with insufficient funds."},
        {"daily unknown", WithChallenges, Make<Cmd_ClaimDailyChallenge>(std::string("daily_9")),
         "Attempting to get an invalid Daily Challenge Data of id daily_9."},
        {"daily incomplete", WithChallenges, Make<Cmd_ClaimDailyChallenge>(std::string("daily_1")),
         "Attempting to claim an incomplete daily challenge daily_1!"},
        {"locked avatar", Nothing, Make<Cmd_SelectPlayerAvatar>(std::string("avatar_star")),
         "Attempting to set locked avatar avatar_star as the player's avatar!"},
        {"locked banner", Nothing, Make<Cmd_SelectPlayerBanner>(std::string("banner_x")),
         "Attempting to set locked banner banner_x as the player's banner!"},
        {"locked title", Nothing, Make<Cmd_SelectPlayerTitle>(std::string("title_x")),
         "Attempting to set locked title title_x as the player's title!"},
        {"seen avatar", Nothing, Make<Cmd_UpdateSeenPlayerAvatars>(S{"avatar_star"}),
         "Trying to set a locked player avatar avatar_star as seen."},
        {"seen banner", Nothing, Make<Cmd_UpdateSeenPlayerBanners>(S{"banner_x"}),
         "Trying to set a locked player banner banner_x as seen."},
        {"seen title", Nothing, Make<Cmd_UpdateSeenPlayerTitles>(S{"title_x"}),
         "Trying to set a locked player title title_x as seen."},
        {"locked pitch", Nothing, Make<Cmd_UpdateActivePitch>(std::string("pitch_gold")),
         "Attempting to set locked pitch of pitch_gold as active pitch!"},
        {"locked explosion", Nothing, Make<Cmd_EquipGoalExplosionToSquad>(0, std::string("gx_fire")),
         "Goal Explosion gx_fire is not unlocked for this user!"},
        {"locked celebration", Nothing,
         Make<Cmd_EquipGoalCelebrationToCharacter>(std::string("fin_common"), std::string("gc_dance")),
         "Goal Celebration gc_dance is not unlocked for this user!"},
        {"locked skin", Nothing,
         Make<Cmd_EquipCharacterSkinToCharacter>(std::string("fin_common"), std::string("skin_fin_red")),
         "Attempting to set locked skin of skin_fin_red as active skin!"},
        {"skin on locked footballer",
         [](MetaFixture& f) { f.Data().CharacterSkinsData.CharacterSkinsDataList[0].IsUnlocked = true; },
         Make<Cmd_EquipCharacterSkinToCharacter>(std::string("prot_epic"), std::string("skin_fin_red")),
         "Attempting to set locked character prot_epic, skin skin_fin_red!"},
        {"skin of another footballer",
         [](MetaFixture& f) { f.Data().CharacterSkinsData.CharacterSkinsDataList[0].IsUnlocked = true; },
         Make<Cmd_EquipCharacterSkinToCharacter>(std::string("play_rare"), std::string("skin_fin_red")),
         "Attempting to set Skin skin_fin_red, fin_common that does not match character play_rare!"},
        {"seen pitch", Nothing, Make<Cmd_UpdateSeenPitchesInBench>(S{"pitch_gold"}),
         "Trying to set a locked pitch pitch_gold as seen"},
        {"seen explosion", Nothing, Make<Cmd_UpdateSeenGoalExplosionsInBench>(S{"gx_fire"}),
         "Trying to set a locked goal explosion gx_fire as seen."},
        {"seen celebration", Nothing, Make<Cmd_UpdateSeenGoalCelebrationsInBench>(S{"gc_dance"}),
         "Trying to set a locked goal celebration gc_dance as seen."},
        {"seen skin", Nothing, Make<Cmd_UpdateSeenCharacterSkinsInBench>(S{"skin_fin_red"}),
         "Trying to set a locked character skin skin_fin_red as seen."},
        {"paid track of a non-season", Nothing, Make<Cmd_ActivatePaidTrackPBPData>(std::string("Autumn")),
         "Failed to Generate New UserPBPDataClass Class Autumn"},
        {"league reward listed twice",
         [](MetaFixture& f) {
             // The reward is made available, so naming it once would pass. The command names it
             // twice, and the repeat is refused with the same text as a reward that was not
             // available at all.
             f.Data().LeagueData.CurrentTrophyCount = 60;
             f.Data().LeagueData.CanAcquireRewardIds = {"S1_R50"};
         },
         Make<Cmd_AcquireLeagueRewards>(S{"S1_R50", "S1_R50"}), "Cannot Acquire League Reward for : S1_R50"},
        {"store purchase twice",
         [](MetaFixture& f) { f.Run(Cmd_ClaimIapPurchase("iap_box", "t1", "token")); },
         Make<Cmd_ClaimIapPurchase>(std::string("iap_box"), std::string("t1"), std::string("token")),
         "The store transaction t1 has already been claimed!"},
        {"store purchase without a transaction id", Nothing,
         Make<Cmd_ClaimIapPurchase>(std::string("iap_box"), std::string(""), std::string("token")),
         "Attempting to claim a store purchase without a transaction id!"},
        {"store product no package sells", Nothing,
         Make<Cmd_ClaimIapPurchase>(std::string("iap_gone"), std::string("t1"), std::string("token")),
         "Attempting to claim the store product iap_gone that no shop package sells!"},
        // The receipt is not consumed when its grant fails: the whole command is undone.
        {"grant of an item no record names",
         WithConfigs([](auto& entities) { IapBoxGrants(entities, Item("no_such_item", 1)); }),
         Make<Cmd_ClaimIapPurchase>(std::string("iap_box"), std::string("t1"), std::string("token")),
         "Attempting to grant the item no_such_item that no configuration record names!"},
        {"package past its dates",
         [](MetaFixture& f) {
             // The shop is refreshed on 5 February, inside the sale dates, so that step does not
             // depend on an expired package.
             f.clock->Set(DateTime::FromParts(2026, 2, 5, 0, 0, 0, 0, DateTimeKind::Utc));
             WithShop(f);  // on sale from the 1st to the 10th
             // Only the clock moves on, to the day after the sale ends. There is no second
             // refresh, so the purchase is tried against the shop as it was on the 5th and has to
             // be refused on the dates.
             f.clock->Set(DateTime::FromParts(2026, 2, 11, 0, 0, 0, 0, DateTimeKind::Utc));
         },
         Make<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_dated", "Shop_Featured"}),
         "Attempting to buy the shop package pkg_dated that is not on sale!"},
        {"celebration on a locked footballer", UnlockCelebration,
         Make<Cmd_EquipGoalCelebrationToCharacter>(std::string("prot_epic"), std::string("gc_dance")),
         "Attempting to set locked character prot_epic, goal celebration gc_dance!"},
        {"collection reward twice",
         [](MetaFixture& f) {
             // The first claim goes through and uses up the reward; the row then repeats it with
             // the same two ids.
             f.Run(Cmd_ClaimCollectionReward("FootballerCollectionConfig_1", "Col1_Reward"));
         },
         Make<Cmd_ClaimCollectionReward>(std::string("FootballerCollectionConfig_1"),
                                         std::string("Col1_Reward")),
         "Attempting to claim the collection reward Col1_Reward of FootballerCollectionConfig_1 when it is "
         "not allowed!"},
        {"season challenge twice",
         [](MetaFixture& f) {
             // The order matters: the list has to be filled before the loop can complete its
             // challenges, and they have to be complete before the claim.
             WithChallenges(f);
             for (ChallengeData& challenge : f.Data().ChallengeData.Challenges) {
                 // Raises the progress to the required amount directly, without playing matches.
                 // Otherwise the claim below would be refused as incomplete, and the row would not
                 // reach the check for a second claim.
                 challenge.CurrentQuantity = challenge.RequiredQuantity;
             }
             // This claim succeeds and marks season_3 as claimed, so the row's own command is the
             // second one.
             f.Run(Cmd_ClaimSeasonChallenge("season_3"));
         },
         Make<Cmd_ClaimSeasonChallenge>(std::string("season_3")),
         "Attempting to claim the Season Challenge of ID season_3 twice!"},
        {"end of a match that is not the open one", [](MetaFixture& f) { f.Run(Cmd_StartMatch("m1")); },
         Make<Cmd_EndMatch>(std::string("m2"), PlayerEndMatchStats{}),
         "Attempting to end the match m2 that is not the open match!"},
        {"player level with a gap in the table",
         [](MetaFixture& f) {
             // WithConfigs returns a set-up function, which is called at once with this fixture,
             // because the row has one more step to do after it.
             WithConfigs([](auto& entities) {
                 // Removes the record for level 2 from the copied list only, which leaves a hole
                 // between levels 1 and 3.
                 std::erase_if(entities, [](const auto& e) { return e->GetId() == "PlayerLevelConfig_2"; });
             })(f);
             // The same 350 Xp that takes a player from level 1 to level 3 when the table is
             // whole. The upgrade has to pass through level 2, finds no record for it and is
             // refused instead of skipping the level.
             f.Data().Currencies["Xp"] = 350;
         },
         Make<Cmd_UpgradePlayerLevel>(), "Attempting to get invalid player level config for level 2"},
    };
    for (const Refusal& c : cases) {
        // Adds the row's name to a failure message; without it a failure would not say which row
        // it came from.
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so that balances, unlocks, clock changes and swapped
        // configurations do not carry over to the next.
        MetaFixture f;
        c.setUp(f);
        // The pointer returned by the factory is a temporary that lives until the end of this full
        // expression, so the command stays valid while f.Refusal uses it.
        EXPECT_EQ(f.Refusal(*c.command()), c.text);
    }
}

}  // namespace
}  // namespace orvo::test
