// The geometry of passing: which team-mate a pass in a stick direction goes to, when a moving receiver
// is met, where a pass off a wall must be aimed and how fast it leaves, and where a lob lands after its
// wall bounces. Stateless apart from the pitch; answers "no target", false or NaN instead of failing.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "match/core/field/field_boundaries.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

// The calculations are const and hand back their extra results through reference parameters. Test
// for a null target or a false result first: the signatures promise nothing about what the
// references hold in that case.
class IGameplayUtilsPassing {
public:
    virtual ~IGameplayUtilsPassing() = default;
    /// Seconds until a projectile from `projectilePosition` at `projectileSpeed` meets the target, in the
    /// ground plane; NaN when it never does.
    virtual float CalculateTargetInterceptionTime(glm::vec3 projectilePosition, float projectileSpeed,
                                                  glm::vec3 targetPosition,
                                                  glm::vec3 targetVelocity) const = 0;
    virtual glm::vec3 CalculatePassDestination(const IReadOnlySoccerPlayer& passingTarget, glm::vec3 runDir,
                                               float passTime, float targetSpeed) const = 0;
    // Needs no footballer, unlike CalculatePassDestination: a position and one velocity vector are
    // enough, so it can also be asked about a predicted position.
    virtual glm::vec3 CalculateHorizontalPassDestination(glm::vec3 targetPosition, glm::vec3 targetVelocity,
                                                         float remainingPassTime) const = 0;
    // The returned pointer is borrowed, and null means no target. xWall and zWall are written back
    // in the form TryCalcaulateBouncePass takes, so a caller can hand the pair on unchanged; an
    // empty optional stands for no wall on that axis.
    virtual const IReadOnlySoccerPlayer* CalculatePassingTarget(const IReadOnlySoccerPlayer& passer,
                                                                glm::vec2 inputDirection, PassType passType,
                                                                std::optional<float>& xWall,
                                                                std::optional<float>& zWall) const = 0;
    // bouncePositions is the caller's vector, so its storage can be reused from one call to the
    // next.
    virtual bool TryCalculateLobWallPassPosition(const IReadOnlyBasePlayer& passer, glm::vec3 kickDir,
                                                 float passSpeed, float initialBallY, glm::vec3& destination,
                                                 float& totalPassTime,
                                                 std::vector<glm::vec3>& bouncePositions) const = 0;
    // The walls are taken by value here, so the caller's choice stays as it was; time,
    // destination, velocity and bounce point come back together and belong to the same pass.
    virtual bool TryCalcaulateBouncePass(glm::vec3 passOrigin, float passSpeed,
                                         const IReadOnlySoccerPlayer& passingTarget,
                                         std::optional<float> xWall, std::optional<float> zWall,
                                         float& passTime, glm::vec3& passDestination, glm::vec3& passVelocity,
                                         glm::vec3& bouncePosition) const = 0;
};

// Holds a reference to the pitch and two callbacks instead of a ball pointer, so one object serves
// across ball spawns. The reference and the const array rule out assignment: to change the pitch,
// build a new object.
class GameplayUtilsPassing : public IGameplayUtilsPassing {
public:
    // The largest finite float. A real angle is at most 180 degrees and so compares below it,
    // which means a smallest-angle comparison prefers a found target to one that has no angle.
    static constexpr float NoAngle = 3.4028235e38f;
    /// The ball is looked up on each use (it is spawned after the rules are made).
    using BallSource = std::function<const IReadOnlySoccerBall*()>;
    /// `playingField` answers whether the kick-off pass is awaited; null means never.
    using KickOffSource = std::function<bool()>;

    // The pitch is kept by reference and must outlive this object, so don't pass a temporary. The
    // callbacks are taken by value, but whatever they capture must live as long too.
    GameplayUtilsPassing(const FieldBoundaries& fieldBoundaries, BallSource ball,
                         KickOffSource waitingForKickOff = {});

    /// Towards +z, −z, −x, +x.
    const std::array<glm::vec2, 4> WallDirs{glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(-1, 0),
                                            glm::vec2(1, 0)};

    // Calling an empty std::function throws, hence the test. Null can mean no source or a source
    // without a ball, and callers treat both alike. Ask again on each use instead of keeping the
    // pointer.
    const IReadOnlySoccerBall* SoccerBall() const { return _ball ? _ball() : nullptr; }

    // Same order as in the interface: projectile position and speed, then target position and
    // velocity. The last two are both vec3, so swapping them still compiles. For a target standing
    // 20 units away on the ground and a speed of 10, the answer by definition is 2 seconds. Test
    // for NaN with std::isnan, as NaN compares false with every limit.
    float CalculateTargetInterceptionTime(glm::vec3 p, float s, glm::vec3 t, glm::vec3 v) const override;
    glm::vec3 CalculatePassDestination(const IReadOnlySoccerPlayer& passingTarget, glm::vec3 runDir,
                                       float passTime, float targetSpeed) const override;
    glm::vec3 CalculateHorizontalPassDestination(glm::vec3 targetPosition, glm::vec3 targetVelocity,
                                                 float remainingPassTime) const override;
    // A time taken from CalculateTargetInterceptionTime can be NaN. Since NaN fails both `<` and
    // `>`, the way a limit is written here decides whether such a pass is accepted.
    bool IsPassValid(float passTime, glm::vec3 passDestination) const;
    const IReadOnlySoccerPlayer* CalculatePassingTarget(const IReadOnlySoccerPlayer& passer,
                                                        glm::vec2 inputDirection, PassType passType,
                                                        std::optional<float>& xWall,
                                                        std::optional<float>& zWall) const override;
    // Hands back the angle beside the target, so the caller can weigh this candidate against one
    // from another search. Null means no footballer qualified.
    const IReadOnlySoccerPlayer* CalculateChargedPassTarget(const IReadOnlySoccerPlayer& passer,
                                                            glm::vec2 inputDirection,
                                                            float desiredPassDistance, float maxAngle,
                                                            float& angleToTarget) const;
    const IReadOnlySoccerPlayer* CalculateGroundPassTarget(const IReadOnlySoccerPlayer& passer,
                                                           glm::vec2 inputDirection, float maxAngle,
                                                           float& smallestAngle) const;
    // Reports the wall through the optionals instead of an angle, so its result can't be ranked by
    // angle against the charged and ground searches without further work.
    const IReadOnlySoccerPlayer* CalculateWallPassTarget(const IReadOnlySoccerPlayer& passer,
                                                         glm::vec2 inputDirection, float maxDistance,
                                                         float maxAngle, std::optional<float>& xWall,
                                                         std::optional<float>& zWall) const;
    bool TryCalcaulateBouncePass(glm::vec3 passOrigin, float passSpeed,
                                 const IReadOnlySoccerPlayer& passingTarget, std::optional<float> xWall,
                                 std::optional<float> zWall, float& passTime, glm::vec3& passDestination,
                                 glm::vec3& passVelocity, glm::vec3& bouncePosition) const override;
    float CalculateBouncePassTime(glm::vec3 startingPosition, const IReadOnlySoccerPlayer& passingTarget,
                                  float passSpeed, std::optional<float> xWall,
                                  std::optional<float> zWall) const;
    // The two legs are returned apart because their sum alone would not tell when the ball reaches
    // the wall.
    glm::vec3 CalculateBouncePosition(glm::vec3 ballPosition, glm::vec3 reflectedDestination,
                                      std::optional<float> xWall, std::optional<float> zWall,
                                      float& preBounceDistance, float& postBounceDistance) const;
    bool TryCalculateLobWallPassPosition(const IReadOnlyBasePlayer& passer, glm::vec3 kickDir,
                                         float passSpeed, float initialBallY, glm::vec3& destination,
                                         float& totalPassTime,
                                         std::vector<glm::vec3>& bouncePositions) const override;

private:
    // Bound once and never reseated. MatchBallPlayRules binds it to the result of
    // FieldBoundaries::Get().
    const FieldBoundaries& _fieldBoundaries;
    BallSource _ball;
    // May be empty, as the constructor defaults it. Test it before calling, as SoccerBall() does
    // with _ball.
    KickOffSource _waitingForKickOff;

    float BallRadius() const;
    glm::vec3 BallOrigin(const IReadOnlyBasePlayer& player) const;
};

/// The angle in degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(glm::vec3 a, glm::vec3 b);

}  // namespace orvo
