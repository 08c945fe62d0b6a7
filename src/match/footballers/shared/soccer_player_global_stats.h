// The outfield footballers' shared tuning (a settings asset; speeds in units per second, times in
// seconds). The defaults are the ones the designers start from; content sets the rest.
#pragma once
#include <memory>

#include "engine/animation/curve.h"
#include "engine/core/type_info.h"

namespace orvo {

struct SoccerPlayerGlobalStats {
    float OffBallMinSpeed = 4;
    float OffBallMaxSpeed = 5.5f;
    float OnBallMinSpeed = 3.5f;
    float OnBallMaxSpeed = 5;
    float AccelerationBase = 0;  // per second: the share of the gap to the target speed closed
    float PassTargetArrivalRadius = 0;
    float ChargedPassSpeedMin = 0, ChargedPassSpeedMax = 0;
    float GroundPassSpeedMin = 0, GroundPassSpeedMax = 0;
    float MissedPassSpeedMin = 0, MissedPassSpeedMax = 0;
    float LobPassSpeedMin = 0, LobPassSpeedMax = 0, LobPassSpeedRangeAffected = 0;
    float ClearKickSpeedMin = 0, ClearKickSpeedMax = 0, ClearKickSpeedRangeAffected = 0;
    float PassBufferTime = 0;
    float ChargedPassChargeTime = 0;
    float TotalPassChargeTime = 0;
    float LobPassActivationTime = 0;
    float LobPassUpFactor = 0;
    float KickDuration = 0.6f;
    float KickCooldown = 0.3f;
    float RecoverDuration = 1;
    float StunDeceleration = 4;  // units per second, per second
    float SkillDuration = 1.5f;
    float SkillMinCooldown = 1.5f;
    float SkillMaxCooldown = 0;
    float SkillMovementSpeed = 8;
    float SwapDelay = 0;
    float SlideTackleCooldown = 0.3f;
    float SlideTackleMinSpeed = 0, SlideTackleMaxSpeed = 0;
    float SlideTackleMinDuration = 0, SlideTackleMaxDuration = 0;
    float SlideTackleMinImpactSpeed = 0, SlideTackleMaxImpactSpeed = 0;
    float SlideTackleImpactRadius = 0;
    float SlideTackleStunTime = 0;
    float SlideTackleProximityDistance = 0;
    float SlideOnBallTargetAngle = 0, SlideOffBallTargetAngle = 0;
    float SlideTackleDistanceAfterBallGainMin = 1, SlideTackleDistanceAfterBallGainMax = 1.25f;
    float MinBigStunStrengthStat = 0;
    float ChargingShotMovementMult = 0.8f;
    float TackleTotalChargeTime = 1;
    /// The speed share of the tackle build-up over its charge (0..1 of TackleTotalChargeTime).
    AnimationCurve SlideTackleBuildUpMovementMult = AnimationCurve::EaseThrough({{0, 1}, {1, 0}});
    /// The speed share of an over-charged shot build-up over the over-charge (0..1); set by the designers.
    AnimationCurve OverChargingShotMovementMult;
    float WeakShotDamge = 0, CommonShotDamage = 0, AwesomeShotDamage = 0;
    float ShotStatMinDamage = 0, ShotStatMaxDamage = 0;
    float MinDistanceDamageReduction = 0, MaxDistanceDamageReduction = 0;
    float MinimumSweetSpotDistance = 0, MaximumSweetSpotDistance = 0;
    float AwesomeFirstTimeShotMaxTiming = 0, CommonFirstTimeShotMaxTiming = 0, WeakFirstTimeShotMaxTiming = 0;
    float MoveToPassTargetSpeedMin = 0, MoveToPassTargetSpeedMax = 0;
    float PassTargetMaxDistance = 0;
    float MaximumSwipePassAngle = 45;  // degrees
    float DesiredChargedPassDistance = 15;
    float WallPassSwipeAngleAccuracy = 30;  // degrees
    float MaximumWallPassSpeed = 1;         // launch speed below which a wall route is allowed
    float MaximumDistaceToBounce = 12;
    float WallPassSpeedMult = 1.25f;
    float ThroughBallPassSpeedMult = 0.6f;
    float ShotStunDuration = 1;
    float ShotDeflectDampening = 0.5f;
    float MaximumStunSpeed = 7.5f;
    // Shot flight and rating, dashing, stamina (speeds in units per second, times in seconds).
    float MinimumShotSpeed = 10;
    float MaximumShotSpeed = 20;
    float AwesomeShotSpeed = 25;
    float MaximumCurveDistance = 10;
    float SweetSpotDamageMult = 1.25f;
    float CommonShotDamageMult = 0.5f;
    float ShotBuildUpDuration = 0.2f;
    float ShotRatingMin = 50;
    float ShotRatingMax = 100;
    float PassMoveMultiplier = 0.5f;
    float DashSpeed = 10;
    float DashingCooldown = 2;
    float SlideTackleRecoverTime = 0.1f;
    float StartingStamina = 100;
    float MinStaminaLevel = 0;
    float MaxStaminaLevel = 100;

    /// The asset "settings/SoccerPlayerGlobalStats.yaml", loaded once; the defaults above when the content
    /// has none.
    static std::shared_ptr<const SoccerPlayerGlobalStats> LoadDefault();

    ORVO_STRUCT(SoccerPlayerGlobalStats);
};

}  // namespace orvo
