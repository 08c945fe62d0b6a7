/*
 * Runs commands against a MetaFixture and compares the user data, balances and analytics events
 * they leave with expected values, then sends user data, a command and configuration records
 * through the serialization facade and back. In the command tests f.Run changes f.model, and the
 * results are read back through the model's getters. State adds up within a test, so an expected
 * balance depends on the commands run before it and their order matters. Commands that only mark
 * or report are checked from a table, by comparing the whole user data.
 */
#include <functional>

#include "foundation/serialization/serialization_facade.h"
#include "metagame/fixture/meta_fixture.h"
#include "metagame/model/configs/config_list.h"

namespace orvo::test {
namespace {

// One player goes through the shop, so the Gem balances form a chain: 40 after pkg_coins, 41 after
// pkg_free, 36 after the paid refresh. The last drop, from 41 to 36, spans both the purchase of
// pkg_once and the refresh, so a new price for either one moves it.
TEST(ModelCommands, ShopPurchasesPayGrantAndRestock) {
    MetaFixture f;
    f.Run(Cmd_RefreshShop());
    f.Run(Cmd_BuyShopPackage(ShopPurchaseDataStruct{"pkg_coins", "Shop_Featured"}));
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Gem"), 40);
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 1500);
    EXPECT_EQ(f.model.GetShopPackageData("pkg_coins").TotalPurchasedCount, 1);
    // The date is compared with the fixture's clock rather than the system time. No step here
    // advances that clock, so exact equality can be expected.
    EXPECT_EQ(f.model.GetShopPackageData("pkg_coins").LastPurchaseDate, f.clock->UtcNow());
    // ASSERT ends the test on a wrong size, so events[0] is not read from an empty list.
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].Name, "CurrencySpend");
    f.Run(Cmd_BuyShopPackage(ShopPurchaseDataStruct{"pkg_free", "Shop_Featured"}));
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Gem"), 41);  // free: nothing paid
    f.Run(Cmd_BuyShopPackage(ShopPurchaseDataStruct{"pkg_once", "Shop_Featured"}));
    EXPECT_TRUE(f.model.IsItemOwned("avatar_star"));
    // Buying pkg_once took it off the partition's list, while pkg_coins and pkg_free stay there
    // after being bought.
    EXPECT_EQ(f.model.GetShopPartitionData("Shop_Featured").ShopSubPartitions[0].PackageIds,
              (std::vector<std::string>{"pkg_coins", "pkg_free", "pkg_unpriced"}));
    f.Run(Cmd_UpdateSeenShopPackages({"pkg_coins"}));
    EXPECT_TRUE(f.model.GetShopPackageData("pkg_coins").IsSeen);
    f.Run(Cmd_RefreshShopPartitionWithCost("Shop_Featured"));
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Gem"), 36);
    // A claim with a token adds the box to PendingGachas. The next claim has an empty token: its
    // transaction id is kept as well, but the pending count stays at 1.
    f.Run(Cmd_ClaimIapPurchase("iap_box", "t-1", "token"));
    ASSERT_EQ(f.model.GetUserData().RewardsData.PendingGachas.size(), 1u);
    f.Run(Cmd_ClaimIapPurchase("iap_box", "t-2", ""));  // recorded, never granted without a validation
    EXPECT_EQ(f.model.GetUserData().RewardsData.PendingGachas.size(), 1u);
    EXPECT_EQ(f.model.GetUserData().IapTransactionIds, (std::vector<std::string>{"t-1", "t-2"}));
}

TEST(ModelCommands, GachaBoxesDropTheirCoinsAndShards) {
    MetaFixture f;
    f.Run(Cmd_ClaimIapPurchase("iap_box", "t-1", "token"));
    // The id is copied into a string of its own because the claim below removes the pending entry
    // that holds it.
    const std::string instance = f.model.GetUserData().RewardsData.PendingGachas[0].InstanceId;
    f.Run(Cmd_ClaimGachaBoxRewards(instance));
    const auto& unviewed = f.model.GetUserData().RewardsData.UnviewedRewards;
    // The size and the first reward are fixed here; the contents of the other two rewards are not
    // compared.
    ASSERT_EQ(unviewed.size(), 3u);
    EXPECT_EQ(unviewed[0], Item("Coin", 50));
    EXPECT_TRUE(f.model.GetUserData().RewardsData.PendingGachas.empty());
    // Handing back the whole list confirms all three rewards in one command. An item that is not
    // waiting in the list would be refused.
    f.Run(Cmd_CompleteViewReward(unviewed));
    EXPECT_TRUE(f.model.GetUserData().RewardsData.UnviewedRewards.empty());
}

TEST(ModelCommands, UpgradesPayAndRaiseLevels) {
    MetaFixture f;
    // 350 Xp is enough to pass level 2 and reach level 3 in a single command, so the rewards of
    // both levels are paid together.
    f.Data().Currencies["Xp"] = 350;
    f.Run(Cmd_UpgradePlayerLevel());
    EXPECT_EQ(f.model.GetUserData().ProfileData.Level, 3);  // two levels at once, both rewards
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 550);
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Gem"), 55);
    // The upgrade takes 10 of the 15 shards and leaves 5. It also takes 100 coins, from the 550
    // left by the level rewards down to 450.
    f.Character("fin_common").ShardsAmount = 15;
    f.Run(Cmd_UpgradeCharacterLevel("fin_common"));
    EXPECT_EQ(f.Character("fin_common").Level, 2);
    EXPECT_EQ(f.Character("fin_common").ShardsAmount, 5);
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 450);
    ASSERT_EQ(f.events.size(), 2u);
    // The first event already belongs to the character upgrade, so the player level command before
    // it left none in the list.
    EXPECT_EQ(f.events[0].Parameters.at("TransactionType"), "CharacterUpgrade");
}

TEST(ModelCommands, MatchesMoveLeagueSeasonAndChallenges) {
    MetaFixture f;
    f.Run(Cmd_RefreshChallenges());
    f.Run(Cmd_StartMatch("m1"));
    PlayerEndMatchStats stats;
    // A 3 to 1 win with four passes is chosen to complete all the challenges at once; fewer goals
    // or passes could leave one open and make the claims below fail.
    stats.MyGoalsScored = 3;
    stats.OpponentGoalsScored = 1;
    stats.NumberOfSuccessfulPasses = 4;
    f.Run(Cmd_EndMatch("m1", stats));
    // This reference is used only until the next command runs; later checks ask the model for the
    // user data again.
    const UserData& data = f.model.GetUserData();
    EXPECT_TRUE(data.OpenMatchId.empty());
    EXPECT_EQ(data.TotalMatches, 1);
    EXPECT_EQ(data.TotalWins, 1);
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Xp"), 70);
    // The match granted 40 coins, as the unviewed rewards below show, so the player began with
    // 500. The grant is in the balance at once and is also listed for viewing.
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Coin"), 540);
    // What the match granted waits for the rewards screen.
    EXPECT_EQ(data.RewardsData.UnviewedRewards, (std::vector<Item>{Item("Xp", 70), Item("Coin", 40)}));
    EXPECT_EQ(data.LeagueData.CurrentTrophyCount, 30);
    EXPECT_EQ(f.model.GetCurrentSeasonPassUserData()->CurrentPointsCount, 50);
    for (const ChallengeData& challenge : data.ChallengeData.Challenges) {
        EXPECT_TRUE(challenge.IsCompleted()) << challenge.ConfigId;  // a win with three goals does all four
    }
    f.Run(Cmd_ClaimDailyChallenge("daily_1"));
    // The list was full: the next refresh is a day away.
    EXPECT_EQ(f.model.GetUserData().ChallengeData.NextDailyChallengesRefreshDate,
              DateTimeHelper::AddSeconds(f.clock->UtcNow(), 86400));
    // The match above completed season_3, so the first claim passes. The repeat goes through
    // f.Refusal, which yields the refusal text, and the test carries on with the same player.
    f.Run(Cmd_ClaimSeasonChallenge("season_3"));
    EXPECT_EQ(f.Refusal(Cmd_ClaimSeasonChallenge("season_3")),
              "Attempting to claim the Season Challenge of ID season_3 twice!");
    f.Run(Cmd_StartMatch("m2"));
    f.Run(Cmd_EndMatch("m2", stats));
    // The second win makes S1_R50 available. Being listed here is what Cmd_AcquireLeagueRewards
    // needs: the same command is refused for a player whose list lacks the reward.
    EXPECT_EQ(f.model.GetUserData().LeagueData.CanAcquireRewardIds, (std::vector<std::string>{"S1_R50"}));
    f.Run(Cmd_AcquireLeagueRewards({"S1_R50"}));
    EXPECT_EQ(f.model.GetUserData().LeagueData.AcquiredRewardIds, (std::vector<std::string>{"S1_R50"}));
    // With no goals against the opponent's one, the score now says defeat too, in agreement with
    // the outcome set here.
    stats.Outcome = PlayerEndMatchOutcome::MyDefeat;
    stats.MyGoalsScored = 0;  // the outcome is read from the score
    for (int i = 0; i < 5; ++i) {
        // A match has to be started under the same id before it is ended, since Cmd_EndMatch
        // refuses an id that is not the open match.
        f.Run(Cmd_StartMatch("lost-" + std::to_string(i)));
        f.Run(Cmd_EndMatch("lost-" + std::to_string(i), stats));
    }
    EXPECT_EQ(f.model.GetUserData().LeagueData.CurrentTrophyCount, 0);  // never below zero
}

TEST(ModelCommands, SquadsProfileAndSettings) {
    MetaFixture f;
    // Index 1 is the last valid one: the player has two squads, and index 2 is refused as equal to
    // the count.
    f.Run(Cmd_UpdateSquad(1, {"play_rare", "fin_common"}, "keeper_common"));
    EXPECT_EQ(f.model.GetPlayerSquadAtIndex(1)->SoccerPlayerIds,
              (std::vector<std::string>{"play_rare", "fin_common"}));
    EXPECT_TRUE(f.events.empty()) << "the squad screen reports the edit once, the command not again";
    f.Run(Cmd_UpdateActiveSquadIndex(1));
    EXPECT_EQ(f.model.GetUserData().SquadData.ActiveSquadIndex, 1);
    EXPECT_TRUE(f.events.empty()) << "the screen that switches squads reports it";
    f.Run(Cmd_UpdateSquadName(1, "Night"));
    f.Run(Cmd_EquipGoalExplosionToSquad(1, "gx_basic"));
    f.Run(Cmd_UpdateActivePitch("pitch_home"));
    f.Run(Cmd_SetPlayerName("Adele"));
    f.Run(Cmd_UpdatePlayerMapRebinding("{\"bindings\":[]}"));
    // Seven requests are registered but five are kept. The oldest go first, so req0 and req1 are
    // dropped and req2 to req6 remain in order.
    for (int i = 0; i < 7; ++i) {
        f.Run(Cmd_RegisterAccountDeletionAttempt("req" + std::to_string(i)));
    }
    f.Run(Cmd_DebugSetGameTimeEnabled(true));
    f.Run(Cmd_SetDataCollection(DataCollectionPopupResults{true, true, false, true, false}));
    const UserData& data = f.model.GetUserData();
    EXPECT_EQ(data.SquadData.Squads[1].SquadName, "Night");
    EXPECT_EQ(data.ProfileData.UserName, "Adele");
    EXPECT_EQ(data.GameSettings.PlayerMapRebindingsJson, "{\"bindings\":[]}");
    EXPECT_EQ(data.AccountDeleteRequestIds,
              (std::vector<std::string>{"req2", "req3", "req4", "req5", "req6"}));
    EXPECT_TRUE(data.UsingDebugDateTime);
    // The consent record is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(data.DataCollectionData.has_value());
    EXPECT_TRUE(data.DataCollectionData->ConsentForDataAdPersonalization);
    f.Run(Cmd_UpdateAchievementProgress("ach_first_win", 100));
    // at(0) throws when the list is empty, so an achievement that was not recorded fails the test
    // instead of reading past the end.
    EXPECT_TRUE(f.model.GetUserData().AchievementsData.at(0).IsUnlocked);
}

TEST(ModelCommands, TicketsAreMadeOneAnIntervalUpToTheLimit) {
    MetaFixture f;  // holds no ticket; the limit is 10, one an hour
    EXPECT_EQ(f.model.GetTimestampGenTicketEnd(), DateTimeHelper::AddSeconds(MetaFixtureStart(), 3600));
    // Two hours and ten minutes give two whole tickets. The ten minutes left over still count, so
    // the next ticket is due three hours after the start, not one hour after the command.
    f.Advance(2 * 3600 + 600);
    f.Run(Cmd_GenerateTickets());
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Ticket"), 2);
    EXPECT_EQ(f.model.GetTimestampGenTicketEnd(), DateTimeHelper::AddSeconds(MetaFixtureStart(), 3 * 3600));
    // Another 48 hours would give far more than the limit, so the count stops at 10. Here the
    // leftover time is dropped: the next ticket is due 51 hours and 10 minutes after the start,
    // not at 51 hours.
    f.Advance(48 * 3600);
    f.Run(Cmd_GenerateTickets());
    EXPECT_EQ(f.model.GetCurrencyAmountByType("Ticket"), 10);
    // Full: the next ticket counts from the moment the limit was reached.
    EXPECT_EQ(f.model.GetTimestampGenTicketEnd(), DateTimeHelper::AddSeconds(f.clock->UtcNow(), 3600));
}

// Commands that only mark what the player saw or only report: the record each changes, and the events sent.
TEST(ModelCommands, MarksAndReportsChangeOnlyTheirRecord) {
    struct Effect {
        std::string name;
        std::function<void(MetaFixture&)> setUp;
        // A factory rather than a command, so that commands of different types fit one table and
        // each is built when its case runs.
        std::function<std::shared_ptr<IModelCommand>()> command;
        std::function<void(UserData&)> change;  // applied to the data before the command, it gives the after
        // Compared as a whole and in order; an empty list means that the command must report
        // nothing.
        std::vector<ModelAnalyticsEvent> events;
    };
    // Finds the Season_1 record or appends one with default fields. The return type is spelled out
    // as a reference because a deduced one would be a copy, and the callers' edits would be lost.
    auto seasonOne = [](UserData& data) -> UserPBPData& {
        for (UserPBPData& pbp : data.PBPData) {
            if (pbp.Id == "Season_1") {
                return pbp;
            }
        }
        data.PBPData.push_back({});
        data.PBPData.back().Id = "Season_1";
        return data.PBPData.back();
    };
    // Sets points and trophies together for every case that uses it. Each case then expects one
    // viewed counter to change, so a command that marked the other one too would fail.
    auto withPoints = [=](MetaFixture& f) {
        seasonOne(f.Data()).CurrentPointsCount = 70;
        f.Data().LeagueData.CurrentTrophyCount = 45;
    };
    // An empty std::function would throw when called, so cases without a set-up still need a
    // callable.
    auto none = [](MetaFixture&) {};
    const std::vector<Effect> cases = {
        {"tutorial complete",
         none,
         [] { return std::make_shared<Cmd_FTUEComplete>(); },
         [](UserData&) {},
         {{"TutorialComplete", {}}}},
        {"match tutorial sub-step",
         none,
         [] { return std::make_shared<Cmd_UpdateFTUESubStepComplete>("Step_A.1"); },
         [](UserData&) {},
         {{"TutorialStep", {{"StepId", "Step_A.1"}, {"Type", "Match"}}}}},
        {"meta tutorial sub-step",
         none,
         [] { return std::make_shared<Cmd_UpdateMetaFTUESubStepComplete>("Meta_Shop.2"); },
         [](UserData&) {},
         {{"TutorialStep", {{"StepId", "Meta_Shop.2"}, {"Type", "Meta"}}}}},
        {"season end viewed",
         [](MetaFixture& f) { f.Data().LeagueData.UserHasViewedSeasonEnd = false; },
         [] { return std::make_shared<Cmd_SaveUserHasViewedSeasonEndLeagueData>(); },
         [](UserData& data) { data.LeagueData.UserHasViewedSeasonEnd = true; },
         {}},
        {"trophies viewed",
         withPoints,
         [] { return std::make_shared<Cmd_SaveViewedTrophyLeagueData>(); },
         [](UserData& data) { data.LeagueData.UserViewedTrophyCount = 45; },
         {}},
        {"season points viewed",
         withPoints,
         [] { return std::make_shared<Cmd_SaveViewedPBPUserData>("Season_1"); },
         [=](UserData& data) { seasonOne(data).UserViewedPointsCount = 70; },
         {}},
        {"season points viewed before any record",
         none,
         [] { return std::make_shared<Cmd_SaveViewedPBPUserData>("Season_1"); },
         [=](UserData& data) { seasonOne(data); },
         {}},
        {"enrolment",
         none,
         [] { return std::make_shared<Cmd_ActivateEnrollmentPBPData>("Season_1"); },
         [=](UserData& data) { seasonOne(data).Enrolled = true; },
         {}},
    };
    for (const Effect& c : cases) {
        SCOPED_TRACE(c.name);
        MetaFixture f;
        c.setUp(f);
        // A copy taken after the set-up and before the command. A reference would follow the
        // command's own changes, and the comparison would prove nothing.
        UserData expected = f.model.GetUserData();
        c.change(expected);
        f.Run(*c.command());
        // The whole user data is compared, so a change to any compared field beyond the expected
        // one fails the case.
        EXPECT_EQ(f.model.GetUserData(), expected);
        EXPECT_EQ(f.events, c.events);
    }
}

TEST(ModelWire, UserDataAndCommandsRoundTripThroughTheFacade) {
    MetaFixture f;
    // These commands fill the shop, the challenges, a pending gacha and the optional consent
    // record, so the round trip covers more than empty members.
    f.Run(Cmd_RefreshShop());
    f.Run(Cmd_RefreshChallenges());
    f.Run(Cmd_ClaimIapPurchase("iap_box", "t-1", "token"));
    f.Run(Cmd_SetDataCollection(DataCollectionPopupResults{true, false, true, false, true}));
    auto facade = SerializationFacade::Create();
    const UserData read = facade->Deserialize<UserData>(facade->Serialize(f.model.GetUserData()));
    EXPECT_EQ(read, f.model.GetUserData());

    // Held through the interface pointer, so the reader learns the concrete type from the
    // serialized data alone. The cast below gives null if that type was lost.
    std::shared_ptr<IModelCommand> command =
        std::make_shared<Cmd_UpdateSquad>(1, std::vector<std::string>{"a", "b"}, "k");
    auto back = facade->Deserialize<std::shared_ptr<IModelCommand>>(facade->Serialize(command));
    auto squad = std::dynamic_pointer_cast<Cmd_UpdateSquad>(back);
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->SoccerPlayerIds, (std::vector<std::string>{"a", "b"}));
    const std::string text = [&] {
        auto plain = SerializationFacade::CreatePlainText()->Serialize(command);
        return std::string(plain.begin(), plain.end());
    }();
    // The type is written as a full type name, a comma and the assembly name, with the quotes
    // included in the search. Renaming the C++ class must not alter this text.
    EXPECT_NE(text.find("\"Orvo.Shared.Commands.Cmd_UpdateSquad, Orvo.Shared\""), std::string::npos);
}

TEST(ModelWire, AConfigurationListRoundTripsAndReadsTheServersCoreModule) {
    auto facade = SerializationFacade::Create();
    const std::vector<std::shared_ptr<IConfigEntity>>& all = MetaFixtureConfigs()->Entities();
    auto read = facade->Deserialize<std::vector<std::shared_ptr<IConfigEntity>>>(facade->Serialize(all));
    ASSERT_EQ(read.size(), all.size());
    auto plain = SerializationFacade::CreatePlainText();
    // The two lists hold different objects behind pointers, so comparing the pointers would fail
    // even for equal records. Their plain text is compared instead, and the id names the record
    // that differs.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(plain->Serialize(read[i]), plain->Serialize(all[i])) << all[i]->GetId();
    }
    // The adjacent literals join into one JSON document. The list names its element type and core
    // library in full, while its records use short type names without a namespace; the reader has
    // to accept both.
    const std::string server =
        R"({"$type":"System.Collections.Generic.List`1[[Qor.Configs.IConfigEntity, Qor.Configs]], System.Private.CoreLib",)"
        R"("$values":[{"$type":"CurrencyConfig, Orvo.Shared","Id":"Gem","MaxLimit":7},)"
        R"({"$type":"CharacterConfig, Orvo.Shared","Id":"k","Type":5,"Rarity":3,)"
        R"("GoalCelebrationOverrideIDs":{"$type":"System.Collections.Generic.List`1[[System.String, System.Private.CoreLib]], System.Private.CoreLib","$values":["x"]}}]})";
    // The facade reads bytes, so the characters are viewed as a byte span without copying. The
    // span owns nothing and relies on the string staying alive during the call.
    auto list = plain->Deserialize<std::vector<std::shared_ptr<IConfigEntity>>>(
        std::span(reinterpret_cast<const std::uint8_t*>(server.data()), server.size()));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<CurrencyConfig>(list[0])->MaxLimit, 7);
    auto keeper = std::dynamic_pointer_cast<CharacterConfig>(list[1]);
    ASSERT_NE(keeper, nullptr);
    // The type arrives as the number 5 and has to map to the goalkeeper enumerator. The nested
    // string list has its own type and values wrapper, which must unwrap to a plain vector.
    EXPECT_EQ(keeper->Type, PlayerType::GoalKeeper);
    EXPECT_EQ(keeper->GoalCelebrationOverrideIDs, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace orvo::test
