/*
 * Checks how a CameraBrain picks the live virtual camera and carries its pose, field of view and
 * culling mask to the output camera. Tests add virtual cameras with priorities, step time with
 * Frame, then read both the brain and the output camera. They cover the choice among candidates,
 * blends and cuts, and several updates within one frame. Blend style matters to nearly all of
 * them, so each sets the one it needs before a switch.
 */
#include <cmath>

#include "rig_fixture.h"

namespace orvo::testing {
namespace {

TEST_F(RigTest, TheHighestPriorityIsLiveAndTheLatestAmongEquals) {
    // A cut makes the output follow each change of live camera in the same frame, so no blend is
    // left running between the steps.
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0});
    VirtualCamera& low = AddVirtual("Low", 1);
    VirtualCamera& first = AddVirtual("First", 5);
    VirtualCamera& second = AddVirtual("Second", 5);
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &second) << "equal priority: the one enabled last";
    first.Prioritize();
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &first);
    first.SetEnabled(false);
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &second);
    second.GetSceneObject().SetActive(false);
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &low) << "an inactive object's camera is not a candidate";
    // A negative priority still counts: this camera loses to `first` now but goes live below, when
    // it is the last candidate left.
    low.SetPriority(-3);
    first.SetEnabled(true);
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &first);
    Destroy(first.GetSceneObject());
    // Completes the destruction before the next frame, so the brain has to choose without the
    // camera it was showing.
    manager.FlushDestroyed();
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), &low) << "a destroyed live camera gives way";
    low.SetEnabled(false);
    Frame(0.1f);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0)) << "the output stays where it was";
}

TEST_F(RigTest, ABlendEasesPoseAndFieldOfView) {
    brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 1.0f});
    VirtualCamera& a = AddVirtual("A", 1, {0, 0, 0}, 20);
    Frame(0.1f);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is shown at once";
    VirtualCamera& b = AddVirtual("B", 2, {10, 0, 0}, 40);
    b.GetTransform().SetEulerAngles({0, 90, 0});
    struct Step {
        float seconds;
        // At a quarter of the time this is 3 × 0.0625 − 2 × 0.015625 = 0.15625, which puts x at
        // 1.5625 and the field of view at 23.125.
        float weight;  // 3t² − 2t³ of the elapsed share
    };
    // The frame that starts the blend shows weight 0, whatever its length; its 0.1 s is not
    // counted. The next three reach 0.25, 0.5 and 0.75 of the second, and the frame after the loop
    // completes it.
    const Step steps[] = {{0.1f, 0}, {0.25f, 0.15625f}, {0.25f, 0.5f}, {0.25f, 0.84375f}};
    for (const Step& step : steps) {
        Frame(step.seconds);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_NEAR(brain->BlendWeight(), step.weight, 1e-5f);
        EXPECT_NEAR(camera->GetTransform().Position().x, 10 * step.weight, 1e-4f);
        EXPECT_NEAR(camera->FieldOfView(), 20 + 20 * step.weight, 1e-4f);
        // The first camera is unrotated, so the angle of the output rotation is the share of the
        // 90 degree turn done so far.
        float angle = glm::degrees(glm::angle(camera->GetTransform().Rotation()));
        EXPECT_NEAR(angle, 90 * step.weight, 0.05f);
    }
    Frame(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->LiveCamera(), &b);
    EXPECT_NEAR(camera->GetTransform().Position().x, 10, 1e-5f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
    (void)a;
}

TEST_F(RigTest, CutAndZeroSecondsSwitchWithinTheFrame) {
    // Either condition alone is enough to skip blending: a cut ignores its 2 seconds, and an eased
    // blend of 0 seconds has no time to run.
    for (CameraBlendDefinition blend : {CameraBlendDefinition{CameraBlendStyle::Cut, 2.0f},
                                        CameraBlendDefinition{CameraBlendStyle::EaseInOut, 0.0f}}) {
        brain->SetDefaultBlend(blend);
        VirtualCamera& a = AddVirtual("A", 1, {0, 0, 0}, 20);
        Frame(0.1f);
        VirtualCamera& b = AddVirtual("B", 2, {0, 5, 0}, 30);
        Frame(0.1f);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0, 5, 0));
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 30);
        // Both cameras are retired so that the next pass starts with its own "A" as the sole
        // candidate.
        a.SetEnabled(false);
        b.SetEnabled(false);
    }
}

TEST_F(RigTest, ASwitchShowsInTheSameFrameAndTimeMovesOnOnce) {
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0});
    Transform& target = AddTarget("Ball", {0, 0, 0});
    VirtualCamera& main = AddVirtual("Main", 1);
    VirtualCamera& shot = AddVirtual("Shot", 1, {50, 50, 50});
    shot.SetTrackingTarget(&target);
    auto& composer = shot.GetSceneObject().AddComponent<PositionComposer>();
    composer.cameraDistance = 8;
    composer.damping = glm::vec3(1);
    // Both have priority 1 and `shot` was added later, so it would be live without this call.
    main.Prioritize();
    Frame(0.1f);
    ASSERT_EQ(brain->LiveCamera(), &main);

    // The frame is opened by hand so that UpdateNow can run twice inside it, once for the switch
    // and once as the regular update.
    clock.BeginFrame(1.0f / 60);
    main.SetEnabled(false);
    shot.Prioritize();
    brain->UpdateNow();
    EXPECT_EQ(brain->LiveCamera(), &shot);
    // The composer keeps 8 units from the target along z. With damping applied, the camera would
    // still be on its way from (50, 50, 50).
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), glm::vec3(0, 0, -8)), 0, 1e-4f)
        << "a camera going live is placed undamped";
    target.SetPosition({4, 0, 0});
    brain->UpdateNow();  // the frame's late update, after the switch
    EXPECT_NEAR(camera->GetTransform().Position().x, 0, 1e-6f) << "no more time passed in this frame";
    Frame(1.0f / 60);
    // Once time passes, damping moves the camera part of the way towards the target's new x of 4.
    EXPECT_GT(camera->GetTransform().Position().x, 0);
    EXPECT_LT(camera->GetTransform().Position().x, 4);
}

TEST_F(RigTest, TheBrainOwnsTheCullingMask) {
    brain->SetEnabled(false);
    auto other = scene->CreateObject("Other Output");
    auto& otherCamera = other->AddComponent<Camera>();
    // Set before the brain is added, because the brain takes its starting mask from the camera
    // when it wakes.
    otherCamera.SetCullingMask(0x5);
    auto& otherBrain = other->AddComponent<CameraBrain>();
    EXPECT_EQ(otherBrain.CullingMask(), 0x5u) << "taken from the camera when the brain wakes";
    otherBrain.SetCullingMask(0x3);
    EXPECT_EQ(otherCamera.CullingMask(), 0x3u) << "written at once";
    // A mask set directly on the camera lasts until the next Step, so lasting changes must go
    // through the brain.
    otherCamera.SetCullingMask(0xFF);
    otherBrain.Step(0.1f);
    EXPECT_EQ(otherCamera.CullingMask(), 0x3u) << "every update writes the brain's mask";
    otherBrain.SetDefaultBlend({CameraBlendStyle::Cut, 0});
    EXPECT_TRUE(otherBrain.DefaultBlend().IsCut());
}

}  // namespace
}  // namespace orvo::testing
