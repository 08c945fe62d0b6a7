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
    float AccelerationBase = 0.5f;  // per second: the share of the gap to the target speed closed
    float PassTargetArrivalRadius = 0.25f;
    float ChargedPassSpeedMin = 10, ChargedPassSpeedMax = 15;
    float GroundPassSpeedMin = 12.5f, GroundPassSpeedMax = 17.5f;
    float MissedPassSpeedMin = 6, MissedPassSpeedMax = 14;
    float LobPassSpeedMin = 4, LobPassSpeedMax = 12.5f, LobPassSpeedRangeAffected = 0.4f;
    float ClearKickSpeedMin = 7.75f, ClearKickSpeedMax = 11.5f, ClearKickSpeedRangeAffected = 0.35f;
    float PassBufferTime = 0.05f;
    float ChargedPassChargeTime = 0.3f;
    float TotalPassChargeTime = 0.5f;
    float LobPassActivationTime = 0.3f;
    float LobPassUpFactor = 0.7f;
    float KickDuration = 0.6f;
    float KickCooldown = 0.3f;
    float RecoverDuration = 1;
    float StunDeceleration = 4;  // units per second, per second
    float SkillDuration = 1.5f;
    float SkillMinCooldown = 1.5f;
    float SkillMaxCooldown = 4;
    float SkillMovementSpeed = 8;
    float SwapDelay = 0.1f;
    float SlideTackleCooldown = 0.3f;
    float SlideTackleMinSpeed = 2.5f, SlideTackleMaxSpeed = 6;
    float SlideTackleMinDuration = 0.4f, SlideTackleMaxDuration = 0.8f;
    float SlideTackleMinImpactSpeed = 1.5f, SlideTackleMaxImpactSpeed = 3.5f;
    float SlideTackleImpactRadius = 2;
    float SlideTackleStunTime = 2;
    float SlideTackleProximityDistance = 2;
    float SlideOnBallTargetAngle = 20, SlideOffBallTargetAngle = 20;
    float SlideTackleDistanceAfterBallGainMin = 1, SlideTackleDistanceAfterBallGainMax = 1.25f;
    float MinBigStunStrengthStat = 75;
    float ChargingShotMovementMult = 0.8f;
    float TackleTotalChargeTime = 1;
    /// The speed share of the tackle build-up over its charge (0..1 of TackleTotalChargeTime).
    AnimationCurve SlideTackleBuildUpMovementMult = AnimationCurve::EaseThrough({{0, 1}, {1, 0}});
    /// The speed share of an over-charged shot build-up over the over-charge (0..1); set by the designers.
    AnimationCurve OverChargingShotMovementMult;
    float WeakShotDamge = 20, CommonShotDamage = 50, AwesomeShotDamage = 80;
    float ShotStatMinDamage = 0, ShotStatMaxDamage = 15;
    float MinDistanceDamageReduction = 0, MaxDistanceDamageReduction = 20;
    float MinimumSweetSpotDistance = 2, MaximumSweetSpotDistance = 20;
    float AwesomeFirstTimeShotMaxTiming = 1, CommonFirstTimeShotMaxTiming = 0.8f,
          WeakFirstTimeShotMaxTiming = 0.2f;
    float MoveToPassTargetSpeedMin = 0.25f, MoveToPassTargetSpeedMax = 1;
    float PassTargetMaxDistance = 7;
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
    /// The pass charge over its charge time and a shot's full charge time; the match reads its archetype's.
    AnimationCurve PassChargeCurve = AnimationCurve::EaseThrough({{0, 0}, {1, 1}});
    float ShootTotalChargeTime = 1;

    /// The asset "settings/SoccerPlayerGlobalStats.yaml", loaded once; the defaults above when the content
    /// has none.
    static std::shared_ptr<const SoccerPlayerGlobalStats> LoadDefault();

    ORVO_STRUCT(SoccerPlayerGlobalStats);
};

}  // namespace orvo
