/*
 * Runs the ball's flight on its own, tick by tick, without a network or a match. The fixture holds
 * the pitch, the ball, the passing rules and a clock in seconds; a test places the ball, starts a
 * kick at the current time and then advances the clock, which hands each tick to the ball. Arrival
 * is reported through a callback that says whether the receiver takes the ball. Kicks and steps
 * must share that one clock, since flight times are measured from the kick.
 */
#include <gtest/gtest.h>

#include "match/ball/fake_soccer_players.h"
#include "match/ball/flight/ball_flight.h"
#include "match/ball/rules/gameplay_utils_passing.h"

namespace orvo {
namespace {

using balltest::FakeSoccerPlayer;

constexpr float Tick = 1.0f / 60.0f;

struct FlightFixture : ::testing::Test {
    FieldBoundaries field;  // x ±20, z ±12
    BallFlight ball{field};
    // The passing rules ask for the current ball through this callback. It returns null here, so
    // the tests using it work from the positions and speeds they pass in.
    GameplayUtilsPassing passing{field, [] { return nullptr; }};
    float now = 1;

    // The given height is ignored: the ball is put down with its centre one radius above the
    // ground, resting on it.
    void Place(glm::vec3 p) { ball.SetPosition({p.x, ball.Settings().Radius, p.z}); }
    /// Runs ticks until `until` (simulation seconds), counting wall bounces.
    int RunUntil(float until, std::function<bool()> receiverTakes = {}) {
        int bounces = 0;
        // The small slack absorbs rounding in the summed ticks, which could otherwise drop the
        // last tick before the limit. The clock is left at the last tick run, so calls can follow
        // one another.
        while (now + Tick <= until + 1e-6f) {
            now += Tick;
            if (ball.Step(Tick, now, receiverTakes).WallBounce)
                ++bounces;
        }
        return bounces;
    }
};

// A kick stamped with the current time must not move the ball until the clock has passed that
// time. Stepping twice, first without and then with an advanced clock, shows both sides of the
// rule.
TEST_F(FlightFixture, AKickIsNotIntegratedInItsOwnTick) {
    Place({0, 0, 0});
    ball.ReceivePhysicsKick({5, 0, 0}, now);
    EXPECT_FALSE(ball.Step(Tick, now).Integrated);
    EXPECT_EQ(ball.Position().x, 0);
    now += Tick;
    EXPECT_TRUE(ball.Step(Tick, now).Integrated);
    EXPECT_GT(ball.Position().x, 0);
}

TEST_F(FlightFixture, LooseBallRollsToAStopUnderFriction) {
    Place({0, 0, 0});
    ball.ReceivePhysicsKick({6, 0, 0}, now);
    RunUntil(now + 1.0f);
    // 3 m/s² of friction: 6 m/s becomes 3 m/s after one second.
    EXPECT_NEAR(ball.Velocity().x, 3, 0.06f);
    // At 3 m/s² the ball needs two seconds to stop, and this runs to four. A friction that went on
    // pushing after the stop would carry the ball back from 6 and fail the check.
    RunUntil(now + 3.0f);
    EXPECT_NEAR(ball.Position().x, 6, 0.1f);  // v²/(2f) = 36/6
}

// The pass is aimed at where the runner will be, not where he is. The flight time must equal the
// one the passing rules compute, and the ball must be at receiver + run * t when it offers itself.
TEST_F(FlightFixture, GroundPassMeetsAMovingReceiverAtTheComputedTime) {
    Place({0, 0, 0});
    glm::vec3 receiver{10, 0, -4}, run{0, 0, 2.5f};
    ASSERT_TRUE(ball.StartGroundPass(passing, receiver, run, 12, now));
    float arrival = now + ball.TotalKickTime();
    float t = passing.CalculateTargetInterceptionTime({0, 0, 0}, 12, receiver, run);
    EXPECT_NEAR(ball.TotalKickTime(), t, 1e-4f);
    bool taken = false;
    glm::vec3 at{0};
    RunUntil(arrival + 2 * Tick, [&] {
        taken = true;
        at = ball.Position();
        // The callback stands in for the receiver: it takes possession by changing the state
        // itself and returns true to say that it did.
        ball.SetState(BallState::Possessed);
        return true;
    });
    ASSERT_TRUE(taken);
    glm::vec3 there = receiver + run * t;
    EXPECT_NEAR(at.x, there.x, 0.35f);
    EXPECT_NEAR(at.z, there.z, 0.35f);
}

// The callback returns false, so the arrival leaves a loose ball. In the wall pass below the
// callback returns true without touching the state, and there the ball stays a Pass.
TEST_F(FlightFixture, PassWhoseReceiverRefusesBecomesIdle) {
    Place({0, 0, 0});
    ASSERT_TRUE(ball.StartGroundPass(passing, {6, 0, 0}, {0, 0, 0}, 10, now));
    RunUntil(now + ball.TotalKickTime() + 2 * Tick, [] { return false; });
    EXPECT_EQ(ball.State(), BallState::Idle);
}

TEST_F(FlightFixture, WallPassBouncesOnceAndStaysAPass) {
    Place({0, 0, 6});
    FakeSoccerPlayer receiver;
    receiver.position = {8, 0, 6};
    // Passer and receiver both stand at z = 6, so a straight pass would never meet the wall. The
    // wall's plane is moved in by the ball's buffer, and the empty x wall says that the side wall
    // is the one to use.
    std::optional<float> zWall = field.MaxZ() - field.m_BallBufferZ;
    ASSERT_TRUE(ball.StartWallBounce(passing, receiver, 12, std::nullopt, zWall, 8, now));
    float arrival = now + ball.TotalKickTime();
    glm::vec3 at{0};
    int bounces = RunUntil(arrival + 2 * Tick, [&] {
        at = ball.Position();
        return true;
    });
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(ball.State(), BallState::Pass);
    EXPECT_NEAR(at.x, receiver.position.x, 0.5f);
    EXPECT_NEAR(at.z, receiver.position.z, 0.5f);
}

TEST_F(FlightFixture, LobOffTheSideWallLandsWhereTheRulesSaid) {
    FakeSoccerPlayer passer;
    passer.position = {0, 0, 6};
    Place(passer.position);
    // Mostly upwards and towards +z, with a little x, so that the lob leaves z = 6 for the side
    // wall and meets just that one. The destination read below was computed at the kick, before
    // any tick ran; the flight then has to agree with it.
    glm::vec3 k = glm::normalize(glm::vec3(0.3f, 1, 1));
    ASSERT_TRUE(ball.StartLobPass(passing, passer, k, 14, now));
    ASSERT_EQ(ball.LobBounces().size(), 1u);
    glm::vec3 landing = ball.PassDestination();
    int bounces = RunUntil(now + ball.TotalKickTime());
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(ball.State(), BallState::Pass);
    EXPECT_NEAR(ball.Position().x, landing.x, 0.4f);
    EXPECT_NEAR(ball.Position().z, landing.z, 0.4f);
}

// At 20 m/s a tick covers 0.33, which takes the ball from 11.7 past the wall at 12. A normal shot
// reports the contact with a zero bounce direction and flies on; one marked as missed is turned
// back, slowed and made loose.
TEST_F(FlightFixture, ShotsFlyThroughWallsUnlessMissed) {
    Place({18, 0, 11.7f});
    ball.SetState(BallState::Shot);
    ball.SetAcceleration({0, 0, 0});
    ball.SetVelocity({0, 0, 20});
    now += Tick;
    BallStepResult r = ball.Step(Tick, now);
    EXPECT_TRUE(r.WallBounce);
    EXPECT_EQ(r.BounceDir, glm::vec3(0));
    EXPECT_EQ(ball.State(), BallState::Shot);
    EXPECT_GT(ball.Velocity().z, 0);
    // Position and velocity are set afresh, because the first half left the ball beyond the wall
    // and still moving outwards.
    Place({0, 0, 11.7f});
    ball.SetShotIsMiss(true);
    ball.SetVelocity({0, 0, 20});
    now += Tick;
    r = ball.Step(Tick, now);
    EXPECT_TRUE(r.WallBounce);
    EXPECT_EQ(ball.State(), BallState::Idle);
    EXPECT_LT(ball.Velocity().z, 0);
    EXPECT_LE(glm::length(ball.Velocity()), 6.0001f);
}

TEST_F(FlightFixture, ABallOutsideThePitchReturnsToItsSpawnWithinASecond) {
    ball.SetRespawnPosition({0, 0.11f, 0});
    ball.SetPosition({5, 0.11f, 14});  // beyond the side wall, outside the goal mouths
    ball.SetState(BallState::Pass);
    float start = now;
    bool reset = false;
    // The loop gives up after 1.5 seconds, so a reset that never comes fails the assertion instead
    // of hanging. The two extra ticks allowed below cover the rounding of a one-second interval to
    // whole ticks.
    while (!reset && now - start < 1.5f) {
        now += Tick;
        reset = ball.BoundaryCheck(Tick, false, false);
    }
    ASSERT_TRUE(reset);
    EXPECT_LE(now - start, 1.0f + 2 * Tick);
    EXPECT_EQ(ball.Position(), glm::vec3(0, 0.11f, 0));
    EXPECT_EQ(ball.State(), BallState::Idle);
    // The previous state is cleared as well, so nothing can later take the reset ball for one that
    // has just come out of a pass.
    EXPECT_EQ(ball.PreviousState(), BallState::Idle);
    EXPECT_EQ(ball.Velocity(), glm::vec3(0));
    // Held, or in the net it went into, it stays.
    ball.SetPosition({5, 0.11f, 14});
    // 120 ticks are two seconds, twice the interval in which the ball was reset above. One skipped
    // check could not pass for a ball that is left alone.
    for (int i = 0; i < 120; ++i)
        EXPECT_FALSE(ball.BoundaryCheck(Tick, true, false));
    for (int i = 0; i < 120; ++i)
        EXPECT_FALSE(ball.BoundaryCheck(Tick, false, true));
}

// The ball is looked at after 1.5 of its 2 seconds and must already be at the point: it rolls to a
// stop there ahead of its pass time.
TEST_F(FlightFixture, ThroughBallStopsAtItsDestination) {
    Place({0, 0, 0});
    ball.StartThroughBall({5, 0, 3}, 2, now);
    RunUntil(now + 1.5f);
    EXPECT_NEAR(ball.Position().x, 5, 0.15f);
    EXPECT_NEAR(ball.Position().z, 3, 0.15f);
    // An unusable pass time does not divide by zero.
    ball.StartThroughBall({8, 0, 3}, 0, now);
    EXPECT_TRUE(std::isfinite(ball.Velocity().x));
}

// The radius is read from the state at the moment of asking, with no tick between. A shot is half
// as easy to reach as a pass.
TEST_F(FlightFixture, PickUpRadiusFollowsTheState) {
    ball.SetState(BallState::Shot);
    EXPECT_FLOAT_EQ(ball.CollectionRadius(), 0.6f);
    ball.SetState(BallState::Pass);
    EXPECT_FLOAT_EQ(ball.CollectionRadius(), 1.2f);
}

}  // namespace
}  // namespace orvo
