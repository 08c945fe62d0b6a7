// Every goalkeeper tuning value, one settings asset for the match (times in seconds, distances in pitch
// units, speeds in units per second). A curve field defaults to the ease-in-out from (0, 0) to (1, 1).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/curve.h"
#include "engine/core/type_info.h"

namespace orvo {

struct MPGoalkeeperGlobalStats {
    static AnimationCurve DefaultCurve() { return AnimationCurve::EaseThrough({{0, 0}, {1, 1}}); }

    // movement
    float MoveSpeed = 5;
    float RotationRate = 500;  // degrees per second
    float FriendlyPossessionXOffset = 1;
    float FriendlyBallZWeight = 0.3f;
    float OppositionBallXWeight = 0.2f;
    float OppositionBallZWeight = 0.8f;
    // passing
    float PassSpeedMin = 15;
    float PassSpeedMax = 20;
    AnimationCurve PassSpeedStatCurve = DefaultCurve();
    float MaxPassAngle = 360;  // degrees
    float PossessionTimeLimit = 5;
    float PassAnimDuration = 1;
    // pass charge
    float ThrownPassChargeTime = 0.3f;
    float TotalPassChargeTime = 0.5f;
    AnimationCurve PassChargeCurve = DefaultCurve();
    // clearing
    float ClearKickSpeedMin = 8.25f;
    float ClearKickSpeedMax = 12;
    float ClearKickSpeedRangeAffected = 0.35f;
    float ClearKickHeight = 0.7f;
    AnimationCurve ClearBallChargeCurve = DefaultCurve();
    // dive
    float GroundShotHeight = 0.4f;
    float HighShotHeight = 0.8f;
    float HighShotXBuffer = 0.5f;
    float ProximitySaveDistance = 2;
    float MissedDiveTimeMult = 1.4f;
    float MaximumDiveSpeed = 10;
    float MaximumDiveTime = 0.4f;
    float MaximumSaveHeight = 2;
    float SidewaysSaveMinDot = 0.5f;
    // recovery
    float BasicRecoveryDuration = 1;
    float ParryRecoveryMinDuration = 1;
    float ParryRecoveryMaxDuration = 4;
    AnimationCurve ParryRecoveryCurve;  // no default: content must set it for parries to recover by stat
    // dive damage
    float ShortDiveMult = 0.75f;
    float LongDiveMult = 1.5f;
    float ShotDiveDistance = 1;
    // thresholds
    float ParryDefenceThreshold = 50;
    float ParryMinDefenceBonus = 0;
    float ParryMaxDefenceBonus = 10;
    AnimationCurve ParryDefenceBonusCurve = DefaultCurve();
    float GoalDefenceThreshold = 70;
    float GoalMinDefenceBonus = 0;
    float GoalMaxDefenceBonus = 10;
    AnimationCurve GoalDefenceBonusCurve = DefaultCurve();
    // goal-difference bonus
    AnimationCurve GoalDifferenceSaveProbabilityCurve = DefaultCurve();
    std::int32_t MinGoalDifference = 0;
    std::int32_t MaxGoalDifference = 5;
    float MinBonusDamageGD = 0;
    float MaxBonusDamageGD = 5;
    // total-shots bonus
    AnimationCurve TotalShotsSaveProbabilityCurve = DefaultCurve();
    std::int32_t MinTotalShotsFaced = 0;
    std::int32_t MaxTotalShotsFaced = 5;
    float MinBonusDamageTS = 0;
    float MaxBonusDamageTS = 5;
    // recent-shots bonus
    float RecentShotTimeWindow = 20;
    AnimationCurve RecentShotsSaveProbabilityCurve = DefaultCurve();
    std::int32_t MinRecentShotsFaced = 0;
    std::int32_t MaxRecentShotsFaced = 5;
    float MinBonusDamageRS = 0;
    float MaxBonusDamageRS = 5;
    // possession bonus
    AnimationCurve PossessionSaveProbabilityCurve = DefaultCurve();
    float LessPossessionMinDuration = 5;
    float LessPossessionMaxDuration = 30;
    float MinBonusDamagePossession = 0;
    float MaxBonusDamagePossession = 5;
    // loose ball
    float IdleBallDiveTime = 0.3f;
    float CollectionTimeMult = 0.8f;
    float MaxCollectionTime = 0.1f;
    // parry and punch
    float ParrySpeedDampenMult = 0.5f;
    float PunchImpactSpeed = 5;
    float PunchStunSeconds = 3.5f;
    float TackleAnimDuration = 0.3f;
    float TackleRecoverAnimDuration = 1;
    float TackleContactDistance = 1;

    /// The asset "settings/MPGoalkeeperGlobalStats.yaml", loaded once; the defaults above when the content
    /// has none.
    static std::shared_ptr<const MPGoalkeeperGlobalStats> LoadDefault();

    ORVO_STRUCT(MPGoalkeeperGlobalStats);
};

}  // namespace orvo
