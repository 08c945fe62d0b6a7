/*
 * Registers the goalkeeper's tuning values by name with the type system and supplies the set to
 * use by default. LoadDefault asks the content store first and falls back to one shared set built
 * from the struct's own initial values. The dive, clearance and punch calculations take such a set
 * as a read-only parameter, so a change to a value here reaches them without touching their code.
 */
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "engine/content/content.h"

namespace orvo {

// Each string repeats its member's identifier, so a renamed member needs both halves of its line
// changed.
ORVO_REGISTER(MPGoalkeeperGlobalStats) {
    using S = MPGoalkeeperGlobalStats;
    type.Field("MoveSpeed", &S::MoveSpeed);
    type.Field("RotationRate", &S::RotationRate);
    type.Field("FriendlyPossessionXOffset", &S::FriendlyPossessionXOffset);
    type.Field("FriendlyBallZWeight", &S::FriendlyBallZWeight);
    type.Field("OppositionBallXWeight", &S::OppositionBallXWeight);
    type.Field("OppositionBallZWeight", &S::OppositionBallZWeight);
    type.Field("PassSpeedMin", &S::PassSpeedMin);
    type.Field("PassSpeedMax", &S::PassSpeedMax);
    type.Field("PassSpeedStatCurve", &S::PassSpeedStatCurve);
    type.Field("MaxPassAngle", &S::MaxPassAngle);
    type.Field("PossessionTimeLimit", &S::PossessionTimeLimit);
    type.Field("PassAnimDuration", &S::PassAnimDuration);
    type.Field("ThrownPassChargeTime", &S::ThrownPassChargeTime);
    type.Field("TotalPassChargeTime", &S::TotalPassChargeTime);
    type.Field("PassChargeCurve", &S::PassChargeCurve);
    // The base clearance speed lies between this and ClearKickSpeedMax, at the fraction
    // ClearKickSpeedRangeAffected; the passing stat then closes part of the remaining gap to the
    // maximum.
    type.Field("ClearKickSpeedMin", &S::ClearKickSpeedMin);
    type.Field("ClearKickSpeedMax", &S::ClearKickSpeedMax);
    type.Field("ClearKickSpeedRangeAffected", &S::ClearKickSpeedRangeAffected);
    // The upward part of the clearance's direction before normalising, not a height in the world:
    // at 1, with the stick fully tilted to length 1, the ball leaves at 45 degrees.
    type.Field("ClearKickHeight", &S::ClearKickHeight);
    type.Field("ClearBallChargeCurve", &S::ClearBallChargeCurve);
    // Together with HighShotHeight this splits save points into low, medium and high. It should
    // stay below HighShotHeight, or the medium band disappears.
    type.Field("GroundShotHeight", &S::GroundShotHeight);
    type.Field("HighShotHeight", &S::HighShotHeight);
    type.Field("HighShotXBuffer", &S::HighShotXBuffer);
    // Measured along the ground; a catch nearer than this plays a close-range clip unless the ball
    // is high or idle.
    type.Field("ProximitySaveDistance", &S::ProximitySaveDistance);
    type.Field("MissedDiveTimeMult", &S::MissedDiveTimeMult);
    type.Field("MaximumDiveSpeed", &S::MaximumDiveSpeed);
    // Limits how long the dive animation lasts, not how fast he slides.
    type.Field("MaximumDiveTime", &S::MaximumDiveTime);
    type.Field("MaximumSaveHeight", &S::MaximumSaveHeight);
    // A cosine, not an angle: at 0.5 the save point must lie within 60 degrees of his right or
    // left to count as sideways. At 1 or more nearly every dive would be centred.
    type.Field("SidewaysSaveMinDot", &S::SidewaysSaveMinDot);
    // TryTackleTarget also uses this as the recovery after a punch.
    type.Field("BasicRecoveryDuration", &S::BasicRecoveryDuration);
    type.Field("ParryRecoveryMinDuration", &S::ParryRecoveryMinDuration);
    type.Field("ParryRecoveryMaxDuration", &S::ParryRecoveryMaxDuration);
    type.Field("ParryRecoveryCurve", &S::ParryRecoveryCurve);
    type.Field("ShortDiveMult", &S::ShortDiveMult);
    type.Field("LongDiveMult", &S::LongDiveMult);
    type.Field("ShotDiveDistance", &S::ShotDiveDistance);
    type.Field("ParryDefenceThreshold", &S::ParryDefenceThreshold);
    type.Field("ParryMinDefenceBonus", &S::ParryMinDefenceBonus);
    type.Field("ParryMaxDefenceBonus", &S::ParryMaxDefenceBonus);
    type.Field("ParryDefenceBonusCurve", &S::ParryDefenceBonusCurve);
    type.Field("GoalDefenceThreshold", &S::GoalDefenceThreshold);
    type.Field("GoalMinDefenceBonus", &S::GoalMinDefenceBonus);
    type.Field("GoalMaxDefenceBonus", &S::GoalMaxDefenceBonus);
    type.Field("GoalDefenceBonusCurve", &S::GoalDefenceBonusCurve);
    type.Field("GoalDifferenceSaveProbabilityCurve", &S::GoalDifferenceSaveProbabilityCurve);
    type.Field("MinGoalDifference", &S::MinGoalDifference);
    type.Field("MaxGoalDifference", &S::MaxGoalDifference);
    type.Field("MinBonusDamageGD", &S::MinBonusDamageGD);
    type.Field("MaxBonusDamageGD", &S::MaxBonusDamageGD);
    type.Field("TotalShotsSaveProbabilityCurve", &S::TotalShotsSaveProbabilityCurve);
    type.Field("MinTotalShotsFaced", &S::MinTotalShotsFaced);
    type.Field("MaxTotalShotsFaced", &S::MaxTotalShotsFaced);
    type.Field("MinBonusDamageTS", &S::MinBonusDamageTS);
    type.Field("MaxBonusDamageTS", &S::MaxBonusDamageTS);
    type.Field("RecentShotTimeWindow", &S::RecentShotTimeWindow);
    type.Field("RecentShotsSaveProbabilityCurve", &S::RecentShotsSaveProbabilityCurve);
    type.Field("MinRecentShotsFaced", &S::MinRecentShotsFaced);
    type.Field("MaxRecentShotsFaced", &S::MaxRecentShotsFaced);
    type.Field("MinBonusDamageRS", &S::MinBonusDamageRS);
    type.Field("MaxBonusDamageRS", &S::MaxBonusDamageRS);
    type.Field("PossessionSaveProbabilityCurve", &S::PossessionSaveProbabilityCurve);
    type.Field("LessPossessionMinDuration", &S::LessPossessionMinDuration);
    type.Field("LessPossessionMaxDuration", &S::LessPossessionMaxDuration);
    type.Field("MinBonusDamagePossession", &S::MinBonusDamagePossession);
    type.Field("MaxBonusDamagePossession", &S::MaxBonusDamagePossession);
    type.Field("IdleBallDiveTime", &S::IdleBallDiveTime);
    type.Field("CollectionTimeMult", &S::CollectionTimeMult);
    type.Field("MaxCollectionTime", &S::MaxCollectionTime);
    type.Field("ParrySpeedDampenMult", &S::ParrySpeedDampenMult);
    type.Field("PunchImpactSpeed", &S::PunchImpactSpeed);
    type.Field("PunchStunSeconds", &S::PunchStunSeconds);
    // Sets both the speed that carries him to a punched target and the delay of the stun, so
    // changing it keeps the two in step. At zero or less he does not move and the stun lands at
    // once.
    type.Field("TackleAnimDuration", &S::TackleAnimDuration);
    type.Field("TackleRecoverAnimDuration", &S::TackleRecoverAnimDuration);
    // Targets at this distance or nearer are stunned without delay; beyond it the delay grows
    // towards TackleAnimDuration.
    type.Field("TackleContactDistance", &S::TackleContactDistance);
}

std::shared_ptr<const MPGoalkeeperGlobalStats> MPGoalkeeperGlobalStats::LoadDefault() {
    // A null result means nothing was stored, and the built-in values take over.
    if (auto stored = Content::Main().LoadSettings<MPGoalkeeperGlobalStats>("MPGoalkeeperGlobalStats"))
        return stored;
    // Built on the first call that needs it and then shared by later ones. The const type matters
    // here, because a change made through one holder would show up for the others.
    static const auto defaults = std::make_shared<const MPGoalkeeperGlobalStats>();
    return defaults;
}

}  // namespace orvo
