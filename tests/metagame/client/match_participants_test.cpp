#include "metagame/wire/match_participants.h"

#include <gtest/gtest.h>

#include "metagame/model/configs/cosmetic_configs.h"

namespace orvo::test {
namespace {

std::shared_ptr<IConfigEntity> Title(const char* id, const char* text) {
    auto title = std::make_shared<PlayerTitleConfig>();
    title->Id = id;
    title->LocalizedTitleId = text;
    return title;
}

// A networked match's participants come from the player's data on the services: the HUD names the title by
// its text id, as in a match against the computer, never by the record's id.
TEST(MatchParticipantsFromUserData, TheActiveTitleBecomesTheTextIdTheMatchShows) {
    const ConfigSource_FromEntities configs(
        {Title("title_rookie", "Title_title_rookie"), Title("title_wall", "Title_title_wall"), Title("title_plain", "")});
    struct Case {
        const char* active;
        const char* shown;
    };
    for (const Case& c : {Case{"title_rookie", "Title_title_rookie"}, Case{"title_wall", "Title_title_wall"},
                          Case{"title_plain", ""}, Case{"title_gone", "title_gone"}, Case{"", ""}}) {
        SCOPED_TRACE(c.active);
        UserData data;
        data.UserId = "ada";
        data.ProfileData.TitleData.ActiveTitle = c.active;
        const MatchParticipant participant = MatchParticipants::FromUserData(data, configs);
        EXPECT_EQ(participant.LocalizedTitleID, c.shown);
        EXPECT_EQ(participant.UserId, "ada");
        // Resolved once: the text id the participant carries is handed on as it is.
        EXPECT_EQ(MatchParticipants::LocalizedTitleOf(participant.LocalizedTitleID, configs), c.shown);
    }
}

}  // namespace
}  // namespace orvo::test
