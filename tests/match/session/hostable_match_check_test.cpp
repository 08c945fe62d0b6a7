// A dedicated host refuses, before it listens, a record that would fail only once the players joined.
#include <gtest/gtest.h>

#include <functional>

#include "match/session/host/hostable_match_check.h"

namespace orvo::test {
namespace {

// The baseline that each case spoils in one place. Both teams are alike, and each has two
// footballers so that a case can spoil the one at index 1 and check that the message gives that
// index. The repeated character is accepted, and so is a goalkeeper with no ability set.
GameplayData PlayableRecord() {
    GameplayData data;
    data.RoomCode = "room";
    for (GameTeamData* team : {&data.homeTeam, &data.awayTeam}) {
        GameSoccerPlayerData footballer;
        footballer.Character.CharacterId = "fs_rico";
        footballer.Character.AbilityId = "Tornado";
        team->SoccerPlayers = {footballer, footballer};
        team->Goalkeeper.Character.CharacterId = "gk_oak";
    }
    return data;
}

TEST(HostableMatchCheck, RefusesWhatTheHostCouldNotPlayNamingTheMember) {
    HostableCatalog catalog;
    // Goalkeeper is in the list of abilities, yet a case below expects it to be refused for a
    // footballer. The flag beside each character tells whether it is a goalkeeper.
    catalog.abilityIds = {"NoAbility", "Tornado", "Goalkeeper"};
    catalog.characters = {{"fs_rico", false}, {"gk_oak", true}};
    // Proves that the unspoiled record passes, so a refusal below comes from the spoiled member.
    EXPECT_NO_THROW(CheckHostableGameplayData(PlayableRecord(), catalog));

    struct Case {
        std::function<void(GameplayData&)> spoil;
        std::string message;
    };
    // The name of 33 letters is one byte over the limit and is also not in the catalogue, but the
    // message has to give the length as the reason.
    const Case cases[] = {
        {[](GameplayData& d) { d.MPGameModeName = MPGameModeName::FTUE; },
         "MPGameModeName: the tutorial (FTUE) cannot be played on a dedicated host"},
        {[](GameplayData& d) { d.awayTeam.SoccerPlayers.clear(); },
         "awayTeam.SoccerPlayers: is empty: a team needs at least one footballer"},
        {[](GameplayData& d) { d.homeTeam.SoccerPlayers[1].Character.AbilityId = "Teleport"; },
         "homeTeam.SoccerPlayers[1].Character.AbilityId: \"Teleport\" is not an ability"},
        {[](GameplayData& d) { d.homeTeam.SoccerPlayers[0].Character.AbilityId = "Goalkeeper"; },
         "homeTeam.SoccerPlayers[0].Character.AbilityId: \"Goalkeeper\" is not an ability"},
        {[](GameplayData& d) { d.awayTeam.SoccerPlayers[0].Character.CharacterId = "nobody"; },
         "awayTeam.SoccerPlayers[0].Character.CharacterId: \"nobody\" is not a character of this content"},
        {[](GameplayData& d) { d.awayTeam.SoccerPlayers[0].Character.CharacterId = "gk_oak"; },
         "awayTeam.SoccerPlayers[0].Character.CharacterId: \"gk_oak\" is a goalkeeper"},
        {[](GameplayData& d) { d.homeTeam.Goalkeeper.Character.CharacterId.clear(); },
         "homeTeam.Goalkeeper.Character.CharacterId: is missing"},
        {[](GameplayData& d) { d.homeTeam.Goalkeeper.Character.CharacterId = "fs_rico"; },
         "homeTeam.Goalkeeper.Character.CharacterId: \"fs_rico\" is not a goalkeeper"},
        {[](GameplayData& d) { d.homeTeam.Goalkeeper.Character.CharacterId = std::string(33, 'g'); },
         "is longer than 32 bytes"},
        {[](GameplayData& d) {
             // The authentication values are optional and absent from the baseline, so they are
             // created before a parameter is added.
             d.FusionAuthValues.emplace();
             d.FusionAuthValues->AddAuthParameter("token", "");
         },
         "FusionAuthValues.token: is empty"},
    };
    // A fresh record for each case keeps one spoiled member from showing up in the next.
    for (const Case& c : cases) {
        GameplayData data = PlayableRecord();
        c.spoil(data);
        try {
            CheckHostableGameplayData(data, catalog);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            // Looks for the text anywhere in the message, so a case may give just a part of it.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace orvo::test
