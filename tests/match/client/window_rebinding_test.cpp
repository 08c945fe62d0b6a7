// A match in a window with the player's saved bindings: the settings' rebinding page stores shoot moved from
// the mouse's right button to K (the overrides below are what it saves), and the next match shoots with K
// and no longer with the right button.
#include "match/client/window_match_fixture.h"

namespace orvo::window_test {
namespace {

constexpr const char* kShootOnK = R"({"bindings":[{"action":"Player/Shoot","id":"shoot-mouse","path":"<Keyboard>/k"}]})";

class ReboundWindowTest : public WindowDeviceTest {
protected:
    ReboundWindowTest() : WindowDeviceTest(false, kShootOnK) {}
};

TEST_F(ReboundWindowTest, TheNextMatchShootsWithTheReboundKeyAndNotTheOldButton) {
    ASSERT_TRUE(KickOffWithTheMouse());
    MPSoccerBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    MPSoccerPlayer* shooter = GiveTheControlledFootballerTheBall();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceBeforeTheOpposingGoalWithTheBall(*shooter, *ball));
    ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Shoot); }, 60)) << "the shot is never offered";

    MouseMove(1000, 300);
    MouseButton(SDL_BUTTON_RIGHT, true, 1000, 300);
    Frames(4);
    MouseButton(SDL_BUTTON_RIGHT, false, 1000, 300);
    EXPECT_FALSE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60)) << "the old button still shoots";

    ASSERT_NO_FATAL_FAILURE(PlaceBeforeTheOpposingGoalWithTheBall(*ControlledOnTheHost(), *ball));
    ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Shoot); }, 60));
    Key(SDL_SCANCODE_K, true);
    Frames(4);
    Key(SDL_SCANCODE_K, false);
    EXPECT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60 * 2)) << "K does not shoot";
}

}  // namespace
}  // namespace orvo::window_test
