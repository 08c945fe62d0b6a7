// The match set-up record: network mode by authority, sides, presets, celebrations, explosions, profiles,
// difficulty and sign-in, and the errors that name what the set-up lacks.
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "home_fixture.h"

#include <functional>

namespace orvo::test {
namespace {

// Checks how matchmaking information becomes the record a match starts from, and which errors stop
// it. Participant fills one player, Match joins a local user and an opponent, and the fixture's
// Client hands the result to the helper together with a read-only data model. A test starts from
// this valid match, changes what it is about and reads the outcome from the home or the away side.
// Ids that are meant to be found must match the records in HomeConfigs.
MatchParticipant Participant(std::string userId, std::string avatar = "avatar_icon") {
    MatchParticipant participant;
    participant.UserId = std::move(userId);
    // Reads the id back from the member, because the parameter has been moved from by now.
    participant.DisplayName = "Name of " + participant.UserId;
    participant.AvatarID = std::move(avatar);
    participant.BannerID = "banner";
    participant.PitchId = "pitch_home";
    participant.GoalExplosionId = "boom";
    participant.Level = 7;
    participant.MMR = 1200;
    participant.LeagueTrophies = 340;
    // Both users carry a difficulty, so a test can see that the local user's is dropped while the
    // computer's is kept.
    participant.AIDifficulty = 3;
    participant.SoccerPlayers = {{"striker", 2, "dance"}};
    participant.Goalkeeper = {"keeper", 3, ""};
    return participant;
}

// localIsHome changes nothing but HomeTeamUserId: the two users stay in their own fields, and the
// helper has to work out the sides from that id. With false, the opponent is home and the local
// user away.
MatchInformation Match(MultiplayerAuthority authority, bool localIsHome = true) {
    MatchInformation information;
    information.Authority = authority;
    information.Region = "eu";
    information.MatchId = "match-17";
    information.LocalUser = Participant("local-user");
    // This is the id of the AIMatchUserConfig record in HomeConfigs, which is what makes the
    // opponent a computer user and lets it keep its difficulty.
    information.OpponentUser = Participant("computer", "avatar_model");
    information.OpponentUser.PitchId = "pitch_away";
    information.OpponentUser.GoalExplosionId = "unknown_explosion";
    information.OpponentUser.SoccerPlayers = {{"striker", 1, ""}};
    information.HomeTeamUserId = localIsHome ? "local-user" : "computer";
    information.MatchInfoQualityData = {100, 200, 900};
    return information;
}

class GameplayLauncherHelperTest : public ::testing::Test {
protected:
    GameplayData Client(const MatchInformation& information, bool preset = false,
                        MPGameModeName mode = MPGameModeName::Classic) {
        return GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationClient(information, preset,
                                                                                        model, mode);
    }
    ReadOnlyDataModel model{HomeConfigs(), HomePlayer()};
};

TEST_F(GameplayLauncherHelperTest, TheAuthorityChoosesTheNetworkModeAndTheSignInItsType) {
    struct Case {
        MultiplayerAuthority authority;
        std::string backEndId, token;
        GameMode mode;
        int authType;
    };
    // The middle row has a user id but no token, and must still end without sign-in values.
    const std::vector<Case> cases = {
        {MultiplayerAuthority::SinglePlayer, "", "", GameMode::Single, GameplayLauncherHelper::kAuthNone},
        {MultiplayerAuthority::ClientHosted, "pf-1", "", GameMode::AutoHostOrClient,
         GameplayLauncherHelper::kAuthNone},
        {MultiplayerAuthority::DedicatedServer, "pf-1", "tok", GameMode::Client,
         GameplayLauncherHelper::kAuthCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.authority));
        MatchInformation information = Match(c.authority);
        information.LocalUser.PlayFabId = c.backEndId;
        information.LocalUser.PhotonAuthToken = c.token;
        GameplayData data = Client(information);
        EXPECT_EQ(data.FusionGameMode, c.mode);
        EXPECT_EQ(data.FusionAuthValues.has_value() ? GameplayLauncherHelper::kAuthCustom
                                                    : GameplayLauncherHelper::kAuthNone,
                  c.authType);
        if (data.FusionAuthValues) {
            EXPECT_EQ(data.FusionAuthValues->parameters,
                      (std::map<std::string, std::string>{{"username", "pf-1"}, {"token", "tok"}}));
        }
    }
    // The value 3 is none of the authorities above: it must be refused, not mapped to some default
    // mode.
    EXPECT_THROW(Client(Match(static_cast<MultiplayerAuthority>(3))), std::invalid_argument);
    // HomeTeamUserId names the computer here, yet the local participant is expected at home, so
    // that id doesn't decide the sides on the server path.
    GameplayData server = GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationServer(
        Match(MultiplayerAuthority::DedicatedServer, false), *HomeConfigs(), "server", "secret");
    EXPECT_EQ(server.FusionGameMode, GameMode::Server);
    EXPECT_EQ(server.homeTeam.PlayerProfile.UserID, "local-user")
        << "the server's home is the local participant";
    EXPECT_EQ(server.LocalUserId, "");
    EXPECT_EQ(server.FusionAuthValues->parameters.at("token"), "secret");
    EXPECT_THROW(GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationServer(
                     Match(MultiplayerAuthority::ClientHosted), *HomeConfigs(), "server", "secret"),
                 std::invalid_argument);
}

TEST_F(GameplayLauncherHelperTest, TheRecordCarriesBothSidesAsConfigured) {
    GameplayData data = Client(Match(MultiplayerAuthority::SinglePlayer, false));
    EXPECT_EQ(data.RoomCode, "match-17");
    EXPECT_EQ(data.FusionRegion, "eu");
    EXPECT_EQ(data.LocalUserId, "local-user");
    EXPECT_EQ(data.MatchQualityData.ServerDisconnectPingThreshold, 900.0f);
    // The opponent is home here: its pitch's home half, its model avatar; the local player away.
    const GameTeamData& home = data.homeTeam;
    const GameTeamData& away = data.awayTeam;
    EXPECT_EQ(home.PlayerProfile.UserID, "computer");
    // The opponent's record is called pitch_away, but its home half is taken because he plays at
    // home: the user's PitchId picks the record and his side picks the half.
    EXPECT_EQ(home.PitchData.PitchSceneName, "Harbour_Home");
    EXPECT_EQ(away.PitchData.PitchSceneName, "HomeStadium_Away");
    EXPECT_EQ(away.PitchData.PitchSkyboxName, "HomeSky");
    EXPECT_TRUE(home.PlayerProfile.AvatarUsesPrefab);
    EXPECT_EQ(home.PlayerProfile.AvatarAssetName, "Avatar_Model");
    EXPECT_EQ(away.PlayerProfile.AvatarAssetName, "Avatar_Icon");
    EXPECT_EQ(away.PlayerProfile.BannerPrefabName, "Banner_Small");
    EXPECT_EQ(away.PlayerProfile.LeagueTrophies, 340);
    // A title named by its record's id (the player's own data) becomes its text id; a text id stays.
    for (const auto& [given, shown] : {std::pair<std::string, std::string>{"title_rookie", "Title_title_rookie"},
                                       {"Title_title_rookie", "Title_title_rookie"},
                                       {"", ""}}) {
        // Given title_rookie, the record with that id supplies Title_title_rookie. No record has
        // the text id as its own id, so that one passes through unchanged, as does the empty
        // title.
        MatchInformation titled = Match(MultiplayerAuthority::SinglePlayer);
        titled.LocalUser.LocalizedTitleID = given;
        EXPECT_EQ(Client(titled).homeTeam.PlayerProfile.LocalizedTitleID, shown) << given;
    }
    // A computer user keeps its difficulty; anybody else gets 0 whatever it carries.
    EXPECT_EQ(home.AITeamData.AIDifficulty, 3.0f);
    EXPECT_EQ(away.AITeamData.AIDifficulty, 0.0f);
    EXPECT_EQ(away.GoalExplosionData.GoalExplosionPositioningType,
              GoalExplosionGameplayPositioningType::Static);
    // No record has this id. Unlike an unknown pitch or avatar it isn't replaced by a default: the
    // id stays, and the positioning becomes BallPosition.
    EXPECT_EQ(home.GoalExplosionData.GoalExplosionId, "unknown_explosion");
    EXPECT_EQ(home.GoalExplosionData.GoalExplosionPositioningType,
              GoalExplosionGameplayPositioningType::BallPosition);
    // Stats at the level, and at the first and last levels.
    const GameSoccerPlayerData& striker = away.SoccerPlayers.at(0);
    EXPECT_EQ(striker.Character.AbilityId, "MeteorShot");
    EXPECT_EQ(striker.AbilityType, static_cast<int>(AbilityEnum::MeteorShot));
    EXPECT_EQ(striker.Character.PrefabName, "Striker_FE");
    // The striker is level 2, so his row is the one built from base 20: Attack gives 20 and Skill,
    // four higher, gives 24. Min is the first row, where Speed is 10 + 1 = 11, and Max the last,
    // where Pass is 30 + 3 = 33.
    EXPECT_EQ(striker.Stats.ShotBase, 20);
    EXPECT_EQ(striker.Stats.SkillBase, 24);
    EXPECT_EQ(striker.StatsMin.SpeedBase, 11);
    EXPECT_EQ(striker.StatsMax.PassBase, 33);
    EXPECT_EQ(striker.Stats.PlayerType, static_cast<int>(PlayerType::Finisher));
    // The keeper is level 3, the last row: Health is 30 + 9 = 39. His first row gives Diving 10 +
    // 5 = 15.
    EXPECT_EQ(away.Goalkeeper.Stats.HealthBase, 39);
    EXPECT_EQ(away.Goalkeeper.StatsMin.DivingBase, 15);
}

TEST_F(GameplayLauncherHelperTest, CelebrationsFollowTheirRule) {
    // This pointer has to stay in scope: the reference below would dangle if it were bound to the
    // temporary that HomeConfigs returns.
    const std::shared_ptr<const IConfigSource> held = HomeConfigs();
    const IConfigSource& configs = *held;
    struct Case {
        std::string character, celebration;
        std::string id;
        float duration;
        std::optional<std::string> overrideId;
    };
    // The striker lists missing_override, other_override and striker_dance, in that order. For
    // "dance" the first has no record and the second replaces "wave", so the third is taken; for
    // "wave" it is the second. The id expected is the override's AnimationAssetID, not the id of
    // its record.
    const std::vector<Case> cases = {
        {"striker", "dance", "dance", 4.0f,
         "striker_dance_anim"},  // the matching override, past a missing one
        {"striker", "wave", "wave", 1.5f, "striker_wave"},
        {"keeper", "dance", "dance", 4.0f, std::nullopt},                      // no override ids
        {"striker", "", "GoalCelebration_ArmsRaised_01", 2.5f, std::nullopt},  // empty: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character + "/" + c.celebration);
        GoalCelebrationGameData data =
            GameplayLauncherHelper::GetGoalCelebrationGameData(c.character, c.celebration, configs);
        EXPECT_EQ(data.GoalCelebrationId, c.id);
        EXPECT_EQ(data.AnimationDuration, c.duration);
        EXPECT_EQ(data.GoalCelebrationOverrideId, c.overrideId);
    }
}

TEST_F(GameplayLauncherHelperTest, PresetsReplaceTheRightSides) {
    // Default preset, local player away: only the away side becomes the preset, at the owned levels.
    GameplayData away = Client(Match(MultiplayerAuthority::SinglePlayer, false), true);
    ASSERT_EQ(away.awayTeam.SoccerPlayers.size(), 1u);
    // The preset asks for level 3 and "wave", while the player owns the striker at level 2 with
    // "dance": the preset says who plays, and the level and celebration come from the owned
    // character.
    EXPECT_EQ(away.awayTeam.SoccerPlayers[0].Character.CharacterLevel, 2)
        << "the owned level, not the preset's 3";
    EXPECT_EQ(away.awayTeam.SoccerPlayers[0].GoalCelebrationData.GoalCelebrationId, "dance");
    EXPECT_EQ(away.awayTeam.Goalkeeper.Character.CharacterLevel, 3);
    EXPECT_EQ(away.homeTeam.SoccerPlayers[0].Character.CharacterLevel, 1) << "the opponent's own squad";
    // The tutorial presets win over the default-preset option; a preset goalkeeper keeps its own values.
    GameplayData tutorial = Client(Match(MultiplayerAuthority::SinglePlayer), true, MPGameModeName::FTUE);
    EXPECT_EQ(tutorial.MPGameModeName, MPGameModeName::FTUE);
    // Level 2 is what preset_default gives its goalkeeper; the player owns him at 3, so the owned
    // level isn't applied in the tutorial. The away side's level 1 and "dance" are those of
    // preset_tutorial_away.
    EXPECT_EQ(tutorial.homeTeam.Goalkeeper.Character.CharacterLevel, 2);
    EXPECT_EQ(tutorial.awayTeam.Goalkeeper.Character.CharacterLevel, 1);
    EXPECT_EQ(tutorial.awayTeam.Goalkeeper.GoalCelebrationData.GoalCelebrationId, "dance");
}

TEST_F(GameplayLauncherHelperTest, WhatTheSetUpLacksIsAnErrorNamingIt) {
    SquadPreset stranger;
    stranger.SoccerPlayerMemberConfigs = {{"stranger", 1, ""}};
    try {
        GameplayLauncherHelper::MakeSquadFromSquadPreset(stranger, HomePlayer());
        // Reached when nothing was thrown. It records a failure without leaving the test, so the
        // second case still runs.
        ADD_FAILURE() << "built";
    } catch (const GameplaySetupError& error) {
        EXPECT_NE(std::string(error.what()).find("stranger"), std::string::npos);
    }
    MatchInformation tooHigh = Match(MultiplayerAuthority::SinglePlayer);
    // HomeConfigs has three rows of stats, so level 4 is the first one past the end.
    tooHigh.LocalUser.SoccerPlayers = {{"striker", 4, ""}};
    try {
        Client(tooHigh);
        ADD_FAILURE() << "built";
    } catch (const GameplaySetupError& error) {
        EXPECT_NE(std::string(error.what()).find("striker has no stats at level 4"), std::string::npos)
            << error.what();
    }
}

// Each row changes one field of the opponent, who is the away side in this match. The expected
// pitch and avatar differ from those Match gives him, pitch_away and avatar_model, so an unchanged
// value can't pass for the default.
TEST_F(GameplayLauncherHelperTest, AnOpponentsUnknownKeysFallBackToTheDefaults) {
    struct Case {
        const char* what;
        std::function<void(MatchParticipant&)> change;
        std::function<void(const GameTeamData&)> check;
    };
    const Case cases[] = {
        {"unknown pitch", [](auto& p) { p.PitchId = "no_such_pitch"; },
         [](const GameTeamData& t) { EXPECT_EQ(t.PitchData.PitchId, "pitch_home"); }},
        {"empty pitch", [](auto& p) { p.PitchId = ""; },
         [](const GameTeamData& t) { EXPECT_EQ(t.PitchData.PitchId, "pitch_home"); }},
        {"unknown avatar", [](auto& p) { p.AvatarID = "avatar_from_a_newer_client"; },
         [](const GameTeamData& t) {
             EXPECT_EQ(t.PlayerProfile.AvatarID, "avatar_icon");
             EXPECT_EQ(t.PlayerProfile.AvatarAssetName, "Avatar_Icon");
         }},
        {"empty banner", [](auto& p) { p.BannerID = ""; },
         [](const GameTeamData& t) { EXPECT_EQ(t.PlayerProfile.BannerPrefabName, "Banner_Small"); }},
        {"unknown celebration", [](auto& p) { p.SoccerPlayers = {{"striker", 1, "celebration_unknown"}}; },
         [](const GameTeamData& t) {
             EXPECT_EQ(t.SoccerPlayers.at(0).GoalCelebrationData.GoalCelebrationId,
                       GoalCelebrationGameData::MakeDefault().GoalCelebrationId);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchInformation information = Match(MultiplayerAuthority::SinglePlayer);
        c.change(information.OpponentUser);
        c.check(Client(information).awayTeam);
    }
}

}  // namespace
}  // namespace orvo::test
