// The post-match screen in the window after a scripted match against the computer (a win, a draw and a
// defeat), over the front-end stadium: the stadium's camera comes down from the search's view to the touch
// line, the word lands letter by letter, then the banner with the real score. Pictures with ORVO_PICTURES
// (at ORVO_PICTURES_SIZE): during the move, mid-word, and the landed result with its league page.
#include "engine/core/random.h"
#include "engine/ui/clip_animation.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/season/post_match_pages.h"

namespace orvo::test {
namespace {

struct Scripted {
    const char* name;
    const char* script;  // goals by the home and the away side
};

class PostMatchWindow : public FrontEndWindow, public ::testing::WithParamInterface<Scripted> {};

TEST_P(PostMatchWindow, TheCameraComesDownThenTheWordLandsThenTheBannerWithTheRealScore) {
    Random::Seed(40);
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(10);
    std::shared_ptr<const GameplayResult> result;
    ASSERT_NO_FATAL_FAILURE(PlayScriptedMatchToPostMatch(GetParam().script, result));
    auto* post = Panel<PostMatchPanel>("UIPostMatch");
    ASSERT_NE(post, nullptr);

    SceneObject* stage = FrontEndServices::FrontEndStage();
    ASSERT_NE(stage, nullptr);
    SceneObject* camera = stage->FindChild(post->_cameraPath);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(post->_cameraAnimation && post->_cameraAnimation->IsPlaying()) << "the move starts with the screen";
    Frames(12);
    Frame(fmt::format("pm-{}-1-camera.png", GetParam().name).c_str());
    ASSERT_TRUE(RunUntil([&] { return !post->_cameraAnimation->IsPlaying(); }, 30 * 3));
    EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 1.5f, 1e-3f) << "down to the touch line";
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& letters = post->Letters();
            return !letters.empty() && letters.front().alpha == 255 && letters.back().alpha == 0;
        },
        30 * 2));
    Frame(fmt::format("pm-{}-2-letters.png", GetParam().name).c_str());
    ASSERT_TRUE(RunUntil([&] { return post->HasShownResult(); }, 30 * 3));

    const PostMatch::Outcome outcome = PostMatch::OutcomeOf(*result);
    EXPECT_EQ(post->ShownOutcome(), outcome);
    const std::string word = outcome == PostMatch::Outcome::Victory  ? "VICTORY"
                             : outcome == PostMatch::Outcome::Defeat ? "DEFEAT"
                                                                     : "DRAW";
    EXPECT_EQ(post->_textResultsWorldSpace->Text(), word);
    EXPECT_EQ(post->_textHomeScore->Text(), std::to_string(result->goalsScoredHome));
    EXPECT_EQ(post->_textAwayScore->Text(), std::to_string(result->goalsScoredAway));
    Frames(30);
    Frame(fmt::format("pm-{}-3-result.png", GetParam().name).c_str());
    EXPECT_TRUE(post->_uiPostMatchXp->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PostMatchWindow,
                         ::testing::Values(Scripted{"win", "goal 4 home\ngoal 9 away\ngoal 14 home\n"},
                                           Scripted{"draw", "goal 6 home\ngoal 12 away\n"},
                                           Scripted{"defeat", "goal 8 away\n"}),
                         [](const ::testing::TestParamInfo<Scripted>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::test
