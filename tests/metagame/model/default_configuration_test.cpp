/*
 * Runs the metagame's rules against the small fixture's records, some of which name ids that do
 * not exist, and against the default content loaded from disk. The default records are loaded once
 * and shared as a const source, while the tests that need a model build their own from a newly
 * created player and a fixed clock, so none depends on another's progress. State moves forward by
 * commands: RunCommand takes the current model and a moment, and the model in its result becomes
 * the next state. Commands that buy or claim must therefore follow those that fill the shop or
 * grant the box.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "engine/platform/temp_folder.h"
#include "metagame/fixture/meta_fixture.h"
#include "metagame/model/configs/config_validation.h"
#include "metagame/model/configs/service_configs.h"
#include "metagame/model/helpers/text_helpers.h"

namespace orvo::test {
namespace {

// The function-local static runs the loader on the first call only, and later calls share the same
// records. If loading throws, the static stays uninitialized, so the next test that calls this
// tries the load again and reports its own failure.
std::shared_ptr<const IConfigSource> DefaultConfigs() {
    static std::shared_ptr<const IConfigSource> configs = [] {
        // The Content object is destroyed when the lambda returns, but the source lives until the
        // program ends, so the loaded source must not refer back to it.
        Content content(Content::DefaultRoot());
        return std::shared_ptr<const IConfigSource>(ConfigLoading::LoadSource(content, "Configs"));
    }();
    return configs;
}

TEST(ConfigValidation, NamesEveryDanglingIdOfTheFixture) {
    const auto problems = ConfigValidation::Validate(*MetaFixtureConfigs(), MetaFixtureStart());
    using ::testing::Contains;
    EXPECT_THAT(
        problems,
        Contains("SeasonPassConfig Season_1.TrackItemsConfigIDs names 'S1_Missing', which no record has"));
    EXPECT_THAT(
        problems,
        Contains(
            "SeasonPassConfig Season_2.TrophyRoadRewardId names 'S2_Road_Missing', which no record has"));
    EXPECT_THAT(problems,
                Contains("CharacterConfig legend_nocost.Rarity (its team points) names 'Legendary', which no "
                         "record has"));
    // A required reference left empty is refused too.
    EXPECT_THAT(problems,
                Contains("CharacterConfig fin_common.CharacterStatsId names '', which no record has"));
    // Contains ignores extra entries, so the exact count is what catches a problem reported twice
    // or a new dangling id in the fixture. Four messages are checked by text and the rest only by
    // this number, which has to change together with the fixture's records.
    EXPECT_EQ(problems.size(), 9u);
}

TEST(DefaultConfiguration, IsSoundThroughItsSeasons) {
    auto configs = DefaultConfigs();
    // Validate takes a moment as well as the records, so the same records are checked at several
    // dates over two years. Comparing with an empty list, instead of testing for emptiness, makes
    // a failure print the problems found.
    for (const char* date : {"2026-07-01", "2026-12-31T23:59:59", "2027-06-15", "2028-06-30"}) {
        EXPECT_EQ(ConfigValidation::Validate(*configs, DateTimeHelper::StringToUTCDateTime(date)),
                  std::vector<std::string>{})
            << date;
    }
    std::set<PlayerType> types;
    std::set<ContentRarity> rarities;
    int goalkeepers = 0;
    for (const auto& character : configs->GetAll<CharacterConfig>()) {
        types.insert(character->Type);
        rarities.insert(character->Rarity);
        goalkeepers += character->Type == PlayerType::GoalKeeper ? 1 : 0;
    }
    // The lower bounds let the content grow, while the exact counts fix its variety. A further
    // footballer of a known type and rarity passes, but one that brings an eighth type or a sixth
    // rarity fails.
    EXPECT_GE(configs->GetAll<CharacterConfig>().size(), 16u);
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(rarities.size(), 5u);
    EXPECT_GE(goalkeepers, 2);
}

TEST(DefaultConfiguration, ANewPlayerPlaysTheMetaGame) {
    auto configs = DefaultConfigs();
    auto clock =
        std::make_shared<FixedTimeContext>(DateTimeHelper::StringToUTCDateTime("2027-01-10T09:00:00"));
    MetaGameModel model(configs, InitialUserDataFactory(configs).CreateInitial("player", clock->UtcNow()),
                        clock);
    // Each step replaces the whole model, so references taken from the earlier state must not be
    // used after a call. The clock is never moved, so the entire sequence happens at the same
    // instant.
    auto run = [&](const IModelCommand& command) {
        model = std::move(RunCommand(model, command, clock->UtcNow()).Model);
    };
    run(Cmd_StartSession());
    run(Cmd_UpdateLeagueSeason());
    run(Cmd_RefreshShop());
    run(Cmd_RefreshChallenges());
    EXPECT_EQ(model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily).size(), 3u);
    EXPECT_EQ(model.GetSeasonChallengeSet(1).size(), 3u);  // ten days in: two weekly sets
    // Packages are looked up in the player's own shop data, which Cmd_RefreshShop fills, so buying
    // has to come after that refresh.
    run(Cmd_BuyShopPackage(ShopPurchaseDataStruct{"pkg_daily_free", "Shop_DailyDeals"}));
    run(Cmd_BuyShopPackage(ShopPurchaseDataStruct{"pkg_box_common", "Shop_LootBoxes"}));
    // The id is copied into a string because the claim below replaces the model that holds it.
    // at(0) throws if the purchase left no box pending, where operator[] would read past the end.
    const std::string box = model.GetUserData().RewardsData.PendingGachas.at(0).InstanceId;
    run(Cmd_ClaimGachaBoxRewards(box));
    PlayerEndMatchStats stats;
    stats.MyGoalsScored = 4;
    stats.OpponentGoalsScored = 2;
    // A single match proves little about progress, so ten 4-2 results are added up to reach the XP
    // for a level and the trophies for a new tier. Each start and end pair shares one match id,
    // and no id is used twice.
    for (int match = 0; match < 10; ++match) {
        run(Cmd_StartMatch("match-" + std::to_string(match)));
        run(Cmd_EndMatch("match-" + std::to_string(match), stats));
    }
    EXPECT_TRUE(model.CanUpgradePlayerLevel());
    run(Cmd_UpgradePlayerLevel());
    EXPECT_GT(model.GetUserData().ProfileData.Level, 1);
    EXPECT_TRUE(model.CanUpgradeLeagueRank());
    run(Cmd_UpgradePlayerLeagueTier());
    EXPECT_EQ(model.GetUserData().LeagueData.CurrentLeagueTier, TrophyRoadLeagueTier::Iron);
    run(Cmd_AcquireLeagueRewards(model.GetUserData().LeagueData.CanAcquireRewardIds));
    run(Cmd_AcquirePBPRewards("Season_2027_01", "PassStep_2_Free"));
    EXPECT_EQ(model.GetUserPBPData("Season_2027_01").AcquiredRewardIds,
              (std::vector<std::string>{"PassStep_2_Free"}));
    std::string problem;
    // The reference points into the current model, so no command may run between this line and the
    // check that uses it.
    const SquadData& squad = *model.GetPlayerSquadAtIndex(0);
    EXPECT_EQ(model.ValidateTeam(squad.SoccerPlayerIds, squad.GoalkeeperId, problem), ValidateTeamResult::OK)
        << problem;
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(ConfigLoading, TakesListsAndSingleRecordsAndRefusesADuplicateId) {
    // GetEntity returns the base type, and the cast gives null both for an absent record and for
    // one of another type. The assertion stops the test before the pointer is used.
    auto single = std::dynamic_pointer_cast<PlayerStatConfig>(MetaFixtureConfigs()->GetEntity("stat_wins"));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->IconAssetName, "Icon_Wins");
    orvo::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "settings/Configs");
    for (const char* name : {"A", "B"}) {
        // The temporary stream is closed at the end of this statement, so both files are
        // completely written before the loader reads them. Each is valid alone; only the shared id
        // Gem makes the pair unacceptable.
        std::ofstream(folder / "settings/Configs" / (std::string(name) + ".yaml"))
            << "type: CurrencyConfig\nId: Gem\nMaxLimit: 5\n";
    }
    Content content(folder.Path());
    try {
        ConfigLoading::LoadSource(content, "Configs");
        // Reached only if the duplicate was accepted. An exception of another type is not caught
        // here and fails the test through the framework.
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Two configuration records have the id 'Gem'.");
    }
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(DefaultConfiguration, DailyChallengesAreDrawnFromThePoolByPlayerAndDay) {
    auto configs = DefaultConfigs();
    auto daily = configs->Get<DailyChallengesConfig>("DailyChallengesConfig");
    const DateTime noon = DateTimeHelper::StringToUTCDateTime("2026-07-01T12:00:00");
    // Builds a new player and model for every draw, so the result can depend only on the records,
    // the player id and the moment, never on challenges drawn before.
    auto draw = [&](const std::string& player, DateTime at) {
        MetaGameModel model(configs, InitialUserDataFactory(configs).CreateInitial(player, at),
                            std::make_shared<FixedTimeContext>(at));
        model = std::move(RunCommand(model, Cmd_RefreshChallenges(), at).Model);
        std::vector<std::string> ids;
        for (const ChallengeData& challenge :
             model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily)) {
            ids.push_back(challenge.ConfigId);
        }
        return ids;
    };
    // Whole lists are compared, order included, so two players with the same challenges in a
    // different order count as two draws. The final check asks only that the eight players do not
    // all match, since some may coincide by chance.
    std::set<std::vector<std::string>> draws;
    for (const char* player : {"p-1", "p-2", "p-3", "p-4", "p-5", "p-6", "p-7", "p-8"}) {
        const std::vector<std::string> ids = draw(player, noon);
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(daily->MaxDailyChallenges)) << player;
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << player << ": a repeat";
        for (const std::string& id : ids) {
            EXPECT_TRUE(TextHelpers::Contains(daily->ChallengeConfigIds, id)) << id;
        }
        // The same player later the same day draws the same: the seed is the player and the day.
        EXPECT_EQ(draw(player, DateTimeHelper::AddSeconds(noon, 3 * 3600)), ids) << player;
        draws.insert(ids);
    }
    EXPECT_GT(draws.size(), 1u) << "every player drew the pool's first challenges";
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(DefaultConfiguration, ABoxCanHoldOneFootballerThePlayerLacks) {
    auto configs = DefaultConfigs();
    auto clock =
        std::make_shared<FixedTimeContext>(DateTimeHelper::StringToUTCDateTime("2027-01-10T09:00:00"));
    MetaGameModel model(configs, InitialUserDataFactory(configs).CreateInitial("player", clock->UtcNow()),
                        clock);
    auto box = model.Find<GachaBoxConfig>("box_legendary");
    ASSERT_NE(box, nullptr);
    // The exact newcomer counts below hold only at a chance of 100; with a lower one the new
    // player's case would depend on the draw.
    ASSERT_EQ(box->NewFootballerChance, 100) << "the legendary box always brings a newcomer";
    struct Case {
        const char* name;
        bool ownsEveryone;
        int newcomers;
    };
    for (const Case& c : {Case{"a new player", false, 1}, Case{"a player who has everyone", true, 0}}) {
        // Each case edits its own copy of the player, so unlocking everyone in one case cannot
        // reach another.
        UserData data = model.GetUserData();
        if (c.ownsEveryone)
            for (UserCharacterData& character : data.CharactersData)
                character.IsUnlocked = true;
        data.RewardsData.PendingGachas = {{Item("box_legendary", 1), "gacha_7"}};
        // The state before the claim is kept beside the state after it, because a newcomer must be
        // locked in the first and unlocked in the second.
        MetaGameModel before(configs, data, clock);
        MetaGameModel after = std::move(RunCommand(before, Cmd_ClaimGachaBoxRewards("gacha_7"), clock->UtcNow()).Model);
        int newcomers = 0, shardDrops = 0;
        // Sorts the rewards by which kind of record their id finds: a footballer, shards, or
        // otherwise exactly the box's coin line. An unexpected item ends in the last branch and
        // fails there.
        for (const Item& item : after.GetUserData().RewardsData.UnviewedRewards) {
            if (auto character = after.Find<CharacterConfig>(item.Id)) {
                ++newcomers;
                EXPECT_EQ(item.Amount, 1) << c.name;
                EXPECT_LE(character->Rarity, box->Rarity) << c.name;
                EXPECT_FALSE(before.FindCharacter(item.Id)->IsUnlocked) << c.name << ": " << item.Id;
                EXPECT_TRUE(after.FindCharacter(item.Id)->IsUnlocked) << c.name << ": " << item.Id;
            } else if (after.Find<CharacterShardsConfig>(item.Id)) {
                ++shardDrops;
                EXPECT_EQ(item.Amount, box->ShardsPerDrop) << c.name;
            } else {
                EXPECT_EQ(item, Item("Coin", box->Coins)) << c.name;
            }
        }
        EXPECT_EQ(newcomers, c.newcomers) << c.name;
        // If FootballerDrops were 4, a new player would get 1 newcomer and 3 shard drops, and an
        // owner of everyone 0 and 4; the sum is the same in both cases.
        EXPECT_EQ(newcomers + shardDrops, box->FootballerDrops) << c.name << ": a newcomer takes a drop's place";
    }
}

}  // namespace
}  // namespace orvo::test
