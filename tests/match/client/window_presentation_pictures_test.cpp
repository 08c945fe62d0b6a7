// The window's match as the player sees it, through the presentation (the match camera, the HUD, the crowd,
// the celebrations): the kick-off, an attack, a shot, its save, a goal and the scorer's celebration with the
// scorers' supporters on their feet, and the final whistle. With ORVO_PICTURES set each moment is kept as a
// picture for looking at; the test itself holds the moments to what the match says happened.
#include "window_match_fixture.h"

#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/view/window_presentation.h"

namespace orvo::window_test {
namespace {

class WindowPresentationTest : public WindowMatchTest {
protected:
    // A short match: the final whistle comes soon after the goal.
    WindowPresentationTest() : WindowMatchTest(false, false, {}, 25) { ShowMatchThroughPresentation(*match); }

    CrowdController* Crowd() { return scenes.FindObjectOfType<CrowdController>(); }
    /// How many of a group play a clip of `motion`.
    static int Playing(const std::vector<Ref<CrowdAgent>>& group, CrowdMotion motion) {
        int count = 0;
        for (const Ref<CrowdAgent>& agent : group)
            count += agent && agent->Clip() != nullptr && agent->Clip()->motion == motion ? 1 : 0;
        return count;
    }
};

TEST_F(WindowPresentationTest, KickOffAttackShotSaveGoalCelebrationAndTheFinalWhistle) {
    ASSERT_TRUE(RunUntil([&] { return State() == ClientMatchStateName::KickOff; }, 60 * 20));
    Frames(20);
    Frame("view-1-kickoff.png");
    CrowdController* crowd = Crowd();
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->HomeTeamAgents().size(), 500u);
    EXPECT_EQ(Playing(crowd->HomeTeamAgents(), CrowdMotion::Idle), static_cast<int>(crowd->HomeTeamAgents().size()));
    DragTheMouse();
    ASSERT_TRUE(RunUntil([&] { return State() == ClientMatchStateName::Running; }, 60 * 40));

    // An attack: the person runs at the away goal with the ball.
    MPSoccerPlayer* attacker = GiveTheControlledFootballerTheBall();
    ASSERT_NE(attacker, nullptr);
    attacker->GetTransform().SetPosition({2, 0, 0});
    Key(SDL_SCANCODE_D, true);
    Frames(40);
    Frame("view-2-attack.png");
    Key(SDL_SCANCODE_D, false);

    // A shot low at the keeper, saved.
    MPSoccerBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    const IReadOnlyGoalKeeper* keeper = AwayKeeper();
    ASSERT_NE(keeper, nullptr);
    const float keeperZ = keeper->Position().z;
    ASSERT_TRUE(ShootFrom(*attacker, {11, 0, keeperZ}, {20, 0.4f, keeperZ}, 0.33f));
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60));
    Frames(6);
    Frame("view-3-shot.png");
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() != BallState::Shot; }, 120));
    Frames(3);
    Frame("view-4-save.png");
    ASSERT_NE(ball->GetState(), BallState::Goal);

    // A goal into the far top corner, the scorer's celebration and the home supporters'.
    const float far = keeperZ > 0 ? -2.1f : 2.1f;
    ASSERT_TRUE(ShootFrom(*attacker, {11, 0, -far * 0.5f}, {20, 1.8f, far}, 0.6f));
    ASSERT_TRUE(RunUntil([&] { return match->Match().Peer().Score().HomeScore == 1; }, 180));
    Frames(6);
    Frame("view-5-goal.png");
    Frames(50);
    Frame("view-6-celebration.png");
    EXPECT_GT(Playing(crowd->HomeTeamAgents(), CrowdMotion::Celebrate), 0) << "the home supporters celebrate";
    EXPECT_GT(Playing(crowd->AwayTeamAgents(), CrowdMotion::Concede), 0) << "the away supporters slump";

    // The final whistle, 1-0 to the home side: its supporters celebrate.
    ASSERT_TRUE(RunUntil([&] { return match->IsDone(); }, 60 * 90));
    Frames(20);
    Frame("view-7-final-whistle.png");
    EXPECT_GT(Playing(crowd->HomeTeamAgents(), CrowdMotion::Celebrate), 0);
}

}  // namespace
}  // namespace orvo::window_test
