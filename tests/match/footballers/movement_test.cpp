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

// A scripted run through every branch of the host's movement (steered and computer sticks, a light stick
// that does not turn, the boundary, a stun, a stop outside open play), checked against the path the plain
// per-tick computation traced: a cached or skipped step must leave every position and facing as it was.
TEST_F(MovementTest, AScriptedRunTracesTheSamePath) {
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
    struct Mark {
        glm::vec3 position, forward;
    };
    std::vector<Mark> trace;
    bool stunned = false;
    for (const Leg& leg : legs) {
        SetStick(leg.stick, leg.magnitude);
        if (!leg.selected)
            cache->input.Flags = 0;
        for (int i = 0; i < leg.ticks; ++i) {
            field.openPlay = trace.size() != 9;  // a stop for one mark
            if (trace.size() == 16 && !stunned) {
                stunned = true;
                StunnedActionStateData stun(nullptr, Stun(0.5f, {1, 0, 0}, 4, 0.1f));
                Player().SetState(ActionStateKey::Stunned, &stun);
            }
            Step();
            if (i % 15 == 14)
                trace.push_back({Player().Position(), Player().Forward()});
        }
    }
    const std::vector<Mark> expected = {
        {{1.066612f, 0.000000f, 0.000000f}, {1.000000f, 0.000000f, -0.000000f}},
        {{2.211165f, 0.000000f, 0.000000f}, {1.000000f, 0.000000f, -0.000000f}},
        {{3.698946f, 0.000000f, 0.943877f}, {0.600000f, 0.000000f, 0.800000f}},
        {{4.409814f, 0.000000f, 1.891702f}, {0.600000f, 0.000000f, 0.800000f}},
        {{5.121734f, 0.000000f, 2.840930f}, {0.600000f, 0.000000f, 0.800000f}},
        {{5.293720f, 0.000000f, 3.157472f}, {-1.000000f, 0.000000f, -0.000000f}},
        {{5.272956f, 0.000000f, 4.224085f}, {0.000000f, 0.000000f, 1.000000f}},
        {{5.272956f, 0.000000f, 5.000000f}, {0.000000f, 0.000000f, 1.000000f}},
        {{5.272956f, 0.000000f, 5.000000f}, {0.000000f, 0.000000f, 1.000000f}},
        {{5.272956f, 0.000000f, 5.000000f}, {0.000000f, 0.000000f, 1.000000f}},
        {{4.675653f, 0.000000f, 4.552023f}, {-0.800000f, 0.000000f, -0.600000f}},
        {{4.034703f, 0.000000f, 4.071311f}, {-0.800000f, 0.000000f, -0.600000f}},
        {{3.378247f, 0.000000f, 3.578969f}, {-0.800000f, 0.000000f, -0.600000f}},
        {{3.378247f, 0.000000f, 3.578969f}, {-0.800000f, 0.000000f, -0.600000f}},
        {{3.684736f, 0.000000f, 2.557340f}, {0.287348f, 0.000000f, -0.957826f}},
        {{4.013621f, 0.000000f, 1.461057f}, {0.287348f, 0.000000f, -0.957826f}},
        {{4.675379f, 0.000000f, 1.088530f}, {1.000000f, 0.000000f, -0.000000f}},
        {{5.292045f, 0.000000f, 1.088530f}, {1.000000f, 0.000000f, -0.000000f}},
        {{5.468712f, 0.000000f, 1.088530f}, {1.000000f, 0.000000f, -0.000000f}},
        {{5.468712f, 0.000000f, 1.088530f}, {1.000000f, 0.000000f, -0.000000f}},
    };
    ASSERT_EQ(trace.size(), expected.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(trace[i].position[c], expected[i].position[c], 1e-4f);
            EXPECT_NEAR(trace[i].forward[c], expected[i].forward[c], 1e-4f);
        }
    }
}

}  // namespace
}  // namespace orvo::footballertest
