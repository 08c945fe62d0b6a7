// The match camera against a recording rig, the rig driver's shake over real virtual cameras, the
// networked shake's remainder and limits, and the tablet override.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/core/match/soccer_ball.h"
#include "match/presentation/camera/camera_manager.h"
#include "match/presentation/camera/camera_shake_controller.h"
#include "match/presentation/camera/classic_camera_controller.h"
#include "match/presentation/camera/tablet_camera_settings_override.h"
#include "match/presentation/presentation_fakes.h"

namespace orvo::presentationtest {

// The caller gets a reference, so it must point at something that outlives the call: one static,
// empty pass shared by all fake balls.
const MPPassData& FakeBall::PassData() const {
    static const MPPassData none{};
    return none;
}

namespace {

// Runs a real ClassicCameraController in a scene of its own, with fakes for the rig, the
// footballer, the ball and the goal. The controller writes lens, damping, offsets and live camera
// to the rig, and the tests read them back per camera from rig.cams.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process-wide clock and scene manager point at this fixture's members, so they are
        // set before any object is created and cleared again in TearDown.
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Match");
        auto object = scene->CreateObject("Camera Controller");
        controller = &object->AddComponent<ClassicCameraController>();
        controller->_gameplayCameraManager = &rig;
        controller->_cameraConfiguration = &config;
        // The two masks share no bit, so a test can tell from rig.mask which one was applied.
        controller->_gameplayCullingMask = 0x0F;
        controller->_goalCelebrationMask = 0xF0;
        mainCam = &AddVirtual("Main");
        shotCam = &AddVirtual("Shot");
        goalCam = &AddVirtual("Goal");
        controller->_mainGameplayCamera = mainCam;
        controller->_chargedShotCamera = shotCam;
        controller->_goalScoredCamera = goalCam;
        // Reads the member at each call, so a test turns the phone into a tablet just by assigning
        // aspect.
        config.displayAspect = [this] { return aspect; };
        // The fake cameras differ in their parts: the goal camera has a follow offset and no
        // composer, the shot camera can pan. The goal test reads followX and the shot test reads
        // pan.
        rig.cams[goalCam].composer = false;
        rig.cams[goalCam].follow = true;
        rig.cams[shotCam].panTilt = true;
    }
    void TearDown() override {
        // Quit comes first, while both globals still point at live objects.
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    VirtualCamera& AddVirtual(const char* name) {
        return scene->CreateObject(name)->AddComponent<VirtualCamera>();
    }
    // Stops short of the kick-off, so a test about open play calls OnKickOff itself. The null is
    // the shake source: a test that wants shakes calls Initialize with its own.
    void StartMatch() {
        controller->Initialize(&player, &goal, &ball, nullptr);
        controller->OnMatchStarted();
    }

    // Members die in reverse order, so the config, rig and fakes go before the manager. The
    // controller holds plain pointers to them, which is why TearDown quits the manager while they
    // still exist.
    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    CameraConfiguration config;
    float aspect = 16.0f / 9.0f;
    FakeRig rig;
    FakePlayer player;
    FakeBall ball;
    FakeGoal goal;
    ClassicCameraController* controller = nullptr;
    VirtualCamera *mainCam = nullptr, *shotCam = nullptr, *goalCam = nullptr;
};

// Covers both follow regimes: before the kick-off, damping 0.1 and a fixed speed of 99; after it,
// damping 1 and a speed that grows with the target's distance.
TEST_F(CameraTest, KickOffSetsTheMainCameraAndTheFollowJumpsAtSpeed99) {
    StartMatch();
    EXPECT_EQ(rig.live, mainCam);
    EXPECT_EQ(rig.mask, 0x0Fu);
    EXPECT_EQ(rig.cams[mainCam].fov, 20);
    EXPECT_EQ(rig.cams[mainCam].damping, glm::vec3(0.1f));
    EXPECT_EQ(rig.stopShakes, 1);

    // 99 units a second over a 0.01 s frame: the offset's z moves by at most 0.99.
    glm::vec3 far = controller->FollowStep(glm::vec3(0), glm::vec3(0, 0, 200) + rig.cams[mainCam].position, 0.01f);
    EXPECT_NEAR(glm::length(far), 0.99f, 1e-4f);
    controller->OnKickOff();
    EXPECT_EQ(rig.cams[mainCam].damping, glm::vec3(1));
    // In play: 10 x max(|W| / 2, 0.1); a target 1 unit away gives 10 x 0.5 = 5 units a second.
    glm::vec3 near = controller->FollowStep(glm::vec3(0), glm::vec3(0, 0, 1) + rig.cams[mainCam].position, 0.1f);
    // The target is given with the camera's recorded position added, which FollowStep takes off
    // again, so W is (0, 0, 1). Speed 5 for 0.1 s moves the offset from 0 to 0.5.
    EXPECT_NEAR(near.z, 0.5f, 1e-5f);
    // Never slower than 10 x 0.1 = 1 unit a second.
    glm::vec3 tiny = controller->FollowStep(glm::vec3(0, 0, -1), glm::vec3(0, 0, 0.01f) + rig.cams[mainCam].position, 0.1f);
    // Speed depends on the length of W, not on the gap still to cover. Here W is 0.01 long while
    // the gap is 1.01, so the floor of 1 applies and 0.1 s moves z from -1 to -0.9. A speed taken
    // from the gap would have given about -0.5.
    EXPECT_NEAR(tiny.z, -0.9f, 1e-5f);
}

TEST_F(CameraTest, FocusWeighsBallAndPlayerLeadsInPossessionAndPushesForTheKeeper) {
    StartMatch();
    controller->OnKickOff();
    player.position = {2, 0, 0};
    ball.position = {6, 0, 1};
    // Without possession both points count equally: x is (2 + 6) / 2 = 4 and z is (0 + 1) / 2 =
    // 0.5.
    EXPECT_EQ(controller->CalculateCameraFocus(player.position, ball.position, false), glm::vec3(4, 0, 0.5f));
    player.possession = true;
    // The footballer's position is passed for both points, so the blend stays at x = 2 and only
    // the lead for possession shows.
    EXPECT_EQ(controller->CalculateCameraFocus(player.position, player.position, false).x, 4);  // + 2 for Home
    player.side = TeamSide::Away;
    EXPECT_EQ(controller->CalculateCameraFocus(player.position, player.position, false).x, 0);  // - 2 for Away
    player.side = TeamSide::Home;
    player.possession = false;
    // Clamped to the phone's x range and z range.
    EXPECT_EQ(controller->CalculateCameraFocus({30, 0, 9}, {30, 0, 9}, false), glm::vec3(8, 0, 2));

    FakeKeeper keeper;
    keeper.position = {-16, 0, 0};
    keeper.possession = true;
    // The keeper is now the controlled footballer, so its possession counts. The focus passed
    // below is -4, not the keeper's own x: -4 + 4.5 + 2 = 2.5, which lies within the limits of 8
    // either way.
    controller->OnControlledPlayerChanged(&keeper);
    // 4.5 towards the goal at +20, then the lead of 2: -16 + 4.5 + 2, clamped at -8.
    EXPECT_EQ(controller->CalculateCameraFocus({-4, 0, 0}, {-4, 0, 0}, false).x, -4 + 4.5f + 2);
    // A switch on the other side leaves the camera on the local footballer.
    FakePlayer opponent;
    opponent.side = TeamSide::Away;
    controller->OnControlledPlayerChanged(&opponent);
    controller->OnControlledPlayerChanged(&player);
    ball.active = false;
    controller->Tick(0.1f);
    EXPECT_EQ(rig.cams[mainCam].distance, 50);  // the ball is not shown: the footballer alone, nearest
}

TEST_F(CameraTest, DistanceFollowsTheFootballerToBallSpread) {
    StartMatch();
    // Linear between the two ends and measured here along x: a spread of 25 is halfway from 20 to
    // 30, so 50 + 0.5 x (90 - 50) = 70.
    EXPECT_EQ(controller->CalculateCameraDistance({0, 0, 0}, {20, 0, 0}, false), 50);
    EXPECT_EQ(controller->CalculateCameraDistance({0, 0, 0}, {25, 0, 0}, false), 70);
    EXPECT_EQ(controller->CalculateCameraDistance({0, 0, 0}, {30, 0, 0}, false), 90);
    aspect = 1.44f;  // exactly the limit: a tablet, whose spread runs from 30 to 40
    // The spread of 30 that gave the farthest distance on the phone is the near end on a tablet;
    // 35 is again halfway, at 70.
    EXPECT_EQ(controller->CalculateCameraDistance({0, 0, 0}, {30, 0, 0}, false), 50);
    EXPECT_EQ(controller->CalculateCameraDistance({0, 0, 0}, {35, 0, 0}, false), 70);
}

TEST_F(CameraTest, TheShotCameraZoomsByDistanceToGoalAndPansToTheSide) {
    StartMatch();
    controller->OnKickOff();
    // Three different values, so that a framing copied to the shot camera cannot be mistaken for a
    // default or for swapped axes.
    rig.cams[mainCam].offset = {1, 2, 3};
    // Starts on the Away side's sign. The first Home case must therefore flip it to 12, and the
    // last case flips it back; the size of the pan stays and only the sign follows the side.
    rig.cams[shotCam].pan = -12;
    struct Case {
        float x;
        TeamSide side;
        float fov, pan;
    };
    // The away goal area's edge nearest the centre is at x = 15: 16 at that edge, 21 at the centre line.
    for (Case c : {Case{15, TeamSide::Home, 16, 12}, Case{7.5f, TeamSide::Home, 18.5f, 12},
                   Case{0, TeamSide::Home, 21, 12}, Case{-15, TeamSide::Away, 21, -12}}) {
        SCOPED_TRACE(c.x);
        player.side = c.side;
        player.position = {c.x, 0, 0};
        player.state = ActionStateKey::ShotBuildUp;
        glm::vec3 framing = rig.cams[mainCam].offset;
        // The state is only looked at in Tick, so setting ShotBuildUp switches nothing until this
        // call.
        controller->Tick(0.02f);
        ASSERT_EQ(rig.live, shotCam);
        // Linear in the distance from the edge: x = 7.5 is halfway between 15 and 0, so the field
        // of view is 16 + 0.5 x (21 - 16) = 18.5.
        EXPECT_FLOAT_EQ(rig.cams[shotCam].fov, c.fov);
        EXPECT_EQ(rig.cams[shotCam].pan, c.pan);
        EXPECT_EQ(rig.cams[shotCam].offset, framing);  // the framing carries over
        // Leaves the shot camera before the next case, so each case goes through a fresh switch
        // with its own zoom and pan.
        player.state = ActionStateKey::Move;
        controller->Tick(0.02f);
        ASSERT_EQ(rig.live, mainCam);
    }
    // The ball in a shot keeps the shot camera too, the focus leading to the shot's destination.
    ball.state = BallState::Shot;
    // The footballer is still in Move from the loop, so it is the ball's shot alone that picks the
    // shot camera here.
    ball.hasShot = true;
    ball.shot.shotDestination = {20, 0, 0};
    ball.position = {10, 0, 0};
    controller->Tick(0.02f);
    EXPECT_EQ(controller->CurrentCameraType(), ClassicCameraController::ClassicCameraType::Shot);
    EXPECT_FLOAT_EQ(rig.focus.x, 8);  // 10 + 0.7 x 10 = 17, clamped to 8
}

TEST_F(CameraTest, TheGoalCameraTurnsToTheScoringSideAndHoldsStill) {
    StartMatch();
    controller->OnKickOff();
    // Each side starts once from either sign, so the test covers both a turn and a camera that
    // already faces the right way. A plain negation would fail the second and fourth cases.
    for (auto [side, start, expected] : {std::tuple{TeamSide::Home, 5.0f, -5.0f}, {TeamSide::Home, -5.0f, -5.0f},
                                         {TeamSide::Away, -5.0f, 5.0f}, {TeamSide::Away, 5.0f, 5.0f}}) {
        // Takes the controller out of the last goal's celebration, so each goal is scored from the
        // same waiting state.
        controller->OnWaitForKickOff();
        rig.cams[goalCam].followX = start;
        controller->OnGoalScored(side);
        EXPECT_EQ(rig.live, goalCam);
        EXPECT_EQ(rig.cams[goalCam].fov, 8);
        EXPECT_EQ(rig.cams[goalCam].followX, expected);
    }
    EXPECT_EQ(controller->State(), ClassicCameraController::GameplayState::GoalCelebration);
    // A marker value: had Tick written a focus, it would no longer be -1.
    rig.focus = glm::vec3(-1);
    controller->Tick(0.1f);
    EXPECT_EQ(rig.focus, glm::vec3(-1));  // no following during the celebration

    VirtualCamera& side = AddVirtual("Celebration side");
    controller->OnGoalCelebration(&side);
    EXPECT_EQ(rig.live, &side);
    EXPECT_EQ(rig.mask, 0xF0u);
    controller->OnMatchFinished();
    EXPECT_EQ(rig.live, &side);  // the finish leaves the live camera
    // The type is reset to None although the rig still shows the side camera, so after the finish
    // CurrentCameraType does not tell what is live.
    EXPECT_EQ(controller->CurrentCameraType(), ClassicCameraController::ClassicCameraType::None);
}

TEST_F(CameraTest, WithTheGoalCameraDisabledAGoalChangesNothing) {
    StartMatch();
    // Called before the goal. The goal then neither switches the camera nor changes the state.
    controller->DisableGoalScoredCamera();
    controller->OnGoalScored(TeamSide::Home);
    EXPECT_EQ(rig.live, mainCam);
    EXPECT_EQ(controller->State(), ClassicCameraController::GameplayState::MatchOngoing);
    // Footballer and ball stand at the same x, so the focus is 3 however the two are weighed, and
    // reaching it shows that Tick still follows.
    player.position = {3, 0, 0};
    ball.position = {3, 0, 0};
    controller->Tick(0.1f);
    EXPECT_EQ(rig.focus.x, 3);
}

TEST_F(CameraTest, ShakeRequestsReachTheRigUntilTheControllerGoes) {
    // Holds at most one listener, under the fixed id 7. The map empties only if the controller
    // hands back the id it was given.
    struct Relay : ICameraShakeController {
        std::map<int, std::function<void(const MPCameraShakeData&)>> listeners;
        int AddCameraShakeRequested(std::function<void(const MPCameraShakeData&)> l) override {
            listeners[7] = std::move(l);
            return 7;
        }
        void RemoveCameraShakeRequested(int id) override { listeners.erase(id); }
    } relay;
    // Calls Initialize directly, since StartMatch would pass no shake source.
    controller->Initialize(&player, &goal, &ball, &relay);
    controller->OnMatchStarted();
    relay.listeners[7]({2, 3, 0.4f});
    ASSERT_EQ(rig.shakes.size(), 1u);
    EXPECT_EQ(rig.shakes[0].Amplitude, 2);
    // The relay is a local and is gone before TearDown runs, so the controller has to be destroyed
    // and flushed here, while it can still take its listener off.
    Destroy(controller->GetSceneObject());
    manager.FlushDestroyed();
    EXPECT_TRUE(relay.listeners.empty());
}

TEST(TabletCameraOverride, ReplacesLensPositionAndRotationOnATabletOnly) {
    Clock clock{Clock::Mode::Virtual};
    Clock::SetMain(&clock);
    SceneManager manager;
    SceneManager::SetMain(&manager);
    Scene& scene = manager.CreateScene("Tablet");
    CameraConfiguration config;
    // The limit itself counts as a tablet and 1.45, just above it, does not. Each turn makes a new
    // object, so nothing carries over.
    for (float aspect : {1.44f, 1.45f}) {
        config.displayAspect = [aspect] { return aspect; };
        auto object = scene.CreateObject("Cam");
        object->GetTransform().SetPosition({1, 2, 3});
        object->GetTransform().SetEulerAngles({30, 350, 0});
        auto& camera = object->AddComponent<VirtualCamera>();
        camera.SetFieldOfView(40);
        auto& tablet = object->AddComponent<TabletCameraSettingsOverride>();
        tablet._cameraConfiguration = &config;
        // Despite its name the position offset replaces the position: (1, 2, 3) becomes (0, 10,
        // -20). The rotation offset is added: 30 + 10 = 40, and 350 + 20 = 370, which reads back
        // as 10.
        tablet.tabletPositionOffset = {0, 10, -20};
        tablet.tabletRotationOffset = {10, 20, 0};
        tablet.Apply();
        if (aspect == 1.44f) {
            EXPECT_EQ(camera.FieldOfView(), 80);
            EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0, 10, -20));
            EXPECT_NEAR(object->GetTransform().EulerAngles().x, 40, 1e-3f);
            EXPECT_NEAR(object->GetTransform().EulerAngles().y, 10, 1e-3f);
        } else {
            EXPECT_EQ(camera.FieldOfView(), 40);
            EXPECT_EQ(object->GetTransform().Position(), glm::vec3(1, 2, 3));
        }
    }
    manager.Quit();
    SceneManager::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

TEST(CameraShakeRecord, ALateClientPlaysOnlyTheRemainderWithinTheLimits) {
    CameraShakeLimits limits;
    // The order of the fields matters: frequency 8, amplitude 1, duration 0.5, start time 10.0.
    // MPCameraShakeData begins with the amplitude instead. At 10.2 there is 10.0 + 0.5 - 10.2 =
    // 0.3 s left.
    MPTeamCameraShakeData record{8, 1, 0.5f, 10.0f, 600};
    MPCameraShakeData shake;
    ASSERT_TRUE(TryGetRemainingShake(record, 10.2f, limits, shake));
    EXPECT_NEAR(shake.Duration, 0.3f, 1e-5f);
    EXPECT_EQ(shake.Amplitude, 1);  // full amplitude at first
    EXPECT_EQ(shake.Frequency, 8);
    // The end is exclusive: at 10.5 the remainder is exactly zero and there is no shake to play.
    EXPECT_FALSE(TryGetRemainingShake(record, 10.5f, limits, shake));  // run out already
    EXPECT_FALSE(TryGetRemainingShake(record, 11.0f, limits, shake));

    // A peer's record is held to the configured ranges.
    MPTeamCameraShakeData hostile{1e9f, 1e9f, 1e9f, 10.0f, 601};
    // Asked at the start time, so nothing has run off yet and the duration shows the limit itself.
    // Values that are too large are cut down, not refused.
    ASSERT_TRUE(TryGetRemainingShake(hostile, 10.0f, limits, shake));
    EXPECT_EQ(shake.Amplitude, limits.maxAmplitude);
    EXPECT_EQ(shake.Frequency, limits.maxFrequency);
    EXPECT_EQ(shake.Duration, limits.maxDuration);
    // Values that are no number, together with a negative amplitude, give no shake at all.
    MPTeamCameraShakeData broken{NAN, -3, NAN, 10.0f, 602};
    EXPECT_FALSE(TryGetRemainingShake(broken, 10.0f, limits, shake));
}

// The counterpart of CameraTest: here the rig driver is real and works on real virtual cameras,
// noise components and a brain. Only the clock is virtual, and time passes through the steps
// handed to HandleCameraShake.
class RigDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Rig");
        auto output = scene->CreateObject("Output");
        output->AddComponent<Camera>();
        brain = &output->AddComponent<CameraBrain>();
        cameraManager = &output->AddComponent<CameraManager>();
        driver = &scene->CreateObject("Driver")->AddComponent<GameplayCameraManager>();
        // The output object with its brain is built before this call. The driver is never handed
        // the brain; the shake test checks that it ends up with this one.
        driver->Initialize();
    }
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    // A camera with noise, which the driver's shake writes to, and a composer, but no follow or
    // pan part. The failing follow and pan calls at the end of the shake test depend on that.
    VirtualCamera& Shaky(const char* name) {
        auto object = scene->CreateObject(name);
        object->AddComponent<CameraNoise>();
        object->AddComponent<PositionComposer>();
        return object->AddComponent<VirtualCamera>();
    }
    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    CameraBrain* brain = nullptr;
    CameraManager* cameraManager = nullptr;
    GameplayCameraManager* driver = nullptr;
};

TEST_F(RigDriverTest, AShakeFadesQuadraticallyAndCarriesAcrossASwitch) {
    ASSERT_EQ(driver->Brain(), brain);
    VirtualCamera& first = Shaky("First");
    VirtualCamera& second = Shaky("Second");
    ASSERT_TRUE(driver->TrySwitchCamera(&first));
    EXPECT_EQ(brain->LiveCamera(), &first);  // shown in the same frame

    driver->ShakeCamera({0, 8, 1});  // no amplitude: ignored
    driver->ShakeCamera({2, 8, 0});  // no duration: ignored
    EXPECT_EQ(driver->ShakeRemainingTime(), 0);
    driver->ShakeCamera({2, 0, 1});
    EXPECT_EQ(first.GetComponent<CameraNoise>()->frequencyGain, 1.0f);  // zero frequency plays at 1
    // The gain is set from the time left before the step is taken off. With r the share left, the
    // gain is 2 x r squared: this call plays r = 1 and leaves 0.5 s, the next plays r = 0.5 and
    // leaves 0.25 s.
    driver->HandleCameraShake(0.5f);
    EXPECT_FLOAT_EQ(first.GetComponent<CameraNoise>()->amplitudeGain, 2);  // r = 1
    driver->HandleCameraShake(0.25f);
    EXPECT_FLOAT_EQ(first.GetComponent<CameraNoise>()->amplitudeGain, 0.5f);  // r = 0.5: 2 x 0.25

    ASSERT_TRUE(driver->TrySwitchCamera(&second));
    // The switch alone starts no noise on the new camera; its gain comes with the next
    // HandleCameraShake.
    EXPECT_EQ(second.GetComponent<CameraNoise>()->amplitudeGain, 0);
    driver->HandleCameraShake(0.25f);
    EXPECT_FLOAT_EQ(second.GetComponent<CameraNoise>()->amplitudeGain, 0.125f);  // r = 0.25: the fade goes on
    // The step before used up the last 0.25 s, so this one brings the gain back to zero instead of
    // leaving the camera trembling.
    driver->HandleCameraShake(0.25f);
    EXPECT_EQ(second.GetComponent<CameraNoise>()->amplitudeGain, 0);
    driver->StopShake();
    EXPECT_EQ(driver->ShakeRemainingTime(), 0);

    // A null camera is refused and the current one stays.
    EXPECT_FALSE(driver->TrySwitchCamera(nullptr));
    EXPECT_EQ(driver->CurrentCamera(), &second);
    // Starts at 5 to show that a failed call also sets the output to 0.
    float x = 5;
    EXPECT_FALSE(driver->TryGetCameraFollowOffsetX(x));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(driver->TrySetCameraPanTilt(3));
}

TEST_F(RigDriverTest, TheOutputCameraManagerGuardsTheMaskDuringAMatch) {
    // One bit per mask, so the brain's mask tells which request came through.
    cameraManager->_metagameCullingMask = 0x1;
    cameraManager->_postMatchCullingMask = 0x4;
    cameraManager->_matchmakingCullingMask = 0x8;
    CameraBlendDefinition saved = brain->DefaultBlend();
    cameraManager->DisablePostMatchCamera();  // without an enable first: the saved blend, no change
    EXPECT_EQ(brain->DefaultBlend(), saved);

    // A mask that none of the manager's cameras uses, so any write during the match would show.
    brain->SetCullingMask(0x2);
    cameraManager->OnMatchStarted();
    cameraManager->RequestMetagameCamera();
    cameraManager->RequestCustomMetaCameraCullingMask(0x10);
    EXPECT_EQ(brain->CullingMask(), 0x2u);  // a screen shown during the match changes nothing
    // The match guard holds back only the menu requests above; the matchmaking mask is applied
    // even now.
    cameraManager->EnableMatchMakingCamera();
    EXPECT_EQ(brain->CullingMask(), 0x8u);

    // Enabling swaps the blend for a cut as well as setting the mask. Disabling puts back the
    // blend that was set before, which is why it is compared with saved.
    cameraManager->EnablePostMatchCamera();
    EXPECT_TRUE(brain->DefaultBlend().IsCut());
    EXPECT_EQ(brain->CullingMask(), 0x4u);
    cameraManager->DisablePostMatchCamera();
    EXPECT_EQ(brain->DefaultBlend(), saved);

    // A match torn down without the post-match screen lets the menus set their mask again.
    cameraManager->OnMatchStarted();
    // Lifts the guard that OnMatchStarted set again just above; without it the request below would
    // be ignored and the mask would not become 0x1.
    cameraManager->OnMatchTornDown();
    cameraManager->RequestMetagameCamera();
    EXPECT_EQ(brain->CullingMask(), 0x1u);
}

}  // namespace
}  // namespace orvo::presentationtest
