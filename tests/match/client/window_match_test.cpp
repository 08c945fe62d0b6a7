// A single-player match in a window, played by platform events injected as the window would deliver them:
// the keyboard, the mouse and a virtual game controller reach the gameplay input and, through the human
// controllers, the footballer's slot of the input the host receives. With ORVO_PICTURES set, frames are
// saved there as PNGs to be looked at.
#include "match/client/window_match_fixture.h"

namespace orvo::window_test {
namespace {

TEST_F(WindowDeviceTest, TheKeyboardAndMouseTackleShootUseTheAbilityAndSwitchOnTheHost) {
    ASSERT_TRUE(KickOffWithTheMouse());
    // The keyboard has no pass key of its own: its scheme passes with the mouse's left button, dragged.
    PlayEveryAction({.pass = [&] { DragTheMouse(); },
                     .tackle =
                         [&] {
                             Key(SDL_SCANCODE_SPACE, true);
                             Frames(6);
                             Key(SDL_SCANCODE_SPACE, false);
                         },
                     .shoot =
                         [&] {
                             MouseMove(1000, 300);
                             MouseButton(SDL_BUTTON_RIGHT, true, 1000, 300);
                             Frames(4);
                             MouseButton(SDL_BUTTON_RIGHT, false, 1000, 300);
                         },
                     .ability = [&] { Tap(SDL_SCANCODE_F); },
                     .switchFootballer = [&] { Tap(SDL_SCANCODE_Q); }});
}

TEST_F(WindowDeviceTest, AGameControllerTacklesShootsUsesTheAbilityAndSwitchesOnTheHost) {
    ASSERT_TRUE(KickOffWithTheMouse());
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frames(2);
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, -20000);  // using it makes it the scheme
    Frames(10);
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(2);
    ASSERT_EQ(match->Input().CurrentControlScheme(), "Gamepad");
    auto press = [&](SDL_GameControllerButton button) {
        pad.Press(button, true);
        Frames(6);
        pad.Press(button, false);
        Frames(2);
    };
    PlayEveryAction({.pass =
                         [&] {
                             pad.Press(SDL_CONTROLLER_BUTTON_A, true);
                             Frames(6);
                             pad.Press(SDL_CONTROLLER_BUTTON_A, false);
                         },
                     .tackle = [&] { press(SDL_CONTROLLER_BUTTON_B); },
                     .shoot = [&] { press(SDL_CONTROLLER_BUTTON_X); },
                     .ability =
                         [&] {
                             pad.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
                             Frames(4);
                             // A virtual trigger rests at its axis's lowest value: 0 would hold it half in.
                             pad.Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
                             Frames(2);
                         },
                     .switchFootballer = [&] { press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }});
}

TEST_F(WindowMatchTest, KeyboardMouseAndGameControllerPlayTheMatch) {
    ASSERT_TRUE(RunUntil([&] { return State() == ClientMatchStateName::KickOff; }, 60 * 20));
    Frame("match-kickoff.png");
    IGameplayInputManager& gameplay = match->Match().Input();
    std::vector<std::string> events;
    std::vector<Disposable> subs;
    subs.push_back(gameplay.TackleChargeStart.Subscribe([&] { events.push_back("TackleStart"); }));
    subs.push_back(gameplay.Tackle.Subscribe([&] { events.push_back("Tackle"); }));
    subs.push_back(gameplay.SwitchPlayerInput.Subscribe([&](glm::vec2) { events.push_back("Switch"); }));
    subs.push_back(gameplay.PassChargeStart.Subscribe([&](glm::vec2) { events.push_back("PassStart"); }));
    subs.push_back(gameplay.Pass.Subscribe([&](glm::vec2) { events.push_back("Pass"); }));
    subs.push_back(gameplay.ShootChargeStart.Subscribe([&](glm::vec2) { events.push_back("ShootStart"); }));
    subs.push_back(gameplay.Shoot.Subscribe([&](glm::vec2) { events.push_back("Shoot"); }));

    // The kick-off: the mouse's left button, dragged and let go, passes the ball.
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);

    // The keyboard: the stick reaches the controlled footballer's slot of the input the host receives.
    MPSoccerPlayer* controlled = GiveTheControlledFootballerTheBall();
    ASSERT_NE(controlled, nullptr) << "a footballer of the person's team is controlled";
    glm::vec3 before = controlled->Position();
    Key(SDL_SCANCODE_D, true);
    Frames(30);
    EXPECT_NEAR(match->GameplayInput().MovementInput().x, 1.0f, 1e-3f);
    PlayerInputData sent = LastControlledInput();
    EXPECT_TRUE(sent.HasFlag(PlayerInputFlags::IsSelected));
    EXPECT_NEAR(sent.MovementDirection.x, 1.0f, 1e-3f);
    EXPECT_GT(sent.MovementMagnitude, 0.9f);
    Frame("match-keyboard-run.png");
    Key(SDL_SCANCODE_D, false);
    Frames(2);
    EXPECT_EQ(match->GameplayInput().MovementInput(), glm::vec2(0));
    EXPECT_EQ(ControlledOnTheHost(), controlled) << "the control stayed with the steered footballer";
    EXPECT_GT(controlled->Position().x - before.x, 0.5f) << "the host moved the footballer by the stick";

    // The keyboard's tackle and switch buttons.
    Key(SDL_SCANCODE_SPACE, true);
    Frames(2);
    Key(SDL_SCANCODE_SPACE, false);
    Frames(2);
    Key(SDL_SCANCODE_Q, true);
    Frames(2);
    Key(SDL_SCANCODE_Q, false);
    Frames(2);

    InputControlFlags flags = gameplay.ControlFlags();

    // A game controller takes over the scheme when used; its stick moves the footballer.
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frames(2);
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frames(20);
    EXPECT_EQ(match->Input().CurrentControlScheme(), "Gamepad");
    EXPECT_NEAR(match->GameplayInput().MovementInput().x, -1.0f, 1e-2f);
    EXPECT_LT(LastControlledInput().MovementDirection.x, -0.9f);
    Frame("match-gamepad-run.png");
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Press(SDL_CONTROLLER_BUTTON_B, true);  // east: tackle
    Frames(2);
    pad.Press(SDL_CONTROLLER_BUTTON_B, false);
    Frames(4);

    std::string log;
    for (const std::string& e : events)
        log += e + " ";
    EXPECT_EQ(log.find("PassStart Pass"), 0u) << "the kick-off pass comes first: " << log;
    bool tackled = log.find("TackleStart Tackle") != std::string::npos;
    EXPECT_TRUE(tackled || !HasAnyFlag(flags, InputControlFlags::Tackle)) << log;
    std::cerr << "gameplay events: " << log << "\n";
}

}  // namespace
}  // namespace orvo::window_test
