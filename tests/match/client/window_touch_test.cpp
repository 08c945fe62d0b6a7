// The on-screen controls of the match scene in a window, played by fingers as a touch screen reports them:
// shown while the person may play, each enabled by its control flag, and every action carried through the
// gameplay input and the human controllers to the host. With ORVO_PICTURES set, frames are saved there.
#include "engine/input/on_screen/on_screen_control.h"
#include "engine/ui/canvas_group.h"
#include "match/client/window_match_fixture.h"

namespace orvo::window_test {
namespace {

// Where the controls sit on the 1280 x 720 canvas (y up): the centres of their touch areas.
const glm::vec2 kMovementStick(240, 240), kPassStick(1080, 200), kShootStick(840, 150),
    kTackleButton(840, 150), kAbilityStick(850, 400), kSkillStick(1100, 460);

class WindowTouchMatchTest : public WindowDeviceTest {
protected:
    WindowTouchMatchTest() : WindowDeviceTest(true) {}

    /// Every control of the set is enabled exactly while its flag is allowed, and shows and takes touches
    /// only then.
    void ExpectControlsFollowTheFlags(const char* when) {
        TouchInputSource* touch = match->TouchInput();
        InputControlFlags flags = match->Match().Input().ControlFlags();
        EXPECT_TRUE(touch->IsVisible()) << when;
        const std::pair<OnScreenControl*, InputControlFlags> controls[] = {
            {touch->_movementJoystick.Get(), InputControlFlags::Movement},
            {touch->_switchJoystick.Get(), InputControlFlags::Switch},
            {touch->_shootJoystick.Get(), InputControlFlags::Shoot},
            {touch->_passJoystick.Get(), InputControlFlags::Pass},
            {touch->_clearBallJoystick.Get(), InputControlFlags::ClearBall},
            {touch->_tackleButton.Get(), InputControlFlags::Tackle},
            {touch->_skillJoystick.Get(), InputControlFlags::Skill},
            {touch->_abilityJoystick.Get(), InputControlFlags::Ability},
        };
        for (const auto& [control, flag] : controls) {
            ASSERT_NE(control, nullptr) << "the match scene wires control " << static_cast<int>(flag);
            bool allowed = HasAnyFlag(flags, flag);
            EXPECT_EQ(control->IsEnabled(), allowed) << when << ": control " << static_cast<int>(flag);
            auto* group = control->GetSceneObject().GetComponent<CanvasGroup>();
            ASSERT_NE(group, nullptr) << "control " << static_cast<int>(flag) << " can be hidden";
            EXPECT_EQ(group->blocksRaycasts, allowed) << when << ": control " << static_cast<int>(flag);
        }
    }
    /// The kick-off: a swipe on the pass stick passes the ball; then open play.
    bool KickOffByTouch() {
        if (!RunUntil([&] { return State() == ClientMatchStateName::KickOff; }, 60 * 20))
            return false;
        Frames(2);
        Finger(SDL_FINGERDOWN, 2, kPassStick);
        Frames(2);
        Finger(SDL_FINGERMOTION, 2, kPassStick + glm::vec2(60, 10));
        Frames(10);
        Finger(SDL_FINGERUP, 2, kPassStick + glm::vec2(60, 10));
        EXPECT_TRUE(HostPassesFrom(TeamSide::Home, kPassFrames)) << "the swipe took no kick-off on the host";
        return RunUntil([&] { return State() == ClientMatchStateName::Running; }, 60 * 40);
    }
};

TEST_F(WindowTouchMatchTest, TouchControlsFollowTheControlFlagsAndPlayTheMatch) {
    TouchInputSource* touch = match->TouchInput();
    ASSERT_NE(touch, nullptr) << "the match scene holds the on-screen controls";
    ASSERT_TRUE(RunUntil([&] { return State() == ClientMatchStateName::KickOff; }, 60 * 20));
    Frames(2);
    IGameplayInputManager& gameplay = match->Match().Input();
    ExpectControlsFollowTheFlags("at the kick-off");
    std::vector<std::string> events;
    std::vector<Disposable> subs;
    subs.push_back(gameplay.Pass.Subscribe([&](glm::vec2) { events.push_back("Pass"); }));
    subs.push_back(gameplay.Tackle.Subscribe([&] { events.push_back("Tackle"); }));
    subs.push_back(gameplay.TackleChargeStart.Subscribe([&] { events.push_back("TackleStart"); }));

    ASSERT_TRUE(KickOffByTouch());
    EXPECT_EQ(events.empty() ? "" : events.front(), "Pass") << "the swipe took the kick-off";
    Frames(30);
    ExpectControlsFollowTheFlags("while running");

    // The movement stick: a finger held right of where it landed runs the footballer right.
    MPSoccerPlayer* controlled = GiveTheControlledFootballerTheBall();
    ASSERT_NE(controlled, nullptr);
    glm::vec3 before = controlled->Position();
    Finger(SDL_FINGERDOWN, 1, kMovementStick);
    Frames(2);
    Finger(SDL_FINGERMOTION, 1, kMovementStick + glm::vec2(45, 0));
    Frames(30);
    EXPECT_GT(touch->MovementInput().x, 0.4f);
    EXPECT_GT(match->GameplayInput().MovementInput().x, 0.4f);
    PlayerInputData sent = LastControlledInput();
    EXPECT_GT(sent.MovementDirection.x, 0.9f);
    EXPECT_GT(sent.MovementMagnitude, 0.4f);
    Frame("match-touch-run.png");
    Finger(SDL_FINGERUP, 1, kMovementStick + glm::vec2(45, 0));
    Frames(2);
    EXPECT_EQ(touch->MovementInput(), glm::vec2(0));
    EXPECT_EQ(ControlledOnTheHost(), controlled) << "the control stayed with the steered footballer";
    EXPECT_GT(controlled->Position().x - before.x, 0.3f) << "the host moved the footballer by the stick";

    // The tackle button, pressed and let go while the tackle is allowed.
    ExpectControlsFollowTheFlags("before the tackle");
    bool tackleAllowed = HasAnyFlag(gameplay.ControlFlags(), InputControlFlags::Tackle);
    Swipe(3, kTackleButton, kTackleButton, 4);
    std::string log;
    for (const std::string& e : events)
        log += e + " ";
    EXPECT_EQ(log.find("TackleStart Tackle") != std::string::npos, tackleAllowed) << log;
}

TEST_F(WindowTouchMatchTest, FingersTackleShootUseTheAbilityAndSwitchOnTheHost) {
    ASSERT_TRUE(KickOffByTouch());
    // A swipe holds for a few frames and lets go; the switch stick sits where the pass stick does.
    PlayEveryAction({.pass = [&] { Swipe(2, kPassStick, kPassStick + glm::vec2(60, 10), 10); },
                     .tackle = [&] { Swipe(3, kTackleButton, kTackleButton, 6); },
                     .shoot =
                         [&] {
                             ExpectControlsFollowTheFlags("with the shot offered");
                             Frame("match-touch-shot.png");
                             Swipe(4, kShootStick, kShootStick + glm::vec2(80, 10), 4);
                         },
                     .ability = [&] { Swipe(5, kAbilityStick, kAbilityStick + glm::vec2(70, 0), 4); },
                     .switchFootballer = [&] { Swipe(6, kPassStick, kPassStick + glm::vec2(-70, 0), 4); }});
}

// A tackle pressed while the footballer still follows through his shot reaches the host but cannot start
// there (the tackle's build-up is entered from running or ball control only), so the press is spent; once
// the shot's state has ended the same press slides.
TEST_F(WindowTouchMatchTest, ATacklePressedDuringTheShotsFollowThroughIsSpentAndOneAfterItSlides) {
    ASSERT_TRUE(KickOffByTouch());
    MPSoccerBall* ball = Ball();
    MPSoccerPlayer* footballer = ControlledOnTheHost();
    ASSERT_NE(footballer, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceBeforeTheOpposingGoalWithTheBall(*footballer, *ball));
    ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Shoot); }, 60));
    Swipe(4, kShootStick, kShootStick + glm::vec2(80, 10), 4);
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60 * 2));

    std::vector<std::string> events;
    std::vector<Disposable> subs;
    subs.push_back(match->Match().Input().Tackle.Subscribe([&] { events.push_back("Tackle"); }));
    auto tackleAtTheHolder = [&] {
        MPSoccerPlayer& holder = Opponent();
        TakeTheBall(holder, *ball);
        holder.GetTransform().SetPosition(footballer->Position() + footballer->Forward() * 2.0f);
        Frame();
        Finger(SDL_FINGERDOWN, 3, kTackleButton);
        Frames(6);
        Finger(SDL_FINGERUP, 3, kTackleButton);
    };
    auto slides = [&] { return footballer->GetCurrentActionStateKey() == ActionStateKey::Tackle; };

    ASSERT_EQ(footballer->GetCurrentActionStateKey(), ActionStateKey::Shot) << "the press falls in the shot";
    ASSERT_TRUE(Allowed(InputControlFlags::Tackle)) << "the flags offer the tackle all the same";
    tackleAtTheHolder();
    EXPECT_FALSE(RunUntil(slides, 60)) << "a tackle started from the shot's state";
    EXPECT_EQ(events.size(), 1u) << "the press was admitted and performed on this side";

    ASSERT_TRUE(RunUntil([&] { return footballer->GetCurrentActionStateKey() == ActionStateKey::Move; }, 60));
    tackleAtTheHolder();
    EXPECT_TRUE(RunUntil(slides, 60)) << "no slide once the footballer runs again";
}

// The skill stick reads a flick: the finger's direction changing fast after touch-down starts a skill move.
TEST_F(WindowTouchMatchTest, AFlickOnTheSkillStickStartsASkillMoveOnTheHost) {
    ASSERT_TRUE(KickOffByTouch());
    MPSoccerBall* ball = Ball();
    MPSoccerPlayer* footballer = ControlledOnTheHost();
    ASSERT_NE(footballer, nullptr);
    TakeTheBall(*footballer, *ball);
    ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Skill); }, 60))
        << "no skill offered with the ball";
    ASSERT_TRUE(match->TouchInput()->_skillJoystick->IsEnabled());
    Finger(SDL_FINGERDOWN, 7, kSkillStick);
    Frames(2);
    Finger(SDL_FINGERMOTION, 7, kSkillStick + glm::vec2(12, 0));
    Frame();
    Finger(SDL_FINGERMOTION, 7, kSkillStick + glm::vec2(60, 8));
    Frames(3);
    Finger(SDL_FINGERUP, 7, kSkillStick + glm::vec2(60, 8));
    EXPECT_TRUE(RunUntil([&] { return footballer->GetCurrentActionStateKey() == ActionStateKey::Skill; }, 60))
        << "no skill move on the host";
}

}  // namespace
}  // namespace orvo::window_test
