/*
 * Exercises the stage components that steer a virtual camera, calling UpdateState directly instead
 * of running the brain. A test sets a tracking target and stage fields, calls UpdateState with a
 * time step, then reads the result from the transform or from State(). Those two differ on
 * purpose: placement reaches the transform, while shake shows in State() and leaves the transform
 * as it was. A step of -1 is expected to land on the wanted position in full, and a positive step
 * lets damping act.
 */
#include <cmath>

#include "rig_fixture.h"

namespace orvo::testing {
namespace {

// Compares by distance, so the tolerance bounds the error of the whole vector and not of one
// component. The message prints the actual position because the distance alone would not show
// which axis is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(RigTest, EveryStageOperationAnswersFalseWithoutItsStage) {
    VirtualCamera& bare = AddVirtual("Bare");
    bare.GetTransform().SetPosition({1, 2, 3});
    // The outputs start at 9 so that a zero read back proves the failed call wrote it, rather than
    // left a zero that was already there.
    glm::vec3 vector(9);
    float a = 9;
    float b = 9;
    EXPECT_FALSE(bare.TrySetCameraDistance(5));
    EXPECT_FALSE(bare.TryGetCameraDistance(a));
    EXPECT_EQ(a, 0) << "a failed read leaves its output zero";
    EXPECT_FALSE(bare.TrySetTargetOffset({1, 1, 1}));
    EXPECT_FALSE(bare.TryGetTargetOffset(vector));
    EXPECT_EQ(vector, glm::vec3(0));
    EXPECT_FALSE(bare.TrySetDamping({1, 1, 1}));
    // The assignment runs first and yields the variable itself, so the call gets a vector holding
    // 9 again. Without this reset the zero from the previous failed read would hide a call that
    // writes nothing.
    EXPECT_FALSE(bare.TryGetDamping(vector = glm::vec3(9)));
    EXPECT_EQ(vector, glm::vec3(0));
    EXPECT_FALSE(bare.TrySetNoiseGains(1, 1));
    EXPECT_FALSE(bare.TrySetNoiseAmplitudeGain(1));
    EXPECT_FALSE(bare.TryGetNoiseGains(a = 9, b = 9));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(bare.TrySetPan(30));
    EXPECT_FALSE(bare.TryGetPan(a = 9));
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(bare.TrySetFollowOffset({1, 1, 1}));
    EXPECT_FALSE(bare.TryGetFollowOffset(vector = glm::vec3(9)));
    EXPECT_EQ(vector, glm::vec3(0));
    PositionComposer* composer = nullptr;
    EXPECT_FALSE(bare.TryGetStage(composer));
    Transform& target = AddTarget("Target", {7, 7, 7});
    // A target alone must not move the camera: with no stage to place it, it stays at (1, 2, 3)
    // and does not go to (7, 7, 7).
    bare.SetTrackingTarget(&target);
    bare.UpdateState(0.1f);
    EXPECT_EQ(bare.GetTransform().Position(), glm::vec3(1, 2, 3)) << "no stage: the transform stays";

    VirtualCamera& staged = AddVirtual("Staged");
    auto& object = staged.GetSceneObject();
    object.AddComponent<PositionComposer>();
    object.AddComponent<CameraNoise>();
    object.AddComponent<PanTilt>();
    object.AddComponent<CameraFollow>();
    EXPECT_TRUE(staged.TrySetCameraDistance(5));
    EXPECT_TRUE(staged.TryGetCameraDistance(a));
    EXPECT_EQ(a, 5);
    EXPECT_TRUE(staged.TrySetTargetOffset({1, 2, 3}));
    EXPECT_TRUE(staged.TryGetTargetOffset(vector));
    EXPECT_EQ(vector, glm::vec3(1, 2, 3));
    EXPECT_TRUE(staged.TrySetDamping({0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(staged.TryGetDamping(vector));
    EXPECT_EQ(vector, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(staged.TrySetNoiseGains(2, 3));
    // Changes the amplitude after both gains were set to 2 and 3, so the read must give 0.5 and 3:
    // the frequency gain has to survive.
    EXPECT_TRUE(staged.TrySetNoiseAmplitudeGain(0.5f));
    EXPECT_TRUE(staged.TryGetNoiseGains(a, b));
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(staged.TrySetPan(-30));
    EXPECT_TRUE(staged.TryGetPan(a));
    EXPECT_EQ(a, -30);
    EXPECT_TRUE(staged.TrySetFollowOffset({-4, 0, 0}));
    EXPECT_TRUE(staged.TryGetFollowOffset(vector));
    EXPECT_EQ(vector, glm::vec3(-4, 0, 0));
    EXPECT_TRUE(staged.TryGetStage(composer));
    EXPECT_EQ(composer, object.GetComponent<PositionComposer>());
}

TEST_F(RigTest, TheComposerStandsBehindTheTargetAlongTheCameraForward) {
    Transform& target = AddTarget("Ball", {2, 0, 3});
    VirtualCamera& main = AddVirtual("Main");
    main.SetTrackingTarget(&target);
    auto& composer = main.GetSceneObject().AddComponent<PositionComposer>();
    composer.targetOffset = {0, 1, 0.5f};
    composer.cameraDistance = 50;
    auto& panTilt = main.GetSceneObject().AddComponent<PanTilt>();
    panTilt.pan = 90;
    panTilt.tilt = 30;
    // The tracked point is (2, 0, 3) plus the offset, (2, 1, 3.5). The aim is (0.866, -0.5, 0), so
    // standing 50 behind it puts the camera near (-41.3, 26, 3.5). The position depends on the
    // aim, so the expected value is built from the forward read after the update.
    main.UpdateState(-1);
    glm::vec3 forward = main.GetTransform().Forward();
    EXPECT_NEAR(forward.x, std::cos(glm::radians(30.0f)), 1e-5f) << "panned to +x";
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(30.0f)), 1e-5f) << "tilted down";
    ExpectNear(main.GetTransform().Position(), glm::vec3(2, 1, 3.5f) - forward * 50.0f);
    // 40 is the default that AddVirtual sets; the stages must not disturb it.
    EXPECT_FLOAT_EQ(main.State().fieldOfView, 40);

    VirtualCamera& goal = AddVirtual("Goal");
    goal.SetTrackingTarget(&target);
    // The follow offset is added straight to the target's position: (2, 0, 3) + (-6, 2, 0) = (-4,
    // 2, 3).
    goal.GetSceneObject().AddComponent<CameraFollow>().followOffset = {-6, 2, 0};
    goal.UpdateState(-1);
    ExpectNear(goal.GetTransform().Position(), {-4, 2, 3});
}

TEST_F(RigTest, DampingIsPerAxis) {
    Transform& target = AddTarget("Ball", {0, 0, 10});
    VirtualCamera& main = AddVirtual("Main");
    main.SetTrackingTarget(&target);
    auto& composer = main.GetSceneObject().AddComponent<PositionComposer>();
    composer.cameraDistance = 10;
    composer.damping = {0, 1, 0.1f};
    // The wanted position, (0, 0, 10) less 10 along +z, is the origin. Moving the target by one on
    // each axis then makes the remaining distance exactly 1 per axis, so the values below read as
    // fractions covered.
    main.UpdateState(-1);
    ExpectNear(main.GetTransform().Position(), {0, 0, 0});
    target.SetPosition({1, 1, 11});
    main.UpdateState(0.1f);
    glm::vec3 at = main.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1) << "no damping: at once";
    // 4.60517 is -ln(0.01): a damping time is the time in which 99% of the way is covered. With
    // one second of damping, a step of 0.1 s covers 1 - exp(-0.4605), about 0.369.
    EXPECT_NEAR(at.y, 1 - std::exp(-4.60517f * 0.1f), 1e-5f) << "one second to 99%";
    EXPECT_NEAR(at.z, 0.99f, 1e-5f) << "0.1 s to 99%";
    // Frame-rate independent: two half steps land where one whole step does.
    EXPECT_NEAR(Damp(1, 1, 0.1f), Damp(1, 1, 0.05f) + Damp(1 - Damp(1, 1, 0.05f), 1, 0.05f), 1e-6f);

    VirtualCamera& goal = AddVirtual("Goal");
    goal.SetTrackingTarget(&target);
    auto& follow = goal.GetSceneObject().AddComponent<CameraFollow>();
    follow.followOffset = {0, 0, 0};
    follow.damping = {1, 0, 0};
    // The first update already has a positive step, so x eases from the transform's starting 0
    // towards 1, while y and z have no damping and arrive in this single step.
    goal.UpdateState(0.1f);
    at = goal.GetTransform().Position();
    EXPECT_NEAR(at.x, 1 - std::exp(-4.60517f * 0.1f), 1e-5f);
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, 11);
}

TEST_F(RigTest, NoiseScalesWithItsGainsAndLeavesTheTransformAlone) {
    // The seed and profile are the same for each camera made here, so differences between them can
    // come only from the gains and from how often they are updated.
    auto make = [&](const char* name, float amplitudeGain, float frequencyGain) -> VirtualCamera& {
        VirtualCamera& shaky = AddVirtual(name);
        auto& noise = shaky.GetSceneObject().AddComponent<CameraNoise>();
        noise.profile.positionAmplitude = {1, 1, 1};
        noise.profile.rotationAmplitude = {2, 2, 2};
        noise.profile.frequency = 3;
        noise.seed = 11;
        noise.amplitudeGain = amplitudeGain;
        noise.frequencyGain = frequencyGain;
        return shaky;
    };
    VirtualCamera& still = make("Still", 0, 1);
    VirtualCamera& once = make("Once", 1, 1);
    VirtualCamera& twice = make("Twice", 2, 1);
    VirtualCamera& fast = make("Fast", 1, 2);
    for (int frame = 0; frame < 10; ++frame) {
        for (VirtualCamera* shaky : {&still, &once, &twice})
            shaky->UpdateState(0.1f);
        // Fast is updated on frames 0, 2, 4, 6 and 8: five steps of 0.1 s at frequency gain 2
        // advance the noise as far as ten steps at gain 1.
        if (frame % 2 == 0)
            fast.UpdateState(0.1f);
    }
    EXPECT_EQ(still.State().position, glm::vec3(0)) << "gain 0: no shake";
    EXPECT_FLOAT_EQ(glm::angle(still.State().rotation), 0);
    glm::vec3 offset = once.State().position;
    // Guards the comparisons around it: were the offset zero, doubling it would prove nothing.
    EXPECT_GT(glm::length(offset), 1e-3f);
    ExpectNear(twice.State().position, offset * 2.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(twice.State().rotation), 2 * glm::angle(once.State().rotation), 1e-4f);
    // Twice the frequency covers the same noise in half the time.
    ExpectNear(fast.State().position, offset, 1e-5f);
    EXPECT_EQ(once.GetTransform().Position(), glm::vec3(0)) << "shake is never written to the transform";
    once.UpdateState(0.1f);
    EXPECT_NE(once.State().position, offset) << "the noise moves on";
}

}  // namespace
}  // namespace orvo::testing
