// The two goals as boxes behind the end walls' goal mouths, measured from the field boundaries: where the
// ball scores and is held. Stands in for the match's goal objects until the playing field provides them.
#pragma once
#include "match/core/field/field_boundaries.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class FieldGoal : public IReadOnlyGoal {
public:
    static constexpr float Depth = 1.5f;  // metres behind the goal line

    FieldGoal(const FieldBoundaries& field, orvo::TeamSide side) : _field(field), _side(side) {}

    glm::vec3 Position() const override;
    float MinX() const override;
    float MaxX() const override;
    glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 p) const override;
    bool IsPositionInGoalBounds(glm::vec3 p) const override {
        return IsWithinGoalXBounds(p) && IsWithinGoalYBounds(p) && IsWithinGoalZBounds(p);
    }
    bool IsWithinGoalYBounds(glm::vec3 p) const override {
        return p.y >= 0 && p.y <= _field.m_GoalPostHeight;
    }
    bool IsWithinGoalXBounds(glm::vec3 p) const override { return p.x >= MinX() && p.x <= MaxX(); }
    bool IsWithinGoalZBounds(glm::vec3 p) const override {
        return p.z >= _field.GoalMinZ() && p.z <= _field.GoalMaxZ();
    }
    float CalculateXDistance(float x) const override;
    glm::vec3 GetClosestPosition(glm::vec3 p) const override { return GetWorldPositionInGoalBounds(p); }
    glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer&, glm::vec2, float) const override {
        return Position();
    }
    Transform* StaticVFXTransform() const override { return nullptr; }
    Transform* DynamicVFXTransform() const override { return nullptr; }
    Transform* CameraLookatTargetTransform() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return _side; }

private:
    const FieldBoundaries& _field;
    orvo::TeamSide _side;
};

/// Home's goal at negative x, away's at positive x.
class FieldGoals {
public:
    explicit FieldGoals(const FieldBoundaries& field)
        : _home(field, TeamSide::Home), _away(field, TeamSide::Away) {}
    /// The goal `position` lies in, or null.
    const IReadOnlyGoal* GoalAt(glm::vec3 position) const;
    const IReadOnlyGoal& Goal(TeamSide side) const { return side == TeamSide::Home ? _home : _away; }
    /// The goal the side scores into.
    const IReadOnlyGoal& OppositionGoal(TeamSide side) const {
        return side == TeamSide::Home ? static_cast<const IReadOnlyGoal&>(_away) : _home;
    }

private:
    FieldGoal _home, _away;
};

}  // namespace orvo
