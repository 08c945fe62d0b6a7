// The window match fixture: a single-player match in an offscreen window, played by platform events
// injected as the window would deliver them (keys, mouse, a virtual game controller, fingers), and a
// sequence that carries every action of one device through to the host.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "match/client/view/window_match.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/team/team_controller.h"
#include "match/control/touch/touch_input_source.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/core/match/team_manager.h"
#include "match/footballers/abilities/ability_base.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo::window_test {

class WindowMatchTest : public ::testing::Test {
protected:
    /// `bindingOverridesJson`: the player's saved bindings, as the settings store them.
    /// `lengthSeconds`: the match's own length.
    explicit WindowMatchTest(bool touchControls = false, bool showNetworkStats = false,
                             std::string bindingOverridesJson = {}, float lengthSeconds = 60) {
        Clock::SetMain(&clock);
        Random::Seed(kSeed);  // with the virtual clock, a failure repeats as it was seen
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        WindowOptions options;
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        options.offscreen = driver == nullptr || std::string(driver) == "offscreen";
        options.vsync = false;
        options.targetFrameRate = 0;
        options.resizable = false;
        window = std::make_unique<Window>(options);
        window->Attach(pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        WindowMatchOptions matchOptions{lengthSeconds, 30, "home-user", "", touchControls, showNetworkStats};
        matchOptions.bindingOverridesJson = std::move(bindingOverridesJson);
        match = std::make_unique<WindowMatch>(scenes, std::move(matchOptions));
        match->Match().recordInputs = true;
    }
    ~WindowMatchTest() override {
        match.reset();
        Frame();
        scenes.UnloadAll();
        device.reset();
        window.reset();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    static constexpr std::uint32_t kSeed = 1;

    void Frame(const char* picture = nullptr) {
        clock.BeginFrame(1.0 / 60);
        scheduler.RunFrameStart();
        pump.PumpEvents();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        RenderScene(*device);
        for (Canvas* canvas : Canvas::Active())
            CanvasDrawing::Draw(*canvas, *device);
        const char* folder = std::getenv("ORVO_PICTURES");
        if (picture != nullptr && folder != nullptr)
            device->ReadPixels().SavePng(std::filesystem::path(folder) / picture);
        window->Swap();
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (; frames > 0; --frames) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    ClientMatchStateName State() { return match->Match().Client()->CurrentClientState(); }
    /// The mouse's pass: its left button pressed, dragged right and let go.
    void DragTheMouse() {
        MouseMove(640, 360);
        MouseButton(SDL_BUTTON_LEFT, true, 640, 360);
        Frames(2);
        MouseMove(760, 340);
        Frames(10);
        MouseButton(SDL_BUTTON_LEFT, false, 760, 340);
    }
    /// The kick-off taken with the mouse's pass; then open play.
    bool KickOffWithTheMouse() {
        if (!RunUntil([&] { return State() == ClientMatchStateName::KickOff; }, 60 * 20))
            return false;
        DragTheMouse();
        EXPECT_TRUE(HostPassesFrom(TeamSide::Home, kPassFrames)) << "the drag took no kick-off on the host";
        return RunUntil([&] { return State() == ClientMatchStateName::Running; }, 60 * 40);
    }
    /// Frames from a release to the host's ball leaving as a pass: far fewer than the host waits before it
    /// takes a kick-off nobody took, so a pass seen within them is the person's.
    static constexpr int kPassFrames = 20;
    MPSoccerBall* Ball() { return MPSoccerBall::Of(match->Match().Runner()); }
    static bool IsPassing(BallState state) {
        return state == BallState::Pass || state == BallState::ThroughBall || state == BallState::MagnetPass;
    }
    /// Whether, within `frames`, the host's ball is passed by a footballer of `side` (by `passer`, if given).
    bool HostPassesFrom(TeamSide side, int frames, const IReadOnlyBasePlayer* passer = nullptr) {
        MPSoccerBall* ball = Ball();
        return ball != nullptr && RunUntil(
                                      [&] {
                                          const IReadOnlyBasePlayer* from = ball->PreviousOwner();
                                          return IsPassing(ball->GetState()) && from != nullptr &&
                                                 from->TeamSide() == side &&
                                                 (passer == nullptr || from == passer);
                                      },
                                      frames);
    }
    void TakeTheBall(MPBasePlayer& player, MPSoccerBall& ball) {
        if (ball.HasOwner())
            if (auto* owner = dynamic_cast<MPBasePlayer*>(const_cast<IReadOnlyBasePlayer*>(ball.Owner())))
                owner->LosePossession();
        player.TakePossession(ball);
    }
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
    /// Once the kick-off's pass has landed, the controlled footballer on the host takes the ball, so no
    /// pass or loose ball hands the person's control to a team-mate while he is steered.
    MPSoccerPlayer* GiveTheControlledFootballerTheBall() {
        MPSoccerBall* ball = Ball();
        if (ball == nullptr)
            return nullptr;
        RunUntil([&] { return !IsPassing(ball->GetState()); }, 60 * 3);
        MPSoccerPlayer* footballer = ControlledOnTheHost();
        if (footballer != nullptr)
            TakeTheBall(*footballer, *ball);
        Frames(2);
        return ControlledOnTheHost() == footballer ? footballer : nullptr;
    }
    /// The footballer the person controls, as the host (in this process) holds him.
    MPSoccerPlayer* ControlledOnTheHost() {
        const IReadOnlyBasePlayer* controlled = match->Match().Client()->GetLocalControlledPlayer();
        NetworkRunner* runner = match->Match().Runner();
        return controlled != nullptr && runner != nullptr
                   ? dynamic_cast<MPSoccerPlayer*>(runner->FindBehaviour(controlled->NetworkBehaviourID()))
                   : nullptr;
    }
    bool Allowed(InputControlFlags flag) { return HasAnyFlag(match->Match().Input().ControlFlags(), flag); }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frames(3);
        Key(code, false);
        Frames(2);
    }
    /// The human footballer's slot in the last input sent (the home team's block, by the controlled index).
    PlayerInputData LastControlledInput() {
        PlayerInputData none{};
        const auto& sent = match->Match().sentInputs;
        const TeamController* team = match->Match().Client()->TeamControllers().empty()
                                         ? nullptr
                                         : match->Match().Client()->TeamControllers()[0];
        if (sent.empty() || sent.back().size() != sizeof(SingleplayerInputData) || team == nullptr ||
            team->ControlledPlayer() == nullptr)
            return none;
        SingleplayerInputData data;
        std::memcpy(&data, sent.back().data(), sizeof(data));
        int index = team->ControlledPlayer()->PlayerIndex();
        return index >= 0 ? *data.HomeTeamInputData.Slot(index) : data.HomeTeamInputData.GoalkeeperInputData;
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.windowID = window->Id();
        PushSdlEvent(event);
    }
    void MouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = window->Id();
        PushSdlEvent(event);
    }
    void MouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.windowID = window->Id();
        PushSdlEvent(event);
    }

    /// A finger on the window at a point of the 1280 x 720 canvas (y up), as a touch screen reports it.
    void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 canvasPoint) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = canvasPoint.x / 1280.0f;
        event.tfinger.y = 1.0f - canvasPoint.y / 720.0f;
        event.tfinger.pressure = 1;
        event.tfinger.windowID = window->Id();
        PushSdlEvent(event);
    }
    void Swipe(SDL_FingerID finger, glm::vec2 from, glm::vec2 to, int holdFrames) {
        Finger(SDL_FINGERDOWN, finger, from);
        Frames(2);
        Finger(SDL_FINGERMOTION, finger, to);
        Frames(holdFrames);
        Finger(SDL_FINGERUP, finger, to);
        Frames(2);
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    EventPump pump;
    InputSystem input{pump};
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<WindowMatch> match;
};

/// How one device presses each action; each press holds for a few frames and lets go.
struct DevicePresses {
    std::function<void()> pass, tackle, shoot, ability, switchFootballer;
};

class WindowDeviceTest : public WindowMatchTest {
protected:
    explicit WindowDeviceTest(bool touchControls = false, std::string bindingOverridesJson = {})
        : WindowMatchTest(touchControls, false, std::move(bindingOverridesJson)) {}
    MPSoccerPlayer& TeamMateOf(const MPSoccerPlayer& footballer) {
        const auto* team = MPGameMode::Of(match->Match().Runner())->Teams()->Team(footballer.TeamSide());
        MPSoccerPlayer* other = team->FootballerObject(0)->GetBehaviour<MPSoccerPlayer>();
        return other != &footballer ? *other : *team->FootballerObject(1)->GetBehaviour<MPSoccerPlayer>();
    }
    MPSoccerPlayer& Opponent() {
        MPGameMode* mode = MPGameMode::Of(match->Match().Runner());
        return *mode->Teams()->Team(TeamSide::Away)->FootballerObject(0)->GetBehaviour<MPSoccerPlayer>();
    }
    /// `shooter` 7 m before the goal he attacks, the ball at his feet.
    void PlaceBeforeTheOpposingGoalWithTheBall(MPSoccerPlayer& shooter, MPSoccerBall& ball) {
        const IReadOnlyGoal* goal =
            GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(shooter.TeamSide());
        ASSERT_NE(goal, nullptr);
        const glm::vec3 inFront =
            goal->Position() - glm::vec3(goal->Position().x > 0 ? 7.0f : -7.0f, goal->Position().y, 0);
        shooter.GetTransform().SetPosition(inFront);
        TakeTheBall(shooter, ball);
    }
    /// Open play, then each action pressed on `device` and seen to take effect on the host.
    void PlayEveryAction(const DevicePresses& device) {
        MPSoccerBall* ball = Ball();
        ASSERT_NE(ball, nullptr);

        // A pass: the controlled footballer, the ball at his feet, passes it on the host.
        MPSoccerPlayer* passer = GiveTheControlledFootballerTheBall();
        ASSERT_NE(passer, nullptr) << "the control stayed with the footballer given the ball";
        ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Pass); }, 60))
            << "the pass is never offered";
        // A team-mate stands where the devices aim (right on the screen is +x on the field), in reach: a pass
        // with nobody to reach it would be a kick into space, a loose ball.
        MPSoccerPlayer& mate = TeamMateOf(*passer);
        mate.GetTransform().SetPosition(passer->Position() + glm::vec3(7, 0, 0));
        Frames(2);
        device.pass();
        EXPECT_TRUE(HostPassesFrom(passer->TeamSide(), kPassFrames, passer))
            << "no pass left the boot on the host";
        RunUntil([&] { return !IsPassing(ball->GetState()); }, 60 * 3);

        // A tackle: an opponent holds the ball just ahead of the controlled footballer, who slides at him.
        MPSoccerPlayer& holder = Opponent();
        TakeTheBall(holder, *ball);
        ASSERT_TRUE(RunUntil(
            [&] { return ControlledOnTheHost() != nullptr && Allowed(InputControlFlags::Tackle); }, 60 * 5))
            << "no tackle offered";
        MPSoccerPlayer* tackler = ControlledOnTheHost();
        holder.GetTransform().SetPosition(tackler->Position() + tackler->Forward() * 2.0f);
        Frames(2);
        bool slid = false;
        auto sliding = [&] {
            slid = slid || tackler->GetCurrentActionStateKey() == ActionStateKey::Tackle;
            return slid;
        };
        device.tackle();
        EXPECT_TRUE(RunUntil(sliding, 60)) << "no slide on the host";
        Frames(60 * 2);

        // A shot: the controlled footballer, with the ball in front of the opposing goal, shoots and the
        // host's ball leaves as a shot.
        MPSoccerPlayer* shooter = ControlledOnTheHost();
        ASSERT_NE(shooter, nullptr);
        ASSERT_NO_FATAL_FAILURE(PlaceBeforeTheOpposingGoalWithTheBall(*shooter, *ball));
        ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Shoot); }, 60))
            << "the shot is never offered";
        ASSERT_EQ(ControlledOnTheHost(), shooter);
        device.shoot();
        EXPECT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60 * 2))
            << "no shot left the boot";

        // The ability: once it can be used (no ball at his feet, its cooldown filled), it starts on the host.
        MPSoccerPlayer* user = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                user = ControlledOnTheHost();
                AbilityBase* ability = user != nullptr ? user->AbilityComponent() : nullptr;
                return ability != nullptr && ability->CanUseAbility() && Allowed(InputControlFlags::Ability);
            },
            60 * 40))
            << "the ability never became usable";
        AbilityBase& ability = *user->AbilityComponent();
        device.ability();
        EXPECT_TRUE(RunUntil([&] { return ability.GetCooldownRatio() < 1; }, 60))
            << "the ability did not start (its cooldown ratio stays full while it runs and refills after)";

        // A switch: with the ball at an opponent's feet, the person takes another footballer.
        TakeTheBall(Opponent(), *ball);
        ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::Switch); }, 60 * 20))
            << "no switch offered";
        const MPSoccerPlayer* before = ControlledOnTheHost();
        device.switchFootballer();
        Frames(20);
        EXPECT_NE(ControlledOnTheHost(), before) << "the switch chose another footballer";
    }
};

}  // namespace orvo::window_test
