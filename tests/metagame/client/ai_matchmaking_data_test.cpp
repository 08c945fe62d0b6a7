/*
 * Checks how an offline match against a computer opponent is put together from the client's data
 * model, and the fixed list of debug rooms. The first test changes the fixture's profile, league
 * and footballer level, then generates a match and compares both users with their sources: the
 * player with the model, the opponent with its configuration record and squad preset. The changes
 * must come before the generating call, which reads the model as it stands then.
 */
#include "metagame/client/matchmaking/ai_matchmaking_data.h"
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

TEST(AIMatchmakingData, BuildsASinglePlayerMatchAgainstTheChosenComputerUser) {
    MetaFixture f;
    f.Data().ProfileData.UserName = "Ada";
    f.Data().LeagueData.CurrentTrophyCount = 120;
    // Raises a single footballer above level 1, so the squad check can tell levels read from the
    // owned footballers from a constant.
    f.Character("play_rare").Level = 3;
    struct Case {
        int aiUserIndex;
        bool away;
        const char* opponent;
    };
    // The two cases differ in opponent and in side, so the home team's id is checked once as the
    // player's and once as the computer's.
    for (const Case& c : {Case{0, false, "ai_rival"}, Case{1, true, "ai_veteran"}}) {
        SCOPED_TRACE(c.opponent);
        const MatchInformation match =
            AIMatchmakingData::GenerateOfflineAIMatchInformation(f.model, c.aiUserIndex, 2, 1500, c.away, "tok");
        EXPECT_EQ(match.Authority, MultiplayerAuthority::SinglePlayer);
        EXPECT_EQ(match.MatchId.size(), 32u);
        // The player, from the model: the active squad with the owned footballers' levels.
        EXPECT_EQ(match.LocalUser.UserId, "fixture-user");
        EXPECT_EQ(match.LocalUser.DisplayName, "Ada");
        EXPECT_EQ(match.LocalUser.LeagueTrophies, 120);
        EXPECT_EQ(match.LocalUser.MMR, 1500);
        EXPECT_EQ(match.LocalUser.PhotonAuthToken, "tok");
        EXPECT_TRUE(match.LocalUser.PlayFabId.empty());
        ASSERT_FALSE(match.LocalUser.SoccerPlayers.empty());
        for (const MatchCharacter& character : match.LocalUser.SoccerPlayers) {
            EXPECT_EQ(character.Level, character.CharacterId == "play_rare" ? 3 : 1) << character.CharacterId;
        }
        // The computer, from its configuration record and squad preset.
        EXPECT_EQ(match.OpponentUser.UserId, c.opponent);
        EXPECT_EQ(match.OpponentUser.AIDifficulty, 2);
        EXPECT_EQ(match.OpponentUser.MMR, 1500);
        EXPECT_EQ(match.OpponentUser.SoccerPlayers.size(), 2u);
        EXPECT_EQ(match.OpponentUser.Goalkeeper.CharacterId, "keeper_common");
        EXPECT_TRUE(match.OpponentUser.PhotonAuthToken.empty());
        EXPECT_EQ(match.HomeTeamUserId, c.away ? c.opponent : "fixture-user");
    }
    // Index 1 is the second user; its name, level and trophies come from its record, not from the
    // arguments, which are zero or empty here.
    const MatchInformation veteran =
        AIMatchmakingData::GenerateOfflineAIMatchInformation(f.model, 1, 0, 0, false, "");
    EXPECT_EQ(veteran.OpponentUser.DisplayName, "Veteran");
    EXPECT_EQ(veteran.OpponentUser.Level, 9);
    EXPECT_EQ(veteran.OpponentUser.LeagueTrophies, 400);

    // The nearest indices outside a list of two, one on each side; both must throw and name the
    // index and the size.
    for (int index : {-1, 2}) {
        try {
            AIMatchmakingData::GenerateOfflineAIMatchInformation(f.model, index, 0, 0, false, "");
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "Attempting to get the AI user of index " + std::to_string(index) +
                                                     ", the configuration has 2");
        }
    }
}

TEST(MatchmakingRoomIDs, SevenDebugRoomsWithTheirLabelsInOrder) {
    const auto& ids = MatchmakingRoomIDs::AllIDs();
    const auto& labels = MatchmakingRoomIDs::AllLabels();
    // Asserted, not just expected, because the labels are indexed below.
    ASSERT_EQ(ids.size(), 7u);
    ASSERT_EQ(labels.size(), ids.size());
    EXPECT_EQ(labels.front(), "Room with dedicated server #1");
    EXPECT_EQ(labels[3], "Room for client hosted match 1");
    EXPECT_EQ(labels.back(), "Room for local server debugging");
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());  // each room its own id
}

}  // namespace
}  // namespace orvo::test
