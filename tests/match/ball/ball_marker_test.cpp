/*
 * Checks the marker drawn at the ball, for its position and its size, against a ball stub that
 * never moves by itself. The marker is given the stub once and reads it again on every render and
 * whenever its target scale is asked for, so a test changes the stub's fields between calls. The
 * stub must outlive its use by the marker, which is handed a pointer to it.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/ball/presentation/soccer_ball_marker.h"

namespace orvo {
namespace {

// The fields are what a test may vary: ownership, pick-up radius and position. The other answers
// are fixed and describe a ball lying still on the ground.
struct StillBall : IReadOnlySoccerBall {
    bool owned = false;
    float pickUp = 1.2f;
    glm::vec3 at{2, 0.11f, 3};
    const IReadOnlyBasePlayer* Owner() const override { return nullptr; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return nullptr; }
    glm::vec3 Position() const override { return at; }
    bool IsActiveAndEnabled() const override { return true; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    float BounceDampenMult() const override { return 0.5f; }
    float PassHorizontalFriction() const override { return 3; }
    bool HasOwner() const override { return owned; }
    BallState GetState() const override { return BallState::Idle; }
    float GetSpeed() const override { return 0; }
    glm::vec3 GetVelocity() const override { return {}; }
    float GetRadius() const override { return 0.11f; }
    bool IsYValueOnGroundForBall(float y) const override { return y <= 0.112f; }
    float GetCollectionRadius() const override { return pickUp; }
    bool TryGetShotInfo(ShotData&) const override { return false; }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return nullptr; }
    glm::vec3 GetPassDestination() const override { return {}; }
    // A reference has to refer to something, and this ball has no pass to show. Throwing makes an
    // unexpected read fail loudly.
    const MPPassData& PassData() const override { throw std::logic_error("no pass"); }
    orvo::PassReceiveType PassReceiveType() const override { return PassReceiveType::Ground; }
    float GetRemainingKickTime(float) const override { return 0; }
    bool IsPassingTarget(const IReadOnlySoccerPlayer&) const override { return false; }
};

TEST(SoccerBallMarker, FollowsTheBallAndGrowsAtItsSpeed) {
    auto object = SceneObject::MakeDetached("Marker");
    auto& marker = object->AddComponent<MPSoccerBallMarker>();
    StillBall ball;
    marker.SetSoccerBall(&ball);
    marker.OnRender(0.1f);
    EXPECT_EQ(object->GetTransform().Position(), ball.at);
    // From 1 towards 1.95 at 5 units per second: 0.5 units in 0.1 s along the diagonal.
    EXPECT_NEAR(glm::length(object->GetTransform().LocalScale() - glm::vec3(1)), 0.5f, 1e-5f);
    // The way is 0.95 * √3 = 1.65 along the diagonal, which takes four renders at 0.5 each. Ten
    // leave several to spare, and the exact comparison holds only if the marker stops at its
    // target without overshooting.
    for (int i = 0; i < 10; ++i)
        marker.OnRender(0.1f);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.95f));
    ball.pickUp = 0.6f;  // a shot
    // The target follows the pick-up radius at a fixed distance of 0.75: 1.2 gives 1.95 and 0.6
    // gives 1.35. It is read directly, with no render needed in between.
    EXPECT_EQ(marker.TargetScale(), glm::vec3(1.35f));
    ball.owned = true;
    // An owned ball has a fixed size instead. The pick-up radius, still 0.6 here, no longer
    // matters, and the height stays at 1 while the width grows.
    EXPECT_EQ(marker.TargetScale(), glm::vec3(1.8f, 1, 1.8f));
}

}  // namespace
}  // namespace orvo
