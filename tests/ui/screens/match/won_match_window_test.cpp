// A won match's post-match pages in their final layout, in the window over an offline session at the
// picture size asked for (ORVO_PICTURES_SIZE): the match scripted to a 2-1 win and played to its whistle,
// the league page with the rank bar moving, and a development build's build-info strip over it, clear of
// the league badge and its banner.
#include "engine/ui/ui_geometry.h"
#include "foundation/logging/debug_build_info.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/post_match_results.h"

namespace orvo::test {
namespace {

class WonMatchWindow : public FrontEndWindow {
protected:
    /// An object's rectangle in window pixels (top left origin).
    glm::vec4 OnScreen(const SceneObject& object) {
        Canvas* canvas = nullptr;
        for (const SceneObject* up = &object; up != nullptr; up = up->Parent())
            if (auto* found = up->GetComponent<Canvas>())
                canvas = found;
        EXPECT_NE(canvas, nullptr) << object.Path();
        const UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        const glm::vec2 a = canvas->CanvasToScreen(rect.position), b = canvas->CanvasToScreen(rect.position + rect.size);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static bool Overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
};

TEST_F(WonMatchWindow, TheLeaguePageOfAWonMatchWithTheBuildInfoStripClearOfTheBadge) {
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(10);
    const int trophiesBefore = session.dataModel->Current()->GetUserData().LeagueData.CurrentTrophyCount;
    std::shared_ptr<const GameplayResult> result;
    ASSERT_NO_FATAL_FAILURE(PlayScriptedMatchToPostMatch("goal 4 home\ngoal 9 away\ngoal 14 home\n", result));
    const int mine = result->IsLocalTeamHome ? result->goalsScoredHome : result->goalsScoredAway;
    const int theirs = result->IsLocalTeamHome ? result->goalsScoredAway : result->goalsScoredHome;
    ASSERT_GT(mine, theirs) << "the scripted match is a win";

    auto* post = Panel<PostMatchPanel>("UIPostMatch");
    ASSERT_NE(post, nullptr);
    auto* league = dynamic_cast<UIPostMatchResultsXP*>(post->_uiPostMatchXp.Get());
    ASSERT_NE(league, nullptr);
    ASSERT_TRUE(RunUntil([&] { return league->IsShown(); }, 30 * 5));  // after the camera, the word and the banner
    EXPECT_GT(session.dataModel->Current()->GetUserData().LeagueData.CurrentTrophyCount, trophiesBefore);
    Frames(20);
    Frame("won-1-league-page-moving.png", true);
    Frames(60);
    Frame("won-2-league-page.png", true);

    // A development build's strip over every screen: here, over the league page.
    if (!Content::Main().Prototype("templates/Debug/DebugOverlays"))
        GTEST_SKIP() << "a build without the developers' aids has no build-info strip";
    Ref<SceneObject> overlays = Content::Main().Instantiate("templates/Debug/DebugOverlays", nullptr, &scenes);
    ASSERT_TRUE(overlays);
    IDebugBuildInfoPresenter* strip = DebugBuildInfo::Presenter();
    ASSERT_NE(strip, nullptr);
    strip->SetEnvinronmentInfo("Offline | v0.9.812");
    strip->SetUserId("player-7f3a");
    strip->SetStatus("Home");
    strip->Toggle(true);
    Frames(3);
    Frame("won-3-league-page-with-build-info.png", true);
    SceneObject* panel = overlays->FindChild("BuildInfo/Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsActiveInHierarchy());
    const glm::vec4 stripRect = OnScreen(*panel);
    for (const char* part : {"League/Frame", "League/Banner"}) {
        SceneObject* badge = league->GetSceneObject().FindChild(part);
        ASSERT_NE(badge, nullptr) << part;
        EXPECT_FALSE(Overlap(stripRect, OnScreen(*badge))) << part;
    }
}

}  // namespace
}  // namespace orvo::test
