#include <cmath>

#include <gtest/gtest.h>

#include "match/ball/fake_soccer_players.h"
#include "match/ball/rules/gameplay_utils_passing.h"

namespace orvo {
namespace {

using balltest::FakeSoccerPlayer;
using balltest::FakeSoccerTeam;

struct PassingFixture : ::testing::Test {
    FieldBoundaries field;  // 40 x 24 arena, goal mouth |z| < 2.5
    bool kickOff = false;
    GameplayUtilsPassing passing{field, [] { return nullptr; }, [this] { return kickOff; }};
    FakeSoccerTeam home;
    FakeSoccerPlayer passer, a, b;

    void SetUp() override {
        home.Add(passer);
        home.Add(a);
        home.Add(b);
        passer.hasBall = true;
        passer.position = {0, 0, 0};
        passer.globalStats.GroundPassSpeedMin = passer.globalStats.GroundPassSpeedMax = 10;
    }
};

TEST_F(PassingFixture, InterceptionTimes) {
    struct Case {
        const char* name;
        glm::vec3 target, velocity;
        float speed;
        float expected;  // NaN: none
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"standing still is met after d/s", {10, 0, 0}, {0, 0, 0}, 5, 2},
        {"a receiver as fast as the ball is never met", {10, 0, 0}, {0, 0, 5}, 5, nan},
        {"running across", {10, 0, 0}, {0, 0, 3}, 5, 2.5f},
        {"height plays no part", {10, 7, 0}, {0, 9, 0}, 5, 2},
    };
    for (const Case& c : cases) {
        float t = passing.CalculateTargetInterceptionTime({0, 0, 0}, c.speed, c.target, c.velocity);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(t)) << c.name;
            continue;
        }
        EXPECT_NEAR(t, c.expected, 1e-4f) << c.name;
        // The ball, flying straight at its speed, is where the receiver is at that time.
        glm::vec3 meet = c.target + c.velocity * t;
        EXPECT_NEAR(glm::length(glm::vec2(meet.x, meet.z)), c.speed * t, 1e-3f) << c.name;
    }
}

TEST_F(PassingFixture, TargetChoice) {
    a.position = {10, 0, 10};  // 45 degrees off +x
    b.position = {-10, 0, 0};
    passer.forward = {-1, 0, 0};
    std::optional<float> xw, zw;
    struct Case {
        const char* name;
        glm::vec2 input;
        bool kickOff;
        const FakeSoccerPlayer* expected;
    };
    const Case cases[] = {
        {"no stick: the one the passer faces, any angle", {0, 0}, false, &b},
        {"exactly at the angle limit is accepted", {1, 0}, false, &a},
        {"a degree beyond the limit gives none", {std::cos(-0.01745f), std::sin(-0.01745f)}, false, nullptr},
        {"at kick-off the limit is lifted", {0, -1}, true, &b},
    };
    for (const Case& c : cases) {
        kickOff = c.kickOff;
        EXPECT_EQ(passing.CalculatePassingTarget(passer, c.input, PassType::Normal, xw, zw), c.expected)
            << c.name;
        EXPECT_FALSE(xw || zw) << c.name;
    }
    kickOff = false;
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {1, 0}, PassType::Lob, xw, zw), nullptr);
    // Charged: the team-mate nearest the point ahead, within the angle.
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {-1, 0}, PassType::Charged, xw, zw), &b);
    b.state = ActionStateKey::Stunned;
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {-1, 0}, PassType::Charged, xw, zw), nullptr);
}

TEST_F(PassingFixture, WallPassesNeedALaunchSpeedBelowTheCap) {
    // A receiver close to the far side wall, behind the passer's stick direction for a direct pass.
    passer.position = {0, 0, 8};
    a.position = {8, 0, 8};
    b.position = {-15, 0, -10};
    std::optional<float> xw, zw;
    // The designers' cap (1 m/s) is below every ground pass speed: no wall route is ever taken.
    passer.globalStats.MaximumWallPassSpeed = 1;
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {0.6f, 0.8f}, PassType::Normal, xw, zw), nullptr);
    passer.globalStats.MaximumWallPassSpeed = 100;
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {0.6f, 0.8f}, PassType::Normal, xw, zw), &a);
    ASSERT_TRUE(zw);
    EXPECT_FALSE(xw);
    EXPECT_FLOAT_EQ(*zw, field.MaxZ() - field.m_BallBufferZ);
    // Without the ball the passer never gets a wall target.
    passer.hasBall = false;
    EXPECT_EQ(passing.CalculatePassingTarget(passer, {0.6f, 0.8f}, PassType::Normal, xw, zw), nullptr);
    EXPECT_FALSE(xw || zw);
}

TEST_F(PassingFixture, BouncePassArrivesOnTimeUnderFriction) {
    a.position = {10, 0, 4};
    std::optional<float> zWall = field.MaxZ() - field.m_BallBufferZ;
    float time;
    glm::vec3 destination, velocity, bounce;
    ASSERT_TRUE(passing.TryCalcaulateBouncePass({0, 0.11f, 0}, 12, a, std::nullopt, zWall, time, destination,
                                                velocity, bounce));
    EXPECT_NEAR(bounce.z, *zWall, 1e-4f);
    EXPECT_NEAR(velocity.y, 0, 1e-6f);
    // Roll it: friction 3 m/s², half the speed kept at the wall; it reaches the wall and the receiver.
    const float f = 3, m = 0.5f;
    float F = glm::length(velocity);
    float pre = glm::distance(glm::vec2(0, 0), glm::vec2(bounce.x, bounce.z));
    float post = glm::distance(glm::vec2(bounce.x, bounce.z), glm::vec2(a.position.x, a.position.z));
    float before = std::sqrt(F * F - 2 * f * pre);
    float after = before * m;
    float arrival = std::sqrt(after * after - 2 * f * post);
    float t = (F - before) / f + (after - arrival) / f;
    EXPECT_NEAR(t, time, 1e-3f);
    // Bouncing off the end wall between the goal posts is refused.
    a.position = {15, 0, 0};
    std::optional<float> xWall = field.MaxX() - field.m_BallBufferX;
    EXPECT_FALSE(passing.TryCalcaulateBouncePass({10, 0.11f, 0}, 12, a, xWall, std::nullopt, time,
                                                 destination, velocity, bounce));
    // No wall at all is refused too.
    EXPECT_FALSE(passing.TryCalcaulateBouncePass({0, 0.11f, 0}, 12, a, std::nullopt, std::nullopt, time,
                                                 destination, velocity, bounce));
}

TEST_F(PassingFixture, BouncePassRolledForwardReachesTheReceiverAtTheAimedSpeed) {
    float pre, post;
    glm::vec3 at = passing.CalculateBouncePosition({0, 0, 0}, {0, 0, 10}, std::nullopt, 5.0f, pre, post);
    EXPECT_FLOAT_EQ(pre, 5);
    EXPECT_FLOAT_EQ(post, 5);
    EXPECT_FLOAT_EQ(at.z, 5);
    // A receiver standing still off the side wall. The solver aims to reach him at the pass speed less half of
    // what friction takes over the interception time (the straight line to his mirror image, at 12 m/s).
    a.position = {6, 0, 3};
    std::optional<float> zWall = field.MaxZ() - field.m_BallBufferZ;
    const glm::vec3 origin{0, 0.11f, 0};
    float time;
    glm::vec3 destination, velocity, bounce;
    ASSERT_TRUE(passing.TryCalcaulateBouncePass(origin, 12, a, std::nullopt, zWall, time, destination, velocity,
                                                bounce));
    const float f = 3, m = 0.5f;  // friction in m/s², and the share of speed kept at the wall, with no ball set
    const glm::vec2 mirror{a.position.x, 2 * *zWall - a.position.z};
    const float interception = glm::distance(glm::vec2(origin.x, origin.z), mirror) / 12;
    const float aimed = 12 - f * interception / 2;
    // Rolled forward from the solver's velocity: to the wall, half the speed kept, on to the receiver.
    const float toWall = glm::distance(glm::vec2(origin.x, origin.z), glm::vec2(bounce.x, bounce.z));
    const float toReceiver = glm::distance(glm::vec2(bounce.x, bounce.z), glm::vec2(a.position.x, a.position.z));
    const float F = glm::length(velocity);
    const float afterWall = std::sqrt(F * F - 2 * f * toWall) * m;
    const float arrival = std::sqrt(afterWall * afterWall - 2 * f * toReceiver);
    EXPECT_NEAR(arrival, aimed, 0.05f);
    EXPECT_GT(F, aimed / m) << "the wall halves the speed: the ball must leave faster than twice the arrival";
}

TEST_F(PassingFixture, LobLandings) {
    std::vector<glm::vec3> bounces{{1, 1, 1}};
    glm::vec3 destination;
    float time;
    // Inside the arena: the landing point, no bounce.
    glm::vec3 k = glm::normalize(glm::vec3(1, 1, 0));
    ASSERT_TRUE(passing.TryCalculateLobWallPassPosition(passer, k, 8, 0.11f, destination, time, bounces));
    EXPECT_TRUE(bounces.empty());
    EXPECT_NEAR(destination.x, k.x * 8 * time, 1e-3f);
    EXPECT_GT(time, 0);
    // Towards the side wall: one bounce on the wall, landing back inside.
    passer.position = {0, 0, 6};
    k = glm::normalize(glm::vec3(0, 1, 1));
    ASSERT_TRUE(passing.TryCalculateLobWallPassPosition(passer, k, 14, 0.11f, destination, time, bounces));
    ASSERT_EQ(bounces.size(), 1u);
    EXPECT_GT(bounces[0].z, field.MaxZ() - field.m_BallBufferZ - 1e-3f);
    EXPECT_LT(destination.z, bounces[0].z);
    // Straight at the goal mouth: refused.
    passer.position = {10, 0, 0};
    k = glm::normalize(glm::vec3(1, 0.3f, 0));
    EXPECT_FALSE(passing.TryCalculateLobWallPassPosition(passer, k, 14, 0.11f, destination, time, bounces));
}

}  // namespace
}  // namespace orvo
