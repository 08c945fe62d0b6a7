// Where shots at a goal are aimed, and what the locator finds of the goals.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "fake_shooter.h"
#include "match/core/field/goal.h"
#include "match/core/field/playing_field.h"
#include "match/core/field/shooting_target.h"

namespace orvo {
namespace {

using matchtest::FakeShooter;

/// The away goal: line at x 20, mouth z -2.5..2.5, height 0..2.2, misses 1.5 over and 2 wide at most.
struct Goals {
    // CacheWorldBounds comes last because the world box is worked out from the transform and the
    // local bounds set above it. For the away goal, local x 0..1.5 at position 20 becomes
    // 20..21.5; for the home goal, -1.5..0 at -20 becomes -21.5..-20, so both boxes extend away
    // from the pitch. Only the away goal gets miss offsets, as it is the one the tests shoot at.
    Goals() {
        home = &homeObject->AddComponent<MPGoal>();
        away = &awayObject->AddComponent<MPGoal>();
        homeObject->GetTransform().SetPosition({-20, 0, 0});
        awayObject->GetTransform().SetPosition({20, 0, 0});
        home->_teamSide = TeamSide::Home;
        away->_teamSide = TeamSide::Away;
        home->_localBounds._localMinBounds = {-1.5f, 0, -2.5f};
        home->_localBounds._localMaxBounds = {0, 2.2f, 2.5f};
        away->_localBounds._localMinBounds = {0, 0, -2.5f};
        away->_localBounds._localMaxBounds = {1.5f, 2.2f, 2.5f};
        away->_offTargetY = 1.5f;
        away->_offTargetZ = 2;
        home->CacheWorldBounds();
        away->CacheWorldBounds();
    }
    // These own the scene objects, so the raw goal pointers below must not be used after this
    // struct is gone.
    std::shared_ptr<SceneObject> homeObject = SceneObject::MakeDetached("HomeGoal");
    std::shared_ptr<SceneObject> awayObject = SceneObject::MakeDetached("AwayGoal");
    MPGoal* home = nullptr;
    MPGoal* away = nullptr;
};

TEST(Goal, AimsByStickOrFacingAndMissesWhenOvercharged) {
    Goals goals;
    // The stick reading at which the aim reaches the edge of the mouth. The first stick component
    // sets height, negative being up, and the second sets z. The expected values fit a limit of
    // about 0.7071: a first component of 0.5 gives (0.7071 - 0.5) / 1.4142 * 2.2 = 0.322.
    const float s = MPGoal::InputDiff;
    const FakeShooter near({10, 0, 1}, {1, 0, 0});     // about 10 from the goal: about half the full miss
    const FakeShooter facingZ({10, 0, 1}, {0, 0, 1});  // along the line: projected far, clamped to a post
    const FakeShooter far({-20, 0, 0}, {1, 0, 0});     // at least as far as the goal is from the centre
    const FakeShooter patient({10, 0, 1}, {1, 0, 0}, 1);  // a full charge is still on target
    // Overcharged rows start from the edge of the mouth and add a share of the full offset, the
    // distance to the goal over 20, capped at 1. The near shooter is sqrt(101) = 10.05 away, a
    // share of 0.5025, so over is 2.2 + 1.5 * 0.5025 = 2.954 and wide is 2.5 + 2 * 0.5025 = 3.505.
    // The far one is 40 away and gets the whole offset: 2.2 + 1.5 = 3.7 and -2.5 - 2 = -4.5.
    struct Case {
        const char* name;
        const FakeShooter& shooter;
        glm::vec2 stick;
        float charge;
        glm::vec3 expected;
    } cases[] = {
        {"facing, no charge: lowest, on the line of facing", near, {0, 0}, 0, {20, 0, 1}},
        {"facing, full charge: highest", patient, {0, 0}, 1, {20, 2.2f, 1}},
        {"facing along z: clamped inside the post", facingZ, {0, 0}, 0.5f, {20, 1.1f, 2.5f}},
        {"stick top corner at the min-z post", near, {-s, -s}, 0.5f, {20, 2.2f, -2.5f}},
        {"stick bottom corner at the max-z post, clamped", near, {1, 1}, 0.5f, {20, 0, 2.5f}},
        {"charge at the awesome maximum stays on target", near, {-s, -s}, 0.8f, {20, 2.2f, -2.5f}},
        {"level aim overcharged goes wide of the max-z post", near, {0.5f, 0}, 0.9f, {20, 0.3221825f, 3.504988f}},
        {"high aim overcharged goes over only", near, {-0.5f, 0.2f}, 0.9f, {20, 2.953741f, 0.707107f}},
        {"high and wide aim goes over and wide", near, {-0.5f, 0.8f}, 0.9f, {20, 2.953741f, 3.504988f}},
        {"a far shooter misses by the full offsets", far, {-0.5f, -0.8f}, 0.9f, {20, 3.7f, -4.5f}},
    };
    for (const Case& c : cases) {
        glm::vec3 aim = goals.away->GetShotTarget(c.shooter, c.stick, c.charge);
        EXPECT_NEAR(aim.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(aim.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(aim.z, c.expected.z, 1e-4f) << c.name;
    }
}

TEST(Goal, BoundsIncludeTheirFacesAndTheLocatorFindsTheGoals) {
    Goals goals;
    // A point on the goal line, at bar height and on the post, still counts as inside; 0.01 in
    // front of the line does not.
    EXPECT_TRUE(goals.away->IsPositionInGoalBounds({20, 2.2f, -2.5f}));
    EXPECT_FALSE(goals.away->IsPositionInGoalBounds({19.99f, 1, 0}));
    EXPECT_FLOAT_EQ(goals.away->CalculateXDistance(18), 2);
    // Each axis is clamped separately: x 25 to 21.5, y -1 to 0, z 9 to 2.5.
    EXPECT_EQ(goals.away->GetWorldPositionInGoalBounds({25, -1, 9}), glm::vec3(21.5f, 0, 2.5f));

    auto object = SceneObject::MakeDetached("Pitch");
    auto& locator = object->AddComponent<MPPlayingFieldLocator>();
    locator.SetPitch(nullptr, goals.home, goals.away);
    // A side that is neither home nor away is not refused: None gets the away goal here, and Both
    // has Home as its opposition below.
    EXPECT_EQ(locator.GetFriendlyGoal(TeamSide::None), goals.away);
    EXPECT_EQ(locator.GetOppositionGoal(TeamSide::Home), goals.away);
    EXPECT_EQ(locator.GetOppositionSide(TeamSide::Both), TeamSide::Home);
    const IReadOnlyGoal* goal = nullptr;
    EXPECT_TRUE(locator.IsWithinGoal({-20.5f, 1, 0}, goal));
    EXPECT_EQ(goal, goals.home);
    // A miss also resets the out parameter to null, so the home goal found just before does not
    // linger in it.
    EXPECT_FALSE(locator.IsWithinGoal({0, 1, 0}, goal));
    EXPECT_EQ(goal, nullptr);
    EXPECT_THROW(locator.GetTeam(TeamSide::Home), std::logic_error);  // before the team manager spawns
}

TEST(ShootingTarget, DrawsAClosedRingOfTheBallsRadiusInTheSidesColour) {
    auto ring = ShootingTarget::RingPoints(64, 0.25f);
    ASSERT_EQ(ring.size(), 64u);
    // Compared exactly, because the line only closes without a gap if the last point equals the
    // first. A count of 64 therefore means 63 distinct points and one repeat.
    EXPECT_EQ(ring.back(), ring.front());
    EXPECT_EQ(ring.front(), glm::vec3(0, 0.25f, 0));
    // Stops before the closing point, which repeats the first by design and would fail the
    // distance check below.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        EXPECT_EQ(ring[i].x, 0);
        EXPECT_NEAR(glm::length(ring[i]), 0.25f, 1e-6f);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::distance(ring[i], ring[j]), 1e-3f) << i << " repeats " << j;
    }
    EXPECT_EQ(ShootingTarget::RingPoints(1, 0.25f).size(), 1u);  // just the closing point
    EXPECT_THROW(ShootingTarget::RingPoints(0, 0.25f), std::invalid_argument);
    EXPECT_THROW(ShootingTarget::RingPoints(-3, 0.25f), std::invalid_argument);

    auto object = SceneObject::MakeDetached("Footballer");
    auto& target = object->AddComponent<ShootingTarget>();
    auto& line = object->AddComponent<LineRenderer>();
    // The line and the point count have to be set before Initialize, which draws the ring from
    // them.
    target._circleLine = &line;
    target._circlePositionCount = 8;
    target.Initialize(true);
    EXPECT_EQ(line.Positions().size(), 8u);
    target._circlePositionCount = 0;
    EXPECT_THROW(target.Initialize(false), std::invalid_argument);
    EXPECT_EQ(line.Positions().size(), 8u);  // the ring drawn before is kept
}

}  // namespace
}  // namespace orvo
