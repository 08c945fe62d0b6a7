#include "match/footballers/footballer_fixture.h"

#include <vector>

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

namespace orvo::footballertest {
namespace {

// A scripted run through every branch of the host's movement (steered and computer sticks, a light stick,
// the boundary, a stun, a stop outside open play), held tick by tick to what the tuning
// allows: the step is the one the movement reports (speed along its direction, then held inside the
// boundary), the speed stays inside its range, a turn stays within 720° a second, nothing moves or turns
// outside open play. A cached or skipped step breaks one of these.
TEST_F(MovementTest, AScriptedRunKeepsEveryTickWithinTheTuning) {
    struct Leg {
        glm::vec2 stick;
        float magnitude;
        bool selected;
        int ticks;
    };
    const Leg legs[] = {
        {{1, 0}, 1, true, 40},     {{0.6f, 0.8f}, 1, false, 50},      {{-1, 0}, 0.05f, true, 20},
        {{0, 1}, 1, true, 45},     {{-0.8f, -0.6f}, 0.7f, false, 60}, {{0, 0}, 0, false, 15},
        {{0.3f, -1}, 1, true, 45}, {{-1, 0.2f}, 1, false, 45},
    };
    const float stunSpeed = 4;
    const float dt = runner->DeltaTime();
    const float maxTurn = glm::radians(720.0f) * dt + 1e-3f;
    MPSoccerPlayerMovement& movement = *Player().Movement();
    int tick = 0, stops = 0, stunnedTicks = 0;
    float travelled = 0;
    for (const Leg& leg : legs) {
        SetStick(leg.stick, leg.magnitude);
        if (!leg.selected)
            cache->input.Flags = 0;
        for (int i = 0; i < leg.ticks; ++i, ++tick) {
            SCOPED_TRACE(tick);
            field.openPlay = tick < 135 || tick >= 150;  // a stop of half a second
            if (tick == 240) {
                StunnedActionStateData stun(nullptr, Stun(0.5f, {1, 0, 0}, stunSpeed, 0.1f));
                Player().SetState(ActionStateKey::Stunned, &stun);
            }
            const glm::vec3 before = Player().Position();
            const glm::vec3 facing = Player().Forward();
            Step();
            const glm::vec3 after = Player().Position();
            const bool stunned = Player().GetCurrentActionStateKey() == ActionStateKey::Stunned;
            EXPECT_TRUE(bounds.IsWithinPlayerBoundaries(after));
            EXPECT_EQ(after, bounds.GetPositionWithinPlayerBoundaries(
                                 before + movement.Direction() * movement.Speed() * dt));
            // A stun's knock-back sets its own speed; inside its delay the stick still drives.
            const float cap = stats->OffBallMaxSpeed * leg.magnitude;
            EXPECT_LE(movement.Speed(), (stunned ? std::max(stunSpeed, cap) : cap) + 1e-4f);
            const float turned = std::acos(std::clamp(glm::dot(facing, Player().Forward()), -1.0f, 1.0f));
            if (!stunned)
                EXPECT_LE(turned, maxTurn);
            if (!field.openPlay) {
                ++stops;
                EXPECT_EQ(after, before);
                EXPECT_EQ(turned, 0.0f);
            }
            stunnedTicks += stunned ? 1 : 0;
            travelled += glm::distance(before, after);
        }
    }
    // The run went through each branch it is meant to.
    EXPECT_EQ(stops, 15);
    EXPECT_GT(stunnedTicks, 0);
    EXPECT_GT(travelled, 10.0f);
}

}  // namespace
}  // namespace orvo::footballertest
