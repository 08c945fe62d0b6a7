// A shot, a save and a goal in the window's match, as the person's footballer on the host takes them: the
// shot low at the goalkeeper is saved, the one into the far top corner goes in. With ORVO_PICTURES set the
// frames of the shot in flight, the save and the ball in the net are kept for looking at, and that of the
// arrow a held pass shows.
#include <glm/gtc/quaternion.hpp>

#include "window_match_fixture.h"

#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo::window_test {
namespace {

class WindowShotTest : public WindowMatchTest {
protected:
    /// The person's footballer with the ball at `at`, facing the away goal, starts a shot at `target`
    /// charged for `held` seconds.
    bool ShootFrom(MPSoccerPlayer& shooter, glm::vec3 at, glm::vec3 target, float held) {
        if (Ball() == nullptr)
            return false;
        TakeTheBall(shooter, *Ball());
        shooter.GetTransform().SetPosition(at);
        const glm::vec3 to = target - at;
        shooter.GetTransform().SetRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
        Frames(2);
        MPSoccerPlayerShoot* shooting = shooter.Shooting();
        if (shooting == nullptr)
            return false;
        shooting->DetermineShotTimings();
        return shooting->StartShot(target, held);
    }
    const IReadOnlyGoalKeeper* AwayKeeper() {
        const IReadOnlyTeam* away = GameplayMatchSystems::PlayingFieldLocator->GetTeam(TeamSide::Away);
        return away != nullptr ? away->Goalkeeper() : nullptr;
    }
};

TEST_F(WindowShotTest, AShotAtTheKeeperIsSavedAndOneIntoTheFarTopCornerEndsInTheNet) {
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* shooter = GiveTheControlledFootballerTheBall();
    ASSERT_NE(shooter, nullptr);
    MPSoccerBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    const IReadOnlyGoalKeeper* keeper = AwayKeeper();
    ASSERT_NE(keeper, nullptr);

    // A Common shot low at the keeper from 9 m out, straight along the pitch: saved.
    const float keeperZ = keeper->Position().z;
    ASSERT_TRUE(ShootFrom(*shooter, {11, 0, keeperZ}, {20, 0.4f, keeperZ}, 0.33f));
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60));
    Frames(8);
    Frame("match-shot-in-flight.png");
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() != BallState::Shot; }, 120));
    Frame("match-save.png");
    EXPECT_NE(ball->GetState(), BallState::Goal) << "the keeper caught or parried it";
    EXPECT_EQ(match->Match().Peer().Score().HomeScore, 0);
    Frames(20);
    Frame("match-save-after.png");

    // An Awesome shot into the far top corner: a goal, the ball held in the net.
    const float far = keeperZ > 0 ? -2.1f : 2.1f;
    ASSERT_TRUE(ShootFrom(*shooter, {11, 0, -far * 0.5f}, {20, 1.8f, far}, 0.6f));
    ASSERT_TRUE(RunUntil([&] { return match->Match().Peer().Score().HomeScore == 1; }, 180));
    Frames(4);
    Frame("match-ball-in-net.png");
    Frames(20);
    Frame("match-ball-in-net-later.png");
    EXPECT_EQ(match->Match().Peer().Score().HomeScore, 1);
}

// The person's held pass shows the arrow along its aim on the pitch (a picture with ORVO_PICTURES); the shot
// ring stays hidden.
TEST_F(WindowShotTest, AHeldPassShowsItsArrowOnThePitch) {
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* footballer = GiveTheControlledFootballerTheBall();
    ASSERT_NE(footballer, nullptr);
    SceneObject& root = footballer->GetSceneObject();
    SceneObject* arrow = root.FindChild("PassMarker");
    SceneObject* ring = root.FindChild("ShotRing");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(ring, nullptr);

    MouseMove(640, 360);
    MouseButton(SDL_BUTTON_LEFT, true, 640, 360);
    Frames(2);
    MouseMove(720, 330);
    Frames(12);
    Frame("match-pass-charge.png");
    EXPECT_TRUE(arrow->IsActiveInHierarchy()) << "the pass charge shows its arrow";
    EXPECT_FALSE(ring->IsActiveInHierarchy());
    MouseButton(SDL_BUTTON_LEFT, false, 720, 330);
    Frames(2);
    EXPECT_FALSE(arrow->IsActiveInHierarchy());
}

}  // namespace
}  // namespace orvo::window_test
