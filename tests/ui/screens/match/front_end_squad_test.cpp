// Home's squad on the pitch in the window: it stands once and keeps its models across showings, and its
// kick-about keeps its rules pass after pass.
#include <set>
#include "engine/core/random.h"
#include "engine/render/components/camera.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/home/ui_front_end_footballer.h"

namespace orvo::test {
namespace {

// Both tests build a FrontEnd over the fixture's offline session, run frames until it is ready and
// then work on the cached footballers panel. A non-null BallOwner is their sign that the
// kick-about has begun. The first test finds the models in the scene tree and compares their
// pointers around ShowUI and HideUI. The second samples the ball once a frame, rebuilds the passes
// from what changed between samples, and checks the rules after the run.
class FrontEndSquadTest : public FrontEndWindow {};

TEST_F(FrontEndSquadTest, TheSquadStandsOnThePitchOnceAndKeepsItsModelsAcrossShowings) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    auto* footballers = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_NE(footballers, nullptr);
    auto figures = [&] {
        std::vector<SceneObject*> found;
        SceneObject* stage = frontEnd->Manager()->_pitchLobbyCameraObject.Get();
        stage->ForEachInTree([&](SceneObject& object) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test.
            if (object.GetName().rfind("FrontEndFootballer_", 0) == 0)
                found.push_back(&object);
        });
        return found;
    };
    const SquadData& squad = session.dataModel->Current()->GetUserData().SquadData.Squads.at(0);
    // An empty goalkeeper id adds no figure: ten player ids give 10 without a goalkeeper and 11
    // with one.
    const std::size_t expected = squad.SoccerPlayerIds.size() + (squad.GoalkeeperId.empty() ? 0 : 1);
    ASSERT_TRUE(RunUntil([&] { return figures().size() == expected && footballers->BallOwner() != nullptr; }, 300));
    const std::vector<SceneObject*> first = figures();
    footballers->ShowUI();  // shown again with the squad unchanged: the same models, none added
    ASSERT_TRUE(RunUntil([&] { return footballers->BallOwner() != nullptr; }, 120));
    // The pointers are compared in tree order, so an added, missing or reordered model fails too.
    EXPECT_EQ(figures(), first);
    EXPECT_EQ(footballers->ShownCharacters().size(), expected);
    footballers->HideUI();  // the kick-about stops and the ball goes away; the models wait for the next showing
    // Each frame ends by flushing destroyed objects, so models destroyed by HideUI would be gone
    // from the tree by now.
    Frames(2);
    EXPECT_EQ(figures(), first);
    ASSERT_NE(footballers->Ball(), nullptr);
    EXPECT_FALSE(footballers->Ball()->GetSceneObject().IsActiveSelf());
}

TEST_F(FrontEndSquadTest, TheSquadsKickAboutKeepsItsRulesPassAfterPass) {
    // The fixture seeds before it starts the session, which takes a varying number of frames;
    // seeding again discards whatever those drew.
    Random::Seed(40);
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    auto* footballers = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_NE(footballers, nullptr);
    ASSERT_TRUE(RunUntil([&] { return footballers->BallOwner() != nullptr; }, 300));
    using State = UIHomeScreenFootballers::FEBallState;
    struct Kick {
        const UIFrontEndFootballer* from;
        const UIFrontEndFootballer* to;
        bool fromPossession;
        float duration;
    };
    std::vector<Kick> kicks;
    std::set<const UIFrontEndFootballer*> touched;
    State state = footballers->BallState();
    const UIFrontEndFootballer* owner = footballers->BallOwner();
    float lowest = 1e9f, duration = footballers->PassDuration();
    // 1200 frames of 1/30 s are 40 s of play.
    for (int frame = 0; frame < 30 * 40; ++frame) {
        // Two pictures a third of a second apart (with ORVO_PICTURES set).
        Frame(frame == 90 ? "home-squad-a.png" : frame == 100 ? "home-squad-b.png" : nullptr);
        const State now = footballers->BallState();
        // A ball passed straight on can show Passing in two samples running, so a changed owner or
        // duration also marks a new pass.
        const bool newPass = now == State::Passing &&
                             (state == State::Possession || footballers->BallOwner() != owner ||
                              footballers->PassDuration() != duration);
        if (newPass)
            kicks.push_back({footballers->BallOwner(), footballers->PassTarget(), state == State::Possession,
                             footballers->PassDuration()});
        if (now == State::Passing)
            lowest = std::min(lowest, footballers->Ball()->Position().y);
        touched.insert(footballers->BallOwner());
        // Updated last, because the checks above need the previous frame's values.
        state = now, owner = footballers->BallOwner(), duration = footballers->PassDuration();
    }
    // Also guarantees that `lowest` was measured and that the three-in-a-row check below runs.
    ASSERT_GT(kicks.size(), 10u);
    EXPECT_EQ(touched.size(), footballers->FrontEndFootballers().size()) << "everyone gets the ball";
    EXPECT_GE(lowest, footballers->_ballRadius - 1e-4f) << "the ball bounces off the grass, never through it";
    for (std::size_t i = 0; i < kicks.size(); ++i) {
        EXPECT_GE(kicks[i].duration, 0.5f - 1e-5f);
        EXPECT_LE(kicks[i].duration, 1.1f + 1e-5f);
        if (kicks[i].fromPossession)
            EXPECT_NE(kicks[i].to, kicks[i].from) << "kick " << i << " out of possession went back to the passer";
        // Receivers A, A, B pass; A, A, A fail at the third.
        if (i >= 2)
            EXPECT_FALSE(kicks[i].to == kicks[i - 1].to && kicks[i].to == kicks[i - 2].to)
                << "kick " << i << ": the same receiver three times in a row";
    }
}

}  // namespace
}  // namespace orvo::test
