/*
 * Gives the outfield tuning its named fields and supplies the shared instance of it. The
 * registration ties every data member of the struct to a string, which is how the type system
 * knows it. LoadDefault asks the content for a stored asset first and falls back to one
 * default-built object, so its callers get usable tuning either way. Both results are const,
 * because the same object may be read by many footballers at once.
 */
#include "match/footballers/shared/soccer_player_global_stats.h"

#include "engine/content/content.h"

namespace orvo {

// Each string repeats its member's name exactly, odd spellings included. A member added to the
// struct needs its own line here, or the type system does not know of it.
ORVO_REGISTER(SoccerPlayerGlobalStats) {
    using S = SoccerPlayerGlobalStats;
    // A Min and its Max are two separate fields, so a change to one has to be weighed against the
    // other: an OffBallMinSpeed of 6 would stand above the default OffBallMaxSpeed of 5.5.
    type.Field("OffBallMinSpeed", &S::OffBallMinSpeed);
    type.Field("OffBallMaxSpeed", &S::OffBallMaxSpeed);
    type.Field("OnBallMinSpeed", &S::OnBallMinSpeed);
    type.Field("OnBallMaxSpeed", &S::OnBallMaxSpeed);
    // A share of the remaining gap, not a speed step: at the default 0.5, a footballer at 4 with a
    // target of 5.5 gains speed at first by 0.75 per second, and by less as the gap shrinks.
    type.Field("AccelerationBase", &S::AccelerationBase);
    type.Field("PassTargetArrivalRadius", &S::PassTargetArrivalRadius);
    type.Field("ChargedPassSpeedMin", &S::ChargedPassSpeedMin);
    type.Field("ChargedPassSpeedMax", &S::ChargedPassSpeedMax);
    type.Field("GroundPassSpeedMin", &S::GroundPassSpeedMin);
    type.Field("GroundPassSpeedMax", &S::GroundPassSpeedMax);
    type.Field("MissedPassSpeedMin", &S::MissedPassSpeedMin);
    type.Field("MissedPassSpeedMax", &S::MissedPassSpeedMax);
    type.Field("LobPassSpeedMin", &S::LobPassSpeedMin);
    type.Field("LobPassSpeedMax", &S::LobPassSpeedMax);
    type.Field("LobPassSpeedRangeAffected", &S::LobPassSpeedRangeAffected);
    type.Field("ClearKickSpeedMin", &S::ClearKickSpeedMin);
    type.Field("ClearKickSpeedMax", &S::ClearKickSpeedMax);
    type.Field("ClearKickSpeedRangeAffected", &S::ClearKickSpeedRangeAffected);
    type.Field("PassBufferTime", &S::PassBufferTime);
    type.Field("ChargedPassChargeTime", &S::ChargedPassChargeTime);
    type.Field("TotalPassChargeTime", &S::TotalPassChargeTime);
    type.Field("LobPassActivationTime", &S::LobPassActivationTime);
    type.Field("LobPassUpFactor", &S::LobPassUpFactor);
    type.Field("KickDuration", &S::KickDuration);
    type.Field("KickCooldown", &S::KickCooldown);
    type.Field("RecoverDuration", &S::RecoverDuration);
    // Going by its unit, the default 4 uses up a knock-back that starts at 6 units per second in
    // 1.5 seconds.
    type.Field("StunDeceleration", &S::StunDeceleration);
    type.Field("SkillDuration", &S::SkillDuration);
    type.Field("SkillMinCooldown", &S::SkillMinCooldown);
    type.Field("SkillMaxCooldown", &S::SkillMaxCooldown);
    type.Field("SkillMovementSpeed", &S::SkillMovementSpeed);
    type.Field("SwapDelay", &S::SwapDelay);
    type.Field("SlideTackleCooldown", &S::SlideTackleCooldown);
    type.Field("SlideTackleMinSpeed", &S::SlideTackleMinSpeed);
    type.Field("SlideTackleMaxSpeed", &S::SlideTackleMaxSpeed);
    type.Field("SlideTackleMinDuration", &S::SlideTackleMinDuration);
    type.Field("SlideTackleMaxDuration", &S::SlideTackleMaxDuration);
    type.Field("SlideTackleMinImpactSpeed", &S::SlideTackleMinImpactSpeed);
    type.Field("SlideTackleMaxImpactSpeed", &S::SlideTackleMaxImpactSpeed);
    type.Field("SlideTackleImpactRadius", &S::SlideTackleImpactRadius);
    type.Field("SlideTackleStunTime", &S::SlideTackleStunTime);
    type.Field("SlideTackleProximityDistance", &S::SlideTackleProximityDistance);
    type.Field("SlideOnBallTargetAngle", &S::SlideOnBallTargetAngle);
    type.Field("SlideOffBallTargetAngle", &S::SlideOffBallTargetAngle);
    type.Field("SlideTackleDistanceAfterBallGainMin", &S::SlideTackleDistanceAfterBallGainMin);
    type.Field("SlideTackleDistanceAfterBallGainMax", &S::SlideTackleDistanceAfterBallGainMax);
    type.Field("MinBigStunStrengthStat", &S::MinBigStunStrengthStat);
    type.Field("ChargingShotMovementMult", &S::ChargingShotMovementMult);
    type.Field("TackleTotalChargeTime", &S::TackleTotalChargeTime);
    // The default curve runs from 1 down to 0, so the footballer starts the build-up at full speed
    // and has none left at full charge.
    type.Field("SlideTackleBuildUpMovementMult", &S::SlideTackleBuildUpMovementMult);
    // Unlike the other two curves here, this one has no default keys, so its shape has to come
    // from content.
    type.Field("OverChargingShotMovementMult", &S::OverChargingShotMovementMult);
    // MatchUtils::CalculateShotDamageInfo picks one of these three by the shot's timing quality
    // and then scales it by how far the goalkeeper has to dive.
    type.Field("WeakShotDamge", &S::WeakShotDamge);
    type.Field("CommonShotDamage", &S::CommonShotDamage);
    type.Field("AwesomeShotDamage", &S::AwesomeShotDamage);
    // Added on top of the quality damage after the dive scaling. With the defaults 0 and 15, a
    // shooting stat of 0.6 adds 9.
    type.Field("ShotStatMinDamage", &S::ShotStatMinDamage);
    type.Field("ShotStatMaxDamage", &S::ShotStatMaxDamage);
    // The damage a shot loses with distance. The sweet-spot distances below choose the point
    // between the two: with the defaults, a shot from 2 units or nearer loses nothing and one from
    // 20 or farther loses 20.
    type.Field("MinDistanceDamageReduction", &S::MinDistanceDamageReduction);
    type.Field("MaxDistanceDamageReduction", &S::MaxDistanceDamageReduction);
    // If both distances are set equal, Range::InverseLerp returns 0 and every shot gets the
    // minimum reduction, however far out it is taken.
    type.Field("MinimumSweetSpotDistance", &S::MinimumSweetSpotDistance);
    type.Field("MaximumSweetSpotDistance", &S::MaximumSweetSpotDistance);
    type.Field("AwesomeFirstTimeShotMaxTiming", &S::AwesomeFirstTimeShotMaxTiming);
    type.Field("CommonFirstTimeShotMaxTiming", &S::CommonFirstTimeShotMaxTiming);
    type.Field("WeakFirstTimeShotMaxTiming", &S::WeakFirstTimeShotMaxTiming);
    type.Field("MoveToPassTargetSpeedMin", &S::MoveToPassTargetSpeedMin);
    type.Field("MoveToPassTargetSpeedMax", &S::MoveToPassTargetSpeedMax);
    type.Field("PassTargetMaxDistance", &S::PassTargetMaxDistance);
    type.Field("MaximumSwipePassAngle", &S::MaximumSwipePassAngle);
    type.Field("DesiredChargedPassDistance", &S::DesiredChargedPassDistance);
    type.Field("WallPassSwipeAngleAccuracy", &S::WallPassSwipeAngleAccuracy);
    type.Field("MaximumWallPassSpeed", &S::MaximumWallPassSpeed);
    type.Field("MaximumDistaceToBounce", &S::MaximumDistaceToBounce);
    type.Field("WallPassSpeedMult", &S::WallPassSpeedMult);
    type.Field("ThroughBallPassSpeedMult", &S::ThroughBallPassSpeedMult);
    type.Field("ShotStunDuration", &S::ShotStunDuration);
    type.Field("ShotDeflectDampening", &S::ShotDeflectDampening);
    type.Field("MaximumStunSpeed", &S::MaximumStunSpeed);
    type.Field("MinimumShotSpeed", &S::MinimumShotSpeed);
    type.Field("MaximumShotSpeed", &S::MaximumShotSpeed);
    type.Field("AwesomeShotSpeed", &S::AwesomeShotSpeed);
    type.Field("MaximumCurveDistance", &S::MaximumCurveDistance);
    type.Field("SweetSpotDamageMult", &S::SweetSpotDamageMult);
    type.Field("CommonShotDamageMult", &S::CommonShotDamageMult);
    type.Field("ShotBuildUpDuration", &S::ShotBuildUpDuration);
    type.Field("ShotRatingMin", &S::ShotRatingMin);
    type.Field("ShotRatingMax", &S::ShotRatingMax);
    type.Field("PassMoveMultiplier", &S::PassMoveMultiplier);
    type.Field("DashSpeed", &S::DashSpeed);
    type.Field("DashingCooldown", &S::DashingCooldown);
    type.Field("SlideTackleRecoverTime", &S::SlideTackleRecoverTime);
    type.Field("StartingStamina", &S::StartingStamina);
    type.Field("MinStaminaLevel", &S::MinStaminaLevel);
    type.Field("MaxStaminaLevel", &S::MaxStaminaLevel);
    type.Field("PassChargeCurve", &S::PassChargeCurve);
    // ArchetypeStats has a field of the same name, so a change here leaves the archetypes' charge
    // times as they are.
    type.Field("ShootTotalChargeTime", &S::ShootTotalChargeTime);
}

// Never returns null: it is either the stored asset or the fallback.
std::shared_ptr<const SoccerPlayerGlobalStats> SoccerPlayerGlobalStats::LoadDefault() {
    // A null result means that there is no stored asset and falls through to the defaults.
    if (auto stored = Content::Main().LoadSettings<SoccerPlayerGlobalStats>("SoccerPlayerGlobalStats"))
        return stored;
    // Built on the first call that finds no asset, then shared by later ones. The language makes
    // this initialisation run once even when threads race to it.
    static const auto defaults = std::make_shared<const SoccerPlayerGlobalStats>();
    return defaults;
}

}  // namespace orvo
