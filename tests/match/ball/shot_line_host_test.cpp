// The shot line a charging footballer is shown, drawn from the real ball's predicted flight on a host: 21
// points from just in front of his feet to where the shot would land, opaque for a share set by his shooting
// stat, and nothing without the ball. Redrawn every frame of a charge, it allocates nothing.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/components/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "host_play_fixture.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/presentation/shot_line.h"
#include "support/counting_allocator.h"

namespace orvo::hostplay {
namespace {

class ShotLineOnTheHost : public HostPlayTest {};

TEST_F(ShotLineOnTheHost, TheLineFollowsTheShotsFlightFromInFrontOfTheFeetAndFadesByTheShootingStat) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 0);
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    Place(shooter, {6, 0, 0});
    const glm::vec3 toGoal = glm::normalize(glm::vec3(goal->Position().x, 0, goal->Position().z) - glm::vec3(6, 0, 0));
    shooter.GetTransform().SetRotation(glm::angleAxis(std::atan2(toGoal.x, toGoal.z), glm::vec3(0, 1, 0)));
    const std::shared_ptr<SceneObject> holder = SceneObject::MakeDetached("Shot Line");
    auto& line = holder->AddComponent<LineRenderer>();
    ShotLinePreview preview;

    Give(Footballer(TeamSide::Home, 1));
    EXPECT_FALSE(preview.Draw(shooter, {toGoal.x, toGoal.z}, 0.3f, line, nullptr));  // no ball, no line
    EXPECT_TRUE(line.Positions().empty());
    Give(shooter);
    ASSERT_TRUE(preview.Draw(shooter, {toGoal.x, toGoal.z}, 0.3f, line, nullptr));
    ASSERT_EQ(line.Positions().size(), 21u);
    const glm::vec3 feet = shooter.BottomVFXContainer() != nullptr ? shooter.BottomVFXContainer()->Position()
                                                                    : shooter.Position();
    const glm::vec3 first = line.Positions().front();
    EXPECT_NEAR(glm::length(glm::vec2(first.x - feet.x, first.z - feet.z)), 0.6f, 1e-4f);
    const glm::vec3 last = line.Positions().back();
    EXPECT_GT(glm::dot(glm::vec3(last.x - 6, 0, last.z), toGoal), 10.0f);  // on towards the goal
    EXPECT_GT(last.x, line.Positions()[10].x);

    const float t = 0.4f + 0.4f * std::clamp(shooter.Stats().Shot(), 0.0f, 1.0f);
    const Gradient& gradient = line.ColorGradient();
    ASSERT_EQ(gradient.alphaKeys.size(), 4u);
    EXPECT_FLOAT_EQ(gradient.alphaKeys[1].time, t);
    EXPECT_FLOAT_EQ(gradient.alphaKeys[2].time, std::min(t + 0.1f, 1.0f));
    EXPECT_EQ(gradient.alphaKeys[2].alpha, 0.0f);

    // The next frames of the charge: a longer hold, another aim; the line moves, nothing is allocated.
    const glm::vec3 before = line.Positions().back();
    const long allocations = orvo::test::AllocationCount();
    for (int frame = 1; frame <= 10; ++frame)
        ASSERT_TRUE(preview.Draw(shooter, {toGoal.x, toGoal.z + 0.02f * frame}, 0.3f + 0.05f * frame, line, nullptr));
    EXPECT_EQ(orvo::test::AllocationCount() - allocations, 0);
    EXPECT_NE(line.Positions().back(), before);
    EXPECT_EQ(line.Positions().size(), 21u);
}

}  // namespace
}  // namespace orvo::hostplay
