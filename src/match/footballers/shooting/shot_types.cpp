/*
 * Decides for each kind of shot whether it suits the moment, how the ball flies and which
 * animation the shooter plays. ShotSituation::Of takes a snapshot of shooter, ball and goal, and
 * the kinds' IsValidIn, PhysicsIn and AnimationConfigIn work from that snapshot, the shot and
 * their own tuning. The geometry, foot rules and charge blending that several kinds share sit in
 * the helpers at the top. ConfigureShotAnimation is the step that changes the shooter. The
 * registrations at the end must follow the kinds' tuning fields.
 */
#include "match/footballers/shooting/shot_types.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {

// A positive magnitude; chips scale it by their own multiplier and ground shots pass 0 instead.
constexpr float kGravity = 9.81f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Unit vector to the target, height included. A target at the shooter's own position gives the
// zero vector instead of a division by zero, and the facing dot is then 0.
glm::vec3 Direction(const ShotSituation& s, const ShotData& shot) {
    const glm::vec3 offset = shot.shotDestination - s.ShooterPosition;
    const float length = glm::length(offset);
    return length > 0 ? offset / length : glm::vec3(0);
}

// Positive ahead of the shooter, negative behind him. InFront and Behind both exclude 0, so a
// target exactly square to him, or at his own position, satisfies neither.
float FacingDot(const ShotSituation& s, const ShotData& shot) {
    return glm::dot(s.ShooterForward, Direction(s, shot));
}
bool InFront(const ShotSituation& s, const ShotData& shot) {
    return FacingDot(s, shot) > 0;
}
bool Behind(const ShotSituation& s, const ShotData& shot) {
    return FacingDot(s, shot) < 0;
}
float Distance(const ShotSituation& s, const ShotData& shot) {
    return glm::distance(s.ShooterPosition, shot.shotDestination);
}
// Judges the height of the target, not of the ball; the ball's own state is BallOnGround.
bool Aerial(const ShotSituation& s, const ShotData& shot) {
    return !s.IsOnGround(shot.shotDestination.y);
}

/// Whether the target lies on the goal's side of the shooter's facing, and no further out than the goal.
bool SameSideWithinGoal(const ShotSituation& s, const ShotData& shot) {
    // Height is dropped and the length restored to 1, so the two dots below are sideways distances
    // on the pitch, positive to the shooter's right.
    glm::vec3 right{s.ShooterRight.x, 0, s.ShooterRight.z};
    const float length = glm::length(right);
    right = length > 0 ? right / length : glm::vec3(0);
    const auto flat = [](glm::vec3 v) { return glm::vec3{v.x, 0, v.z}; };
    const float t = glm::dot(right, flat(shot.shotDestination - s.ShooterPosition));
    const float g = glm::dot(right, flat(s.OppositionGoalPosition - s.ShooterPosition));
    return (t >= 0) == (g >= 0) && t <= g;
}

/// No bit of the quality lies outside the allowed set.
bool QualityAllowed(ShotTimingQuality quality, const std::vector<ShotTimingQuality>& allowed) {
    // The qualities are treated as bit flags. Allowed values of 2 and 4 give the mask 6, so a
    // quality of 4 leaves no bit over and passes, while 8 does not. An empty list gives the mask 0
    // and refuses every quality with a bit set.
    std::int32_t mask = 0;
    for (ShotTimingQuality q : allowed)
        mask |= static_cast<std::int32_t>(q);
    return (static_cast<std::int32_t>(quality) & ~mask) == 0;
}

bool FootRuleA(const ShotSituation& s, const ShotData& shot) {
    return glm::dot(shot.shotDestination, s.ShooterRight) < 0;
}
bool FootRuleB(const ShotSituation& s, const ShotData& shot) {
    // Within the goal's z bounds the foot depends on whether the target's z is below the
    // shooter's, outside them on the sign of the target's z. The answer flips for a target at
    // negative x, because a shooter facing that end has his sides reversed. Shooter z 3 and target
    // z 2 within the bounds give the right foot at x 50 and the left at x -50.
    const bool base = s.ShooterWithinGoalZBounds ? s.ShooterPosition.z > shot.shotDestination.z
                                                 : shot.shotDestination.z < 0;
    return shot.shotDestination.x < 0 ? !base : base;
}

float Smoothed(const ShotSituation& s, const ShotData& shot, float weak, float common, float awesome,
               float miss) {
    return CalculateSmoothedShotPhysicsValue(shot.ShotQuality, shot.NormalizedCharge, s.WeakEnd, s.CommonEnd,
                                             weak, common, awesome, miss);
}

ShotPhysicsData BlendedFlight(const BlendedShotValues& v, const ShotSituation& s, const ShotData& shot) {
    // The values are speed, gravity, curl and friction, in that order. The blended curl is scaled
    // by how far the shot turns away from the player's facing: none straight ahead, half at 60
    // degrees, all of it from 90 degrees on.
    const float curl =
        Smoothed(s, shot, v._weakShotCurve, v._commonShotCurve, v._awesomeShotCurve, v._missShotCurve);
    return {Smoothed(s, shot, v._weakShotSpeed, v._commonShotSpeed, v._awesomeShotSpeed, v._missShotSpeed),
            kGravity, Clamp01(1 - glm::dot(shot.PlayerForward, Direction(s, shot))) * curl, 0};
}

ShotAnimationConfig Config(const AssignableShots& kind, bool followThrough, bool rightFoot) {
    return {followThrough, rightFoot, kind._shotAnim};
}

glm::vec3 Grounded(glm::vec3 target) {
    return {target.x, 0, target.z};
}

// Shared by BasicShot, CurlingShot and OutsideFootShot, the kinds whose flight goes through
// BlendedFlight. The `template` keyword is required because the builder's type depends on T.
template <typename T>
void DescribeBlended(TypeBuilder<T>& type) {
    type.template Field<float>("_weakShotSpeed", &T::_weakShotSpeed);
    type.template Field<float>("_commonShotSpeed", &T::_commonShotSpeed);
    type.template Field<float>("_awesomeShotSpeed", &T::_awesomeShotSpeed);
    type.template Field<float>("_missShotSpeed", &T::_missShotSpeed);
    type.template Field<float>("_weakShotCurve", &T::_weakShotCurve);
    type.template Field<float>("_commonShotCurve", &T::_commonShotCurve);
    type.template Field<float>("_awesomeShotCurve", &T::_awesomeShotCurve);
    type.template Field<float>("_missShotCurve", &T::_missShotCurve);
}

}  // namespace

// Fills as much as it can reach. Without a shooter everything keeps its default; without a locator
// the shooter's part is filled but ball and goal keep theirs.
ShotSituation ShotSituation::Of(const ShotData& shotData) {
    ShotSituation s;
    const IReadOnlySoccerPlayer* shooter = shotData.Player;
    if (shooter == nullptr)
        return s;
    s.Receiving = shooter->IsReceivingBall();
    s.ShooterPosition = shooter->Position();
    s.ShooterForward = shooter->Forward();
    // The facing turned a quarter on the ground: forward (0, 0, 1) gives right (1, 0, 0). A tilted
    // facing makes this vector shorter than 1, which is why SameSideWithinGoal normalises it.
    s.ShooterRight = {s.ShooterForward.z, 0, -s.ShooterForward.x};
    s.WeakEnd = shooter->GetWeakShotMaxTiming();
    s.CommonEnd = shooter->GetCommonShotMaxTiming();
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (locator == nullptr)
        return s;
    if (const IReadOnlySoccerBall* ball = locator->GetSoccerBall()) {
        s.BallRadius = ball->GetRadius();
        s.BallOnGround = ball->IsYValueOnGroundForBall(ball->Position().y);
        s.PassReceiveType = ball->PassReceiveType();
    }
    if (const IReadOnlyGoal* goal = locator->GetOppositionGoal(shooter->TeamSide())) {
        s.OppositionGoalPosition = goal->Position();
        s.ShooterWithinGoalZBounds = goal->IsWithinGoalZBounds(s.ShooterPosition);
    }
    return s;
}

// Blends a tuning value along the charge so that speed and curl do not jump at the weak end. With
// ends 0.2 and 0.4 and values 10, 20, 30 and 5, a charge of 0.1 gives 15, 0.3 gives 25, and a
// missed shot at 0.9 gives 5.
float CalculateSmoothedShotPhysicsValue(ShotTimingQuality quality, float charge, float weakEnd,
                                        float commonEnd, float weakVal, float commonVal, float awesomeVal,
                                        float missVal) {
    // Must come first: an Awesome charge lies past the common end, where the test below would give
    // it the miss value.
    if (quality == ShotTimingQuality::Awesome)
        return awesomeVal;
    if (charge < weakEnd) {
        // The guard avoids dividing by a weak end of 0, and the clamp holds a negative charge at
        // the weak value.
        const float u = weakEnd == 0 ? 0.0f : Clamp01(charge / weakEnd);
        return weakVal + (commonVal - weakVal) * u;
    }
    if (charge >= commonEnd)
        return missVal;
    const float u = commonEnd == weakEnd ? 0.0f : Clamp01((charge - weakEnd) / (commonEnd - weakEnd));
    return commonVal + (awesomeVal - commonVal) * u;
}

// typeid on the object gives its concrete kind, so this one method names them all. A kind that is
// not registered falls back to the base name.
std::string AssignableShots::KindName() const {
    const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(*this)));
    return type != nullptr ? type->Name() : std::string("AssignableShots");
}

// The shot holds its player read-only, so const is cast away to set the animation values on him. A
// null player fails the cast too and is left alone.
void AssignableShots::ConfigureShotAnimation(ShotData& shotData) {
    // Only an outfield footballer carries the shot's animation values.
    auto* shooter = dynamic_cast<MPSoccerPlayer*>(const_cast<IReadOnlySoccerPlayer*>(shotData.Player));
    if (shooter == nullptr)
        return;
    ShotAnimationConfig config;
    GetAnimationConfig(shotData, config);
    shooter->SetAnimationShotFollowThrough(config.HasFollowThrough);
    shooter->SetAnimationShotRightFoot(config.IsRightFoot);
    shooter->SetAnimationShotType(config.ShotAnim);
}

// Every kind but the first-time shot is invalid while the shooter is receiving the ball.

bool BasicShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // Needs a target off the ground where GroundShot needs one on it, so the two are never valid
    // for the same shot.
    return !s.Receiving && Aerial(s, shot) && InFront(s, shot);
}
ShotPhysicsData BasicShot::PhysicsIn(const ShotSituation& s, const ShotData& shot) const {
    return BlendedFlight(*this, s, shot);
}
ShotAnimationConfig BasicShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleA(s, shot));
}

bool GroundShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // The ball itself must be on the ground too, since this flight has no gravity to bring it
    // down.
    return !s.Receiving && !Aerial(s, shot) && s.BallOnGround && InFront(s, shot);
}
ShotPhysicsData GroundShot::PhysicsIn(const ShotSituation& s, const ShotData& shot) const {
    // No gravity and no curl; this is the one kind that sets friction.
    return {Smoothed(s, shot, _weakShotSpeed, _commonShotSpeed, _awesomeShotSpeed, _missShotSpeed), 0, 0,
            _groundFriction};
}
ShotAnimationConfig GroundShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleA(s, shot));
}

bool ChippedShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    const float distance = Distance(s, shot);
    // Both distance limits are exclusive. The minimum target height takes the place of the Aerial
    // test used by other kinds.
    return !s.Receiving && InFront(s, shot) && shot.shotDestination.y > _minimumShotHeight &&
           distance > _minimumChipDistance && distance < _maximumChipDistance;
}
ShotPhysicsData ChippedShot::PhysicsIn(const ShotSituation&, const ShotData&) const {
    // Speed and gravity are fixed, so the timing of the shot does not change a chip's flight.
    return {_chippedShotSpeed, _gravityMult * kGravity, 0, 0};
}
ShotAnimationConfig ChippedShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, false, FootRuleA(s, shot));
}
glm::vec3 ChippedShot::GetPerceivedShotTarget(const ShotData& shot) const {
    // The point on the ground below the real target: (50, 2, 1) is perceived as (50, 0, 1).
    return Grounded(shot.shotDestination);
}

bool CurlingShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // The conditions match OutsideFootShot's except for SameSideWithinGoal, which is negated
    // there. With the same allowed qualities, one of the two fits a suitable target and the other
    // does not.
    return !s.Receiving && QualityAllowed(shot.ShotQuality, _shotTimingQuality) && InFront(s, shot) &&
           SameSideWithinGoal(s, shot) && Aerial(s, shot);
}
ShotPhysicsData CurlingShot::PhysicsIn(const ShotSituation& s, const ShotData& shot) const {
    return BlendedFlight(*this, s, shot);
}
ShotAnimationConfig CurlingShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleB(s, shot));
}

bool OutsideFootShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    return !s.Receiving && QualityAllowed(shot.ShotQuality, _shotTimingQuality) && InFront(s, shot) &&
           !SameSideWithinGoal(s, shot) && Aerial(s, shot);
}
ShotPhysicsData OutsideFootShot::PhysicsIn(const ShotSituation& s, const ShotData& shot) const {
    return BlendedFlight(*this, s, shot);
}
ShotAnimationConfig OutsideFootShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    // The opposite sign to FootRuleA. A dot of exactly 0 gives the left foot under both.
    return Config(*this, true, glm::dot(shot.shotDestination, s.ShooterRight) > 0);
}

bool OpenBodyShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // Together the two height tests leave a band: off the ground, yet below the maximum height.
    return !s.Receiving && shot.shotDestination.y < _maximumShotHeight && InFront(s, shot) && Aerial(s, shot);
}
ShotPhysicsData OpenBodyShot::PhysicsIn(const ShotSituation&, const ShotData&) const {
    return {_shotSpeed, kGravity, 0, 0};
}
ShotAnimationConfig OpenBodyShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, false, FootRuleB(s, shot));
}

bool ScoopUpShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // Asks for one exact quality rather than a set, and unlike ChippedShot has no upper distance
    // limit.
    return !s.Receiving && Distance(s, shot) > _minimumChipDistance && InFront(s, shot) &&
           shot.ShotQuality == _requiredShotQuality && Aerial(s, shot);
}
ShotPhysicsData ScoopUpShot::PhysicsIn(const ShotSituation&, const ShotData&) const {
    return {_chippedShotSpeed, _gravityMult * kGravity, 0, 0};
}
ShotAnimationConfig ScoopUpShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleA(s, shot));
}
glm::vec3 ScoopUpShot::GetPerceivedShotTarget(const ShotData& shot) const {
    return Grounded(shot.shotDestination);
}

bool BackheelShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // Takes targets behind the shooter, which the kinds that test InFront refuse. Height is not
    // tested, so a target on the ground or in the air will do.
    return !s.Receiving && Distance(s, shot) < _maxDistance && Behind(s, shot);
}
ShotPhysicsData BackheelShot::PhysicsIn(const ShotSituation& s, const ShotData& shot) const {
    // Speed follows the charge as in the blended kinds, but the ball flies without curl.
    return {Smoothed(s, shot, _weakShotSpeed, _commonShotSpeed, _awesomeShotSpeed, _missShotSpeed), kGravity,
            0, 0};
}
ShotAnimationConfig BackheelShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleA(s, shot));
}

bool FirstTimeShot::IsValidIn(const ShotSituation& s, const ShotData& shot) const {
    // The reverse of the other kinds: valid only while the ball is on its way, and only for the
    // pass type this kind is tuned for.
    if (!s.Receiving || s.PassReceiveType != _passReceiveType)
        return false;
    glm::vec3 reference;
    // Picks the side of the shooter from which the angle to the target is measured; the default
    // branch is his left. Tuned for backward and facing (0, 0, 1), he sees a target at offset (10,
    // 0, -10) under 45 degrees.
    switch (_shooterDirection) {
        case PlayerDirection::forward:
            reference = s.ShooterForward;
            break;
        case PlayerDirection::backward:
            reference = -s.ShooterForward;
            break;
        case PlayerDirection::right:
            reference = s.ShooterRight;
            break;
        default:
            reference = -s.ShooterRight;
            break;
    }
    const glm::vec3 dir = Direction(s, shot);
    float angle = 0;  // either vector without length counts as dead ahead
    if (glm::length(reference) > 0 && glm::length(dir) > 0) {
        // Rounding can push the dot of two unit vectors just past 1, where acos returns NaN and
        // the comparison below would refuse a perfectly aligned shot.
        const float cosine = std::clamp(glm::dot(glm::normalize(reference), dir), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
    }
    // The limit is exclusive, so a maximum of 0 refuses even a target dead ahead.
    return angle < _maxAngleAccuracy;
}
ShotPhysicsData FirstTimeShot::PhysicsIn(const ShotSituation&, const ShotData&) const {
    // Speed and curl are taken as tuned, whatever the charge or the shooter's facing.
    return {_shotSpeed, kGravity, _shotCurve, 0};
}
ShotAnimationConfig FirstTimeShot::AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const {
    return Config(*this, true, FootRuleA(s, shot));
}

// The kinds below list their own tuning and leave these three fields to the base.
ORVO_REGISTER(AssignableShots) {
    type.Field("_shotAnim", &AssignableShots::_shotAnim);
    type.Field("_shotDuration", &AssignableShots::_shotDuration);
    type.Field("_shotRotatePlayerDuration", &AssignableShots::_shotRotatePlayerDuration);
}
ORVO_REGISTER(BasicShot) {
    DescribeBlended(type);
}
// The speeds are listed by hand because DescribeBlended would also register the four curve values,
// which this flight does not use. BackheelShot does the same.
ORVO_REGISTER(GroundShot) {
    type.Field("_weakShotSpeed", &GroundShot::_weakShotSpeed);
    type.Field("_commonShotSpeed", &GroundShot::_commonShotSpeed);
    type.Field("_awesomeShotSpeed", &GroundShot::_awesomeShotSpeed);
    type.Field("_missShotSpeed", &GroundShot::_missShotSpeed);
    type.Field("_groundFriction", &GroundShot::_groundFriction);
}
ORVO_REGISTER(ChippedShot) {
    type.Field("_chippedShotSpeed", &ChippedShot::_chippedShotSpeed);
    type.Field("_gravityMult", &ChippedShot::_gravityMult);
    type.Field("_minimumChipDistance", &ChippedShot::_minimumChipDistance);
    type.Field("_maximumChipDistance", &ChippedShot::_maximumChipDistance);
    type.Field("_minimumShotHeight", &ChippedShot::_minimumShotHeight);
}
ORVO_REGISTER(CurlingShot) {
    type.Field("_minimumShotWidth", &CurlingShot::_minimumShotWidth);
    type.Field("_shotTimingQuality", &CurlingShot::_shotTimingQuality);
    DescribeBlended(type);
}
ORVO_REGISTER(OutsideFootShot) {
    DescribeBlended(type);
    type.Field("_shotTimingQuality", &OutsideFootShot::_shotTimingQuality);
}
ORVO_REGISTER(OpenBodyShot) {
    type.Field("_shotSpeed", &OpenBodyShot::_shotSpeed);
    type.Field("_maximumShotHeight", &OpenBodyShot::_maximumShotHeight);
    type.Field("_maximumShotDistance", &OpenBodyShot::_maximumShotDistance);
}
ORVO_REGISTER(ScoopUpShot) {
    type.Field("_chippedShotSpeed", &ScoopUpShot::_chippedShotSpeed);
    type.Field("_gravityMult", &ScoopUpShot::_gravityMult);
    type.Field("_minimumChipDistance", &ScoopUpShot::_minimumChipDistance);
    type.Field("_requiredShotQuality", &ScoopUpShot::_requiredShotQuality);
}
ORVO_REGISTER(BackheelShot) {
    type.Field("_weakShotSpeed", &BackheelShot::_weakShotSpeed);
    type.Field("_commonShotSpeed", &BackheelShot::_commonShotSpeed);
    type.Field("_awesomeShotSpeed", &BackheelShot::_awesomeShotSpeed);
    type.Field("_missShotSpeed", &BackheelShot::_missShotSpeed);
    type.Field("_maxDistance", &BackheelShot::_maxDistance);
}
ORVO_REGISTER(FirstTimeShot) {
    type.Field("_shotQueueAnim", &FirstTimeShot::_shotQueueAnim);
    type.Field("_maxQueuedShotDuration", &FirstTimeShot::_maxQueuedShotDuration);
    type.Field("_shotSpeed", &FirstTimeShot::_shotSpeed);
    type.Field("_shotCurve", &FirstTimeShot::_shotCurve);
    type.Field("_passReceiveType", &FirstTimeShot::_passReceiveType);
    type.Field("_shooterDirection", &FirstTimeShot::_shooterDirection);
    type.Field("_maxAngleAccuracy", &FirstTimeShot::_maxAngleAccuracy);
}

}  // namespace orvo
