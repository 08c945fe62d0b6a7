// A goal at one end of the pitch: a scene object, the same on every peer and not networked. It knows its
// mouth as a box in world space and answers where a shot is aimed and whether a point is inside.
#pragma once
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "foundation/utils/small_utilities.h"
#include "match/core/field/shooting_target.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MPGoal : public Behaviour, public IReadOnlyGoal {
public:
    static constexpr float InputDiff = 0.70710677f;           // the stick component that reaches the frame
    static constexpr float MinHorizontalMissMag = 0.7f;       // beyond it a high miss also goes wide

    Ref<Transform> dynamicVfxSpawnTransform;
    Ref<Transform> staticVfxSpawnTransform;
    Ref<Transform> cameraLookatTransform;
    Ref<BoxCollider> m_GoalCollider;
    orvo::TeamSide _teamSide = TeamSide::None;
    Ref<orvo::ShootingTarget> _shootingTarget;
    CuboidBounds _localBounds;
    float _offTargetY = 0;  // above the bar a missed high shot goes, at full distance
    float _offTargetZ = 0;  // outside the posts a missed wide shot goes, at full distance

    /// The world box from the goal's transform (a scene does it on Awake): goals do not move in a match.
    void CacheWorldBounds();
    void Awake() override { CacheWorldBounds(); }

    glm::vec3 Position() const override;
    float MinX() const override { return _worldMinBoundsCache.x; }
    float MaxX() const override { return _worldMaxBoundsCache.x; }
    glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 worldPos) const override;
    bool IsPositionInGoalBounds(glm::vec3 worldPosition) const override;
    bool IsWithinGoalYBounds(glm::vec3 worldPosition) const override;
    bool IsWithinGoalXBounds(glm::vec3 worldPosition) const override;
    bool IsWithinGoalZBounds(glm::vec3 worldPosition) const override;
    float CalculateXDistance(float xVal) const override;
    /// The closest point of the goal's collider; the point itself without one.
    glm::vec3 GetClosestPosition(glm::vec3 worldPosition) const override;
    /// By the stick, or by the shooter's facing without input; the ball's radius kept clear of the frame;
    /// over the bar or wide of a post when charged past the awesome window.
    glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer& shooter, glm::vec2 inputDirection, float charge) const override;
    Transform* StaticVFXTransform() const override { return staticVfxSpawnTransform.Get(); }
    Transform* DynamicVFXTransform() const override { return dynamicVfxSpawnTransform.Get(); }
    Transform* CameraLookatTargetTransform() const override { return cameraLookatTransform.Get(); }
    orvo::TeamSide TeamSide() const override { return _teamSide; }
    orvo::ShootingTarget* ShootingTarget() const { return _shootingTarget.Get(); }
    BoxCollider* GetCollider() const { return m_GoalCollider.Get(); }

    glm::vec3 LocalMinBounds() const { return _localBounds.LocalMinBounds(); }
    glm::vec3 LocalMaxBounds() const { return _localBounds.LocalMaxBounds(); }
    glm::vec3 WorldMinBounds() const { return _worldMinBoundsCache; }
    glm::vec3 WorldMaxBounds() const { return _worldMaxBoundsCache; }
    /// The centre of the world box; the arguments are not used.
    glm::vec3 GetShotTargetPosition() const { return (_worldMinBoundsCache + _worldMaxBoundsCache) * 0.5f; }

private:
    glm::vec3 _worldMinBoundsCache{0}, _worldMaxBoundsCache{0};

    ORVO_TYPE(MPGoal, Behaviour);
};

}  // namespace orvo
