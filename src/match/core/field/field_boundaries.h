// The arena's measurements and every position test, clamp and wall bounce the rules ask of it: four walls
// with rounded corners, a goal mouth in each end wall and a goal area before each goal. Home's goal is at
// negative x. Designer data in settings "Singleton/FieldBoundaries"; only PitchScale is set in code.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "foundation/singletons/scriptable_object_singleton.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

/// A rectangle in the x-z plane: origin and signed size.
struct FieldRect {
    float x = 0, z = 0, width = 0, height = 0;
    bool operator==(const FieldRect&) const = default;
};

class FieldBoundaries : public ScriptableObjectSingleton<FieldBoundaries> {
public:
    // Stored values (metres); those marked scaled are multiplied by PitchScale when read.
    float m_MinX = -20, m_MaxX = 20;                      // scaled: end walls
    float m_MinY = 0, m_MaxY = 10;                        // scaled: floor and ceiling
    float m_MinZ = -12, m_MaxZ = 12;                      // scaled: side walls
    float _arcRadius = 3;                                 // scaled: the corners
    float m_GoalMinZ = -3, m_GoalMaxZ = 3;                // scaled: goal mouths
    float m_MinGoalPost = -2.5f, m_MaxGoalPost = 2.5f;    // unscaled: the posts' z
    float m_GoalPostHeight = 2.2f;                        // unscaled: the crossbar
    float m_HomeMinGoalAreaX = -20, m_HomeMaxGoalAreaX = -15;  // scaled: goal line, centre end
    float m_HomeMinGoalAreaZ = -5, m_HomeMaxGoalAreaZ = 5;
    float m_AwayMinGoalAreaX = 15, m_AwayMaxGoalAreaX = 20;    // scaled: centre end, goal line
    float m_AwayMinGoalAreaZ = -5, m_AwayMaxGoalAreaZ = 5;
    float m_BallBufferX = 0.11f, m_BallBufferZ = 0.11f, m_BallBufferY = 0.11f;  // unscaled
    float m_PlayerBufferX = 0.5f, m_PlayerBufferZ = 0.5f;                       // unscaled
    float PitchScale = 1;

    float MinX() const { return m_MinX * PitchScale; }
    float MaxX() const { return m_MaxX * PitchScale; }
    float MinY() const { return m_MinY * PitchScale; }
    float MaxY() const { return m_MaxY * PitchScale; }
    float MinZ() const { return m_MinZ * PitchScale; }
    float MaxZ() const { return m_MaxZ * PitchScale; }
    float ArcRadius() const { return _arcRadius * PitchScale; }
    float GoalMinZ() const { return m_GoalMinZ * PitchScale; }
    float GoalMaxZ() const { return m_GoalMaxZ * PitchScale; }
    float HomeMinGoalAreaX() const { return m_HomeMinGoalAreaX * PitchScale; }
    float HomeMaxGoalAreaX() const { return m_HomeMaxGoalAreaX * PitchScale; }
    float HomeMinGoalAreaZ() const { return m_HomeMinGoalAreaZ * PitchScale; }
    float HomeMaxGoalAreaZ() const { return m_HomeMaxGoalAreaZ * PitchScale; }
    float AwayMinGoalAreaX() const { return m_AwayMinGoalAreaX * PitchScale; }
    float AwayMaxGoalAreaX() const { return m_AwayMaxGoalAreaX * PitchScale; }
    float AwayMinGoalAreaZ() const { return m_AwayMinGoalAreaZ * PitchScale; }
    float AwayMaxGoalAreaZ() const { return m_AwayMaxGoalAreaZ * PitchScale; }

    glm::vec2 PitchSize() const;
    /// Anywhere across the goal mouths (behind a goal line too), else inside the arena.
    bool IsWithin(glm::vec3 position) const;
    bool IsWithinBufferBoundaries(glm::vec3 position, float xBuffer, float yBuffer, float zBuffer) const;
    /// Outside a rounded corner of the box minX..maxX, minZ..maxZ; `arcCenter` is the corner's centre.
    bool IsOutsideCorner(glm::vec3 position, float minX, float maxX, float minZ, float maxZ,
                         glm::vec3& arcCenter) const;
    bool IsWithinBallBoundaries(glm::vec3 position, float horizontalRadius = 0) const;
    glm::vec3 GetPositionInBallBoundaries(glm::vec3 position, float horizontalRadius = 0) const;
    glm::vec3 GetPositionWithinBufferBoundaries(glm::vec3 position, float xBuffer, float yBuffer, float zBuffer) const;
    bool IsWithinPlayerBoundaries(glm::vec3 position) const;
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 position) const;
    float GetMaximumBallY() const { return MaxY() - m_BallBufferY; }
    float GetMinimumBallZ() const { return MinZ() + m_BallBufferZ; }
    float GetMaximumBallZ() const { return MaxZ() - m_BallBufferZ; }
    bool IsWithinGoalArea(glm::vec3 position, TeamSide side) const;
    /// Home: x < 0; any other side: x > 0 (the centre line is in neither half).
    bool IsWithinTeamHalf(glm::vec3 position, TeamSide side) const;
    float GetPercentageFieldLength(glm::vec3 position) const;
    bool IsWithinGoalPosts(glm::vec3 position) const;
    /// The wall a pass straight along an axis meets; no wall for any other direction.
    void GetWall(glm::vec2 direction, std::optional<float>& xWall, std::optional<float>& zWall) const;
    /// Reflected in the given wall; exactly one wall must be given (std::invalid_argument otherwise).
    glm::vec3 GetMirrorPosition(glm::vec3 position, std::optional<float> xWall, std::optional<float> zWall) const;
    glm::vec3 GetMirrorVelocity(glm::vec3 velocity, std::optional<float> xWall, std::optional<float> zWall) const;
    /// Origin at the goal line, width towards the centre (negative for away).
    FieldRect GetGoalAreaBoundaries(TeamSide side) const;
    glm::vec3 ClampWithinGoalArea(glm::vec3 position, TeamSide side) const;
    glm::vec3 ClampOutsideGoalArea(glm::vec3 position) const;
    float GetGoalXClosestToCenter(TeamSide side) const;

    /// The asset, or the starting values when the content holds none.
    static const FieldBoundaries& Get();

    ORVO_TYPE(FieldBoundaries, Object);
};

/// Constant acceleration along one axis.
namespace MathPhysicsSolverUtils {
float KinematicsHelperSolveForFinalSpeed(float initialSpeed, float acceleration, float time);
bool KinematicsHelperTrySolveForInitialSpeed(float displacement, float finalSpeed, float acceleration,
                                             float& initialSpeed);
float KinematicsHelperSolveForDisplacement(float initialSpeed, float finalSpeed, float acceleration);
bool KinematicsHelperSolveForT(float deltaDistance, float initialSpeed, float acceleration, float& t);
bool QuadraticEquationSolver(double a, double b, double c, double& root1, double& root2);
}  // namespace MathPhysicsSolverUtils

}  // namespace orvo
