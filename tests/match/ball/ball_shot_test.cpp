/*
 * Drives BallShot on a BallFlight and checks flight time, end point, facing, curl, the early end
 * of a saved shot and the crossing of an x line. StartShot acts on the flight it was built with,
 * so results are read from both objects. Time is passed in by the tests: nothing moves the ball
 * until Step is called with a new time. The boundary solver is static and is checked apart from
 * the fixture.
 */
#include <gtest/gtest.h>

#include "match/ball/flight/ball_shot.h"

namespace orvo {
namespace {

constexpr float Tick = 1.0f / 60.0f;

// Declaration order matters: the flight is built from the field and the shot from the flight, so
// each must be declared after the one it uses.
struct ShotFixture : ::testing::Test {
    FieldBoundaries field;
    BallFlight ball{field};
    BallShot shot{ball};
    float now = 2;
    ShotPhysicsData physics{20, 4, 3, 1};
};

TEST_F(ShotFixture, AShotReachesItsTargetAtDistanceOverSpeed) {
    ball.SetPosition({0, 0.11f, 0});
    glm::vec3 target{16, 1.2f, 2};
    shot.StartShot(target, {1, 0, 0}, physics, false, now);
    // The distance is sqrt(16² + 1.09² + 2²), about 16.16. At a speed of 20 that gives about 0.81
    // s, which is 48 whole ticks and roughly half of another.
    float T = glm::distance(glm::vec3(0, 0.11f, 0), target) / physics.Speed;
    EXPECT_NEAR(ball.TotalKickTime(), T, 1e-5f);
    EXPECT_EQ(ball.State(), BallState::Shot);
    EXPECT_FLOAT_EQ(ball.CollectionRadius(), 0.6f);
    float end = now + T;
    // Only whole ticks that fit before the end are run. The small slack admits a last tick that
    // rounding would put just past the end.
    while (now + Tick <= end + 1e-6f) {
        now += Tick;
        ball.Step(Tick, now);
    }
    ball.Step(end - now, end);  // the remainder of the flight
    EXPECT_NEAR(glm::distance(ball.Position(), target), 0, 0.05f);
}

TEST_F(ShotFixture, TheBallLeavesFacingItsTargetAndKeepsItsRotationForATargetOnTheBall) {
    ball.SetPosition({0, 0.11f, 0});
    const glm::vec3 target{0, 0.11f, 10};  // along +z, level with the ball
    shot.StartShot(target, {1, 0, 0}, physics, false, now);
    EXPECT_NEAR(glm::distance(ball.Rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0, 1e-5f);
    const glm::quat turned = glm::angleAxis(0.7f, glm::vec3(1, 0, 0));
    ball.SetRotation(turned);
    // With the ball already on its target the direction has no length, so no facing can be derived
    // from it. The rotation set above must survive exactly.
    ball.SetPosition(target);
    shot.StartShot(target, {1, 0, 0}, physics, false, now);
    EXPECT_EQ(ball.Rotation(), turned);
}

TEST_F(ShotFixture, CurlTurnsAwayFromTheShootersForward) {
    const glm::vec3 dirs[] = {{1, 0, 0}, {1, 0.3f, 0.5f}, {-1, 0, -1}, {0, 0.2f, 1}};
    const glm::vec3 forwards[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 1}, {-1, 0, 0.2f}};
    for (glm::vec3 d : dirs)
        for (glm::vec3 f : forwards) {
            glm::vec3 c = BallShot::CalculateCurveDirection(d, f);
            // A level vector at right angles to the shot has just two possible directions, and the
            // shooter's forward picks between them. For a shot along +x and a forward of +z, the
            // curl points along -z. Where forward and shot lie on one line the product is zero
            // either way, hence the tolerance.
            EXPECT_LE(glm::dot(f, c), 1e-6f);
            EXPECT_NEAR(glm::dot(c, glm::normalize(d)), 0, 1e-5f);
            EXPECT_EQ(c.y, 0);
        }
}

TEST_F(ShotFixture, SaveMarkingDecidesWhenTheShotEnds) {
    struct Case {
        SaveOutcome outcome;
        bool saving;
        bool endsAtDive;
    };
    const Case cases[] = {{SaveOutcome::Catch, true, true},
                          {SaveOutcome::Parry, true, true},
                          {SaveOutcome::Concede, false, false},
                          {SaveOutcome::Miss, false, false}};
    for (const Case& c : cases) {
        ball.SetPosition({0, 0.11f, 0});
        shot.StartShot({16, 1, 0}, {1, 0, 0}, physics, false, now);
        // Read before marking, because a save overwrites it. The flight of about 16.02 at a speed
        // of 20 would end near 2.80, while a catch or parry marked at 2 with 0.3 s ends it at 2.3.
        float flight = shot.ShotCompleteTime();
        EXPECT_EQ(shot.MarkShotForSave(c.outcome, 0.3f, now), c.saving);
        EXPECT_FLOAT_EQ(shot.ShotCompleteTime(), c.endsAtDive ? now + 0.3f : flight);
    }
    // Outside a shot the marking changes nothing.
    ball.ReceivePhysicsKick({1, 0, 0}, now);
    shot.ClearSavingGoalkeeper();
    EXPECT_FALSE(shot.MarkShotForSave(SaveOutcome::Catch, 0.1f, now));
}

TEST_F(ShotFixture, CrossingPoints) {
    ball.SetPosition({0, 0.11f, 0});
    glm::vec3 target{16, 1, 1};
    shot.StartShot(target, {1, 0, 0}, physics, false, now);
    float t;
    glm::vec3 at = shot.GetShotDestinationAtX(8, now + 0.1f, t);
    EXPECT_NEAR(at.x, 8, 1e-3f);
    EXPECT_GT(t, 0);
    // Behind the start: the target and the whole flight time.
    at = shot.GetShotDestinationAtX(-3, now, t);
    EXPECT_EQ(at, target);
    EXPECT_FLOAT_EQ(t, ball.TotalKickTime());
    // A shot all but straight along x: its curl leaves a crumb of acceleration along x, and the crossing
    // is still where the ball passes, not the target (the goalkeeper's dive is measured from it).
    const glm::vec3 straight{16, 1, 1e-4f};
    shot.StartShot(straight, {1, 0, 0}, ShotPhysicsData{20, 4, 3, 0}, false, now);  // curl, no friction
    at = shot.GetShotDestinationAtX(8, now, t);
    EXPECT_NEAR(at.x, 8, 1e-3f);
    EXPECT_GT(t, 0);
    // The fallback reports the whole flight time, so a strictly smaller time shows that a real
    // crossing was found.
    EXPECT_LT(t, ball.TotalKickTime());
}

// Distance over speed would divide by zero here. The flight is expected to last 2 s instead, with
// a finite velocity.
TEST_F(ShotFixture, ShotKindWithoutSpeedStillEnds) {
    ball.SetPosition({0, 0.11f, 0});
    shot.StartShot({10, 1, 0}, {1, 0, 0}, ShotPhysicsData{0, 4, 0, 0}, false, now);
    EXPECT_TRUE(std::isfinite(ball.Velocity().x));
    EXPECT_FLOAT_EQ(ball.TotalKickTime(), 2);
}

TEST(BallShotBoundary, TimeTilAnEdge) {
    struct Case {
        float edge, x0, v, a;
        bool ok;
        float t;
    };
    // Each case solves edge = x0 + v·t + a·t²/2 for a time ahead. In the braking case, speed 2
    // against -1 covers only 2²/2 = 2 before stopping, well short of 10. With a tiny acceleration,
    // dividing by it would magnify rounding errors, so the result must stay at 10/5 = 2.
    const Case cases[] = {
        {10, 0, 5, 0, true, 2},    // constant speed
        {-10, 0, 5, 0, false, 0},  // moving away
        {10, 0, 0, 5, true, 2},    // from rest, 5 m/s²: 10 = 2.5 t²
        {10, 0, 2, -1, false, 0},  // stops before the edge
        {10, 0, 5, 1e-7f, true, 2},  // a crumb of acceleration: still the constant-speed time
        {10, 0, 5, -1e-7f, true, 2},
    };
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_EQ(BallShot::TryCalculateTimeTilBoundary(c.edge, c.x0, c.v, c.a, t), c.ok)
            << c.edge << " " << c.a;
        // The time is compared only on success; a failed solve promises nothing about it here.
        if (c.ok)
            EXPECT_NEAR(t, c.t, 1e-4f);
    }
}

}  // namespace
}  // namespace orvo
