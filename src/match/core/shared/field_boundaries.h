// The arena: four walls with rounded corners, a goal mouth in each end wall and a goal area in front of
// each goal. World units (metres); x runs along the pitch (home goal at negative x), z across it, y up.
// The scaled limits are multiplied by PitchScale; the goal posts, crossbar and buffers are not.
#pragma once
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/type_info.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

/// An interval of the tuning.
struct Range {
    float Min = 0;
    float Max = 0;
    Range() = default;
    Range(float min, float max) : Min(min), Max(max) {}
    float Length() const { return Max - Min; }
    float Lerp(float t) const;
    /// 0 when the interval is empty.
    float InverseLerp(float value) const;
    float Clamp(float value) const;
    Range operator*(float f) const { return {Min * f, Max * f}; }
};

/// A goal area as a rectangle in the x–z plane: origin at the goal line, origin x + width at the centre end.
struct GoalAreaRect {
    float X = 0, Z = 0, Width = 0, Height = 0;
};

struct FieldBoundaries {
    float m_MinX = -20, m_MaxX = 20;
    float m_MinY = 0, m_MaxY = 10;
    float m_MinZ = -12, m_MaxZ = 12;
    float _arcRadius = 3;
    float m_GoalMinZ = -2.5f, m_GoalMaxZ = 2.5f;
    float m_MinGoalPost = -2.5f, m_MaxGoalPost = 2.5f;
    float m_GoalPostHeight = 2.4f;
    float m_HomeMinGoalAreaX = -20, m_HomeMaxGoalAreaX = -15;
    float m_HomeMinGoalAreaZ = -5, m_HomeMaxGoalAreaZ = 5;
    float m_AwayMinGoalAreaX = 15, m_AwayMaxGoalAreaX = 20;
    float m_AwayMinGoalAreaZ = -5, m_AwayMaxGoalAreaZ = 5;
    float m_BallBufferX = 0.2f, m_BallBufferZ = 0.2f,
          m_BallBufferY = 0.1f;  // y: below the ball radius, or a ball on the grass is outside
    float m_PlayerBufferX = 0.5f, m_PlayerBufferZ = 0.5f;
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
    float MinGoalPost() const { return m_MinGoalPost; }
    float MaxGoalPost() const { return m_MaxGoalPost; }
    float GoalPostHeight() const { return m_GoalPostHeight; }
    float HomeMinGoalAreaX() const { return m_HomeMinGoalAreaX * PitchScale; }
    float HomeMaxGoalAreaX() const { return m_HomeMaxGoalAreaX * PitchScale; }
    float HomeMinGoalAreaZ() const { return m_HomeMinGoalAreaZ * PitchScale; }
    float HomeMaxGoalAreaZ() const { return m_HomeMaxGoalAreaZ * PitchScale; }
    float AwayMinGoalAreaX() const { return m_AwayMinGoalAreaX * PitchScale; }
    float AwayMaxGoalAreaX() const { return m_AwayMaxGoalAreaX * PitchScale; }
    float AwayMinGoalAreaZ() const { return m_AwayMinGoalAreaZ * PitchScale; }
    float AwayMaxGoalAreaZ() const { return m_AwayMaxGoalAreaZ * PitchScale; }
    float BallBufferX() const { return m_BallBufferX; }
    float BallBufferZ() const { return m_BallBufferZ; }
    float BallBufferY() const { return m_BallBufferY; }
    float PlayerBufferX() const { return m_PlayerBufferX; }
    float PlayerBufferZ() const { return m_PlayerBufferZ; }

    glm::vec2 PitchSize() const;
    /// Anywhere across the goal mouths (also behind a goal line), otherwise inside the walls.
    bool IsWithin(glm::vec3 position) const;
    bool IsWithinBufferBoundaries(glm::vec3 position, float xBuffer, float yBuffer, float zBuffer) const;
    bool IsOutsideCorner(glm::vec3 position, float minX, float maxX, float minZ, float maxZ,
                         glm::vec3& arcCenter) const;
    bool IsWithinBallBoundaries(glm::vec3 position) const;
    bool IsWithinBallBoundaries(glm::vec3 position, float horizontalRadius) const;
    glm::vec3 GetPositionInBallBoundaries(glm::vec3 position) const;
    glm::vec3 GetPositionInBallBoundaries(glm::vec3 position, float horizontalRadius) const;
    glm::vec3 GetPositionWithinBufferBoundaries(glm::vec3 position, float xBuffer, float yBuffer,
                                                float zBuffer) const;
    bool IsWithinPlayerBoundaries(glm::vec3 position) const;
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 position) const;
    float GetMaximumBallY() const { return MaxY() - BallBufferY(); }
    float GetMinimumBallZ() const { return MinZ() + BallBufferZ(); }
    float GetMaximumBallZ() const { return MaxZ() - BallBufferZ(); }
    bool IsWithinGoalArea(glm::vec3 position, TeamSide side) const;
    bool IsWithinTeamHalf(glm::vec3 position, TeamSide side) const;
    float GetPercentageFieldLength(glm::vec3 position) const;
    bool IsWithinGoalPosts(glm::vec3 position) const;
    /// The wall a pass straight along one of the four axis directions meets; both empty otherwise.
    void GetWall(glm::vec2 direction, std::optional<float>& xWall, std::optional<float>& zWall) const;
    /// Exactly one wall must be given; with none the point comes back unchanged.
    static glm::vec3 GetMirrorPosition(glm::vec3 position, std::optional<float> xWall,
                                       std::optional<float> zWall);
    static glm::vec3 GetMirrorVelocity(glm::vec3 velocity, std::optional<float> xWall,
                                       std::optional<float> zWall);
    GoalAreaRect GetGoalAreaBoundaries(TeamSide side) const;
    glm::vec3 ClampWithinGoalArea(glm::vec3 position, TeamSide side) const;
    glm::vec3 ClampOutsideGoalArea(glm::vec3 position) const;
    float GetGoalXClosestToCenter(TeamSide side) const;

    ORVO_STRUCT(FieldBoundaries);
};

/// Constant acceleration along one axis.
struct MathPhysicsSolverUtils {
    static constexpr float Epsilon = 1.401298e-45f;
    static float KinematicsHelperSolveForFinalSpeed(float initialSpeed, float acceleration, float time) {
        return initialSpeed + acceleration * time;
    }
    static bool KinematicsHelperTrySolveForInitialSpeed(float displacement, float finalSpeed,
                                                        float acceleration, float& initialSpeed);
    static float KinematicsHelperSolveForDisplacement(float initialSpeed, float finalSpeed,
                                                      float acceleration) {
        return (finalSpeed * finalSpeed - initialSpeed * initialSpeed) / (2 * acceleration);
    }
    /// The time to cover deltaDistance; false when it is never covered.
    static bool KinematicsHelperSolveForT(float deltaDistance, float initialSpeed, float acceleration,
                                          float& t);
    static bool QuadraticEquationSolver(double a, double b, double c, std::pair<double, double>& roots);
};

}  // namespace orvo
