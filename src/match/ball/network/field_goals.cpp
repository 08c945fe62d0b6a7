/*
 * Derives each goal's box from the field boundaries on every call, so a goal stores no
 * coordinates: Depth outwards from its line, ground to post height, post to post.
 */
#include "match/ball/network/field_goals.h"

#include <algorithm>
#include <cmath>

namespace orvo {

glm::vec3 FieldGoal::Position() const {
    float line = _side == TeamSide::Home ? _field.MinX() : _field.MaxX();
    return {line, 0, (_field.GoalMinZ() + _field.GoalMaxZ()) / 2};
}

// With Home's line at x = -50 the box runs from -51.5 to -50; Away's mirrors it.
float FieldGoal::MinX() const {
    return _side == TeamSide::Home ? _field.MinX() - Depth : _field.MaxX();
}

float FieldGoal::MaxX() const {
    return _side == TeamSide::Home ? _field.MinX() : _field.MaxX() + Depth;
}

glm::vec3 FieldGoal::GetWorldPositionInGoalBounds(glm::vec3 p) const {
    return {std::clamp(p.x, MinX(), MaxX()), std::clamp(p.y, 0.0f, _field.m_GoalPostHeight),
            std::clamp(p.z, _field.GoalMinZ(), _field.GoalMaxZ())};
}

float FieldGoal::CalculateXDistance(float x) const {
    return std::abs(x - Position().x);
}

const IReadOnlyGoal* FieldGoals::GoalAt(glm::vec3 p) const {
    // The bounds are inclusive, so a point exactly on the goal line is already in the goal.
    if (_home.IsPositionInGoalBounds(p))
        return &_home;
    if (_away.IsPositionInGoalBounds(p))
        return &_away;
    return nullptr;
}

}  // namespace orvo
