#include "match/footballers/footballer_fixture.h"

namespace orvo::footballertest {
namespace {

using MovementTest = FootballerTest;

TEST_F(MovementTest, TheSpeedJumpsToItsRangesMinimumAndEasesTowardsTheStatsTargetInsideIt) {
    MPSoccerPlayerMovement& movement = *Player().Movement();
    SetStick({1, 0}, 1);
    Step();
    EXPECT_FLOAT_EQ(movement.Speed(), stats->OffBallMinSpeed);  // from rest straight to the minimum
    const float target = stats->OffBallMinSpeed + 0.5f * (stats->OffBallMaxSpeed - stats->OffBallMinSpeed);
    float previous = movement.Speed();
    for (int i = 0; i < 120; ++i) {
        Step();
        EXPECT_GE(movement.Speed(), previous - 1e-5f);
        EXPECT_LE(movement.Speed(), target + 1e-4f);
        previous = movement.Speed();
    }
    EXPECT_NEAR(movement.Speed(), target, 0.05f);
    EXPECT_GT(Player().Position().x, 5.0f);

    SetStick({1, 0}, 0.5f);  // easing the stick caps the speed at once
    Step();
    EXPECT_LE(movement.Speed(), stats->OffBallMaxSpeed * 0.5f + 1e-5f);
    SetStick({0, 0}, 0);  // an idle stick: the range is [0, 0]
    Step();
    EXPECT_EQ(movement.Speed(), 0.0f);
    EXPECT_EQ(movement.Direction(), glm::vec3(0));
}

TEST_F(MovementTest, AFootballerPushedAgainstTheBoundarySlidesAlongIt) {
    MPSoccerPlayerMovement& movement = *Player().Movement();
    SetStick(glm::normalize(glm::vec2(1, 1)), 1);
    Step(240);
    const glm::vec3 at = Player().Position();
    EXPECT_LE(at.x, bounds.halfLength + 1e-4f);
    EXPECT_NEAR(at.z, bounds.halfWidth, 1e-4f);
    if (at.x < bounds.halfLength - 0.5f) {
        EXPECT_NEAR(movement.Direction().z, 0.0f, 1e-4f);  // the blocked part of the velocity is gone
        EXPECT_LT(movement.Speed(), stats->OffBallMinSpeed);
    }
    Step(240);
    EXPECT_NEAR(Player().Position().x, bounds.halfLength, 1e-4f);  // held in the corner
    EXPECT_EQ(movement.Speed(), 0.0f);
}

TEST_F(MovementTest, OutsideOpenPlayNobodyMovesOrTurns) {
    field.openPlay = false;
    SetStick({0, -1}, 1);
    const glm::quat facing = Player().GetTransform().Rotation();
    Step(30);
    EXPECT_EQ(Player().Position(), glm::vec3(0));
    EXPECT_EQ(Player().Movement()->Speed(), 0.0f);
    EXPECT_EQ(Player().GetTransform().Rotation(), facing);
}

TEST_F(MovementTest, AStunKnocksTheFootballerBackAfterItsDelayAndSlowsFromItsEntry) {
    stats->StunDeceleration = 4;
    SetStick({0, 0}, 0);
    StunnedActionStateData stun(nullptr, Stun(2, {0, 0, 2}, 3, 0.25f));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    Step(10);  // inside the delay: the idle stick holds it still
    EXPECT_EQ(Player().Position(), glm::vec3(0));
    Step(10);
    const float entered = State<MPActionState_Stunned>(ActionStateKey::Stunned).ActionStartedTimestamp();
    const float expected = 3 - (Time() - entered) * 4;  // slowing since the entry, not the delay's end
    EXPECT_NEAR(Player().Movement()->Speed(), expected, 1e-3f);
    EXPECT_GT(Player().Position().z, 0.0f);
    EXPECT_NEAR(Player().Movement()->Direction().z, 1.0f, 1e-5f);
    Step(60);  // decayed to nothing: it stands until the stun ends
    EXPECT_EQ(Player().Movement()->Speed(), 0.0f);
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Stunned);
}

TEST_F(MovementTest, TurningIsLimitedTo720DegreesASecond) {
    SetStick({0, -1}, 1);  // straight behind it
    Step();
    const float dt = runner->DeltaTime();
    const glm::vec3 forward = Player().Forward();
    const float turned = glm::degrees(std::acos(std::clamp(forward.z, -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 720 * dt, 0.5f);
    Step(static_cast<int>(0.25f / dt) + 1);
    EXPECT_NEAR(Player().Forward().z, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace orvo::footballertest
