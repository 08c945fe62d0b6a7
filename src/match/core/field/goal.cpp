/*
 * Answers from one cached world box, the goal's mouth, which CacheWorldBounds must fill before the
 * bounds tests or GetShotTarget mean anything; until then both corners are zero. Shots are aimed
 * in two stages: a point inside the mouth is chosen from the stick or the shooter's facing, then
 * an overlong charge pushes that point outside the frame.
 */
#include "match/core/field/goal.h"

#include <algorithm>

#include "match/core/field/gameplay_match_systems.h"

namespace orvo {

ORVO_REGISTER(MPGoal) {
    type.Field("dynamicVfxSpawnTransform", &MPGoal::dynamicVfxSpawnTransform)
        .Field("staticVfxSpawnTransform", &MPGoal::staticVfxSpawnTransform)
        .Field("cameraLookatTransform", &MPGoal::cameraLookatTransform)
        .Field("m_GoalCollider", &MPGoal::m_GoalCollider)
        .Field("_teamSide", &MPGoal::_teamSide)
        .Field("_shootingTarget", &MPGoal::_shootingTarget)
        .Field("_localBounds", &MPGoal::_localBounds)
        .Field("_offTargetY", &MPGoal::_offTargetY)
        .Field("_offTargetZ", &MPGoal::_offTargetZ);
}

namespace {
bool Within(float value, float min, float max) {
    return min <= value && value <= max;
}
}  // namespace

void MPGoal::CacheWorldBounds() {
    glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    glm::vec3 a = glm::vec3(toWorld * glm::vec4(LocalMinBounds(), 1));
    glm::vec3 b = glm::vec3(toWorld * glm::vec4(LocalMaxBounds(), 1));
    // Sorted per axis because a goal turned half round swaps its corners. Two corners describe the
    // box only for turns in steps of 90 degrees.
    _worldMinBoundsCache = glm::min(a, b);
    _worldMaxBoundsCache = glm::max(a, b);
}

glm::vec3 MPGoal::Position() const {
    return GetTransform().Position();
}

glm::vec3 MPGoal::GetWorldPositionInGoalBounds(glm::vec3 worldPos) const {
    return glm::clamp(worldPos, _worldMinBoundsCache, _worldMaxBoundsCache);
}

bool MPGoal::IsPositionInGoalBounds(glm::vec3 p) const {
    return IsWithinGoalXBounds(p) && IsWithinGoalYBounds(p) && IsWithinGoalZBounds(p);
}
bool MPGoal::IsWithinGoalXBounds(glm::vec3 p) const {
    return Within(p.x, _worldMinBoundsCache.x, _worldMaxBoundsCache.x);
}
bool MPGoal::IsWithinGoalYBounds(glm::vec3 p) const {
    return Within(p.y, _worldMinBoundsCache.y, _worldMaxBoundsCache.y);
}
bool MPGoal::IsWithinGoalZBounds(glm::vec3 p) const {
    return Within(p.z, _worldMinBoundsCache.z, _worldMaxBoundsCache.z);
}

float MPGoal::CalculateXDistance(float xVal) const {
    // Measures to the nearer x face, also from inside: with faces at 50 and 52, 51 gives 1, not 0.
    return std::min(std::abs(_worldMinBoundsCache.x - xVal), std::abs(_worldMaxBoundsCache.x - xVal));
}

glm::vec3 MPGoal::GetClosestPosition(glm::vec3 worldPosition) const {
    return m_GoalCollider.Get() != nullptr ? m_GoalCollider->ClosestPoint(worldPosition) : worldPosition;
}

glm::vec3 MPGoal::GetShotTarget(const IReadOnlySoccerPlayer& shooter, glm::vec2 inputDirection, float charge) const {
    const float r = GameplayMatchSystems::BallRadius();
    const glm::vec3 min = _worldMinBoundsCache, max = _worldMaxBoundsCache;
    const glm::vec3 goal = Position();
    glm::vec3 aim(goal.x, 0, 0);
    if (glm::dot(inputDirection, inputDirection) < 9.9999994e-11f) {
        // By facing: where the shooter's line of facing meets the goal's plane, at a height by charge.
        glm::vec3 forward = shooter.Forward();
        forward.y = 0;
        float length = glm::length(forward);
        forward = length > 1e-5f ? forward / length : glm::vec3(0);
        float t = (goal.x - shooter.Position().x) / (forward.x == 0 ? 0.001f : forward.x);
        glm::vec3 p = shooter.Position() + forward * t;
        aim.y = (min.y + r) + std::clamp(charge, 0.0f, 1.0f) * ((max.y - r) - (min.y + r));
        // Unlike std::clamp, this order stays defined when the mouth is narrower than the ball.
        aim.z = std::max(std::min(p.z, max.z - r), min.z + r);
    } else {
        float u = (inputDirection.x / InputDiff + 1) * 0.5f;
        float v = (inputDirection.y / InputDiff + 1) * 0.5f;
        // Stick x sets the height, inverted: -0.70710677 gives u = 0 and the top, +0.70710677 the
        // bottom.
        aim.y = (min.y + r) + (1 - std::clamp(u, 0.0f, 1.0f)) * ((max.y - r) - (min.y + r));
        aim.z = (min.z + r) + std::clamp(v, 0.0f, 1.0f) * ((max.z - r) - (min.z + r));
    }
    if (!(charge > shooter.GetAwesomeShotMaxTiming()))
        return aim;
    // Charged too long: over the bar, wide of a post, or both; nearer shooters miss by less.
    float a = goal.x == 0 ? 1.0f : std::min(glm::distance(shooter.Position(), goal) / std::abs(goal.x), 1.0f);
    if (inputDirection.x < 0)
        aim.y = max.y + a * _offTargetY;
    // Stick (-0.5, 0.2) misses only over the bar, (-0.7, 0.71) misses both ways. Without input x
    // is 0, so the miss is wide past max z.
    if (inputDirection.x >= 0 || inputDirection.y > MinHorizontalMissMag || inputDirection.y < -MinHorizontalMissMag) {
        float m = a * _offTargetZ;
        aim.z = inputDirection.y < 0 ? min.z - m : max.z + m;
    }
    return aim;
}

}  // namespace orvo
