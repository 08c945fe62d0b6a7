// Names the players wrote (their own, an opponent's, a squad's) show as written on the cards that carry
// them: markup in a name is text, never colour or a closed tag of the card's own.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/label.h"
#include "match/core/bridge/gameplay_data.h"
#include "squad_session.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/squad/display/ui_squad_formation_info.h"

namespace orvo::squadtest {
namespace {

// What a player reading the label sees: the runs' texts, and that nothing took a colour of its own.
void ExpectShownAsWritten(const Label& label, const std::string& written, const char* where) {
    const Color base(1, 1, 1);
    std::vector<TextRun> runs = ParseRichText(label.Text(), base);
    ASSERT_EQ(runs.size(), 1u) << where;
    EXPECT_EQ(runs[0].text, written) << where;
    EXPECT_EQ(runs[0].color, base) << where;
}

TEST(PlayerWrittenNames, ShowLiterallyOnTheAbridgedProfileAndTheSquadName) {
    ShippedDataModel model;
    SceneManager scenes;
    SceneObject& card = *scenes.CreateObject("AbridgedProfile");
    auto& profile = card.AddComponent<UIAbridgedPlayerProfile>();
    profile._textName = &scenes.CreateObject("Name")->AddComponent<Label>();
    profile.Initialize(&model, false);
    SceneObject& info = *scenes.CreateObject("SquadFormationInfo");
    auto& formation = info.AddComponent<UISquadFormationInfo>();
    formation._textSquadName = &scenes.CreateObject("SquadName")->AddComponent<Label>();
    formation.Initialize(&model);

    for (const std::string written : {"</color>Ab<b>", "<color=#FF0000>Red</color>", "<color=\"#00FF00\">Gr",
                                      "<noparse>x</noparse>", "a</noparse><color=#FF0000>b", "Plain Name"}) {
        SCOPED_TRACE(written);
        model.Edit([&](UserData& data) {
            data.ProfileData.UserName = written;
            ASSERT_FALSE(data.SquadData.Squads.empty());
            data.SquadData.Squads[0].SquadName = written;
        });
        profile.UpdateUI(*model.Current());
        ExpectShownAsWritten(*profile._textName, written, "the player's own card");
        GamePlayerProfileData opponent;
        opponent.Name = written;
        profile.UpdateUI(opponent);
        ExpectShownAsWritten(*profile._textName, written, "a match side's card");
        formation.UpdateUI(0);
        ExpectShownAsWritten(*formation._textSquadName, written, "the squad name");
    }
    scenes.UnloadAll();
}

}  // namespace
}  // namespace orvo::squadtest
