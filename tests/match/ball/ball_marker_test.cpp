#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/ball/fake_ball.h"
#include "match/ball/presentation/soccer_ball_marker.h"

namespace orvo {
namespace {

using balltest::FakeBall;

TEST(SoccerBallMarker, FollowsTheBallAndGrowsAtItsSpeed) {
    auto object = SceneObject::MakeDetached("Marker");
    auto& marker = object->AddComponent<MPSoccerBallMarker>();
    FakeBall ball;
    marker.SetSoccerBall(&ball);
    marker.OnRender(0.1f);
    EXPECT_EQ(object->GetTransform().Position(), ball.at);
    // From 1 towards 1.95 at 5 units per second: 0.5 units in 0.1 s along the diagonal.
    EXPECT_NEAR(glm::length(object->GetTransform().LocalScale() - glm::vec3(1)), 0.5f, 1e-5f);
    for (int i = 0; i < 10; ++i)
        marker.OnRender(0.1f);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.95f));
    ball.pickUp = 0.6f;  // a shot
    EXPECT_EQ(marker.TargetScale(), glm::vec3(1.35f));
    ball.owned = true;
    EXPECT_EQ(marker.TargetScale(), glm::vec3(1.8f, 1, 1.8f));
}

}  // namespace
}  // namespace orvo
