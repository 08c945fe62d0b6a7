/*
 * Decides how a goalkeeper's dive at a shot ends. CalculateSaveData first finds where and when he
 * meets the ball, then weighs the shot's damage against his catch and goal thresholds, and last
 * sets the dive and recovery times from the outcome. Damage grows with shot timing, dive length,
 * shooting stat and match-state bonuses, and falls with the shooter's distance from goal. The
 * functions keep no state: all they use comes in with the situation and the shot.
 */
#include "match/footballers/shooting/save_rules.h"

#include <algorithm>
#include <stdexcept>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo {

namespace {

// Turns missing tuning into an exception instead of a null dereference; the rules that need the
// tuning fetch it through here.
const MPGoalkeeperGlobalStats& Tuning(const SaveSituation& situation) {
    if (situation.GoalkeeperTuning == nullptr)
        throw std::invalid_argument("save situation has no goalkeeper tuning");
    return *situation.GoalkeeperTuning;
}

// Makes whole-number limits floats, so that a count can sit between them: 1 in a range of 0 to 4
// is 0.25.
Range AsRange(std::int32_t min, std::int32_t max) {
    return {static_cast<float>(min), static_cast<float>(max)};
}

// Without a flight lookup the shot is met at its destination with a time of 0, which also makes
// the dive time 0.
ShotCrossing CrossingAt(const SaveSituation& situation, const ShotData& shot, float x) {
    if (situation.ShotAtX)
        return situation.ShotAtX(x);
    return {shot.shotDestination, 0};
}

}  // namespace

GoalkeeperSaveData MatchUtils::CalculateSaveData(const SaveSituation& situation, const ShotData& shot) {
    const MPGoalkeeperGlobalStats& tuning = Tuning(situation);
    float diveTime = 0;
    GoalkeeperSaveData save;
    // Has to come before the outcome: it fills diveTime, and the distance to this point feeds the
    // damage.
    save.DiveDestination = CalculateDiveDestination(situation, shot, diveTime);
    save.SaveOutcome = DetermineDiveOutcome(situation, shot, save.DiveDestination);
    switch (save.SaveOutcome) {
        case SaveOutcome::Concede:
            // Only a conceded shot has its dive time scaled; with a multiplier of 1.2, a crossing
            // after 0.5 seconds gives a dive of 0.6. A shot that misses the goal keeps the plain
            // time.
            diveTime *= tuning.MissedDiveTimeMult;
            save.RecoveryTime = GetBasicRecoveryTime(tuning);
            break;
        case SaveOutcome::Parry:
            save.RecoveryTime = CalculateParryRecoveryTime(tuning, situation.GoalkeeperStats);
            break;
        case SaveOutcome::Catch:
        case SaveOutcome::Miss:
            save.RecoveryTime = GetBasicRecoveryTime(tuning);
            break;
    }
    save.DiveTime = diveTime;
    save.DamageTaken = 0;
    return save;
}

glm::vec3 MatchUtils::CalculateDiveDestination(const SaveSituation& situation, const ShotData& shot,
                                               float& diveTime) {
    const MPGoalkeeperGlobalStats& tuning = Tuning(situation);
    const glm::vec3 start = situation.BallPosition;
    const glm::vec3 goal = situation.OppositionGoalPosition;
    float interceptX = situation.GoalkeeperTarget.x;
    // A goalkeeper who is not strictly between ball and goal cannot meet the shot at his own x, so
    // the midpoint of its path is used: from 30 to 50, that is 40.
    if (!IsValidSaveXValue(interceptX, goal, start))
        interceptX = (start.x + shot.shotDestination.x) / 2;
    ShotCrossing crossing = CrossingAt(situation, shot, interceptX);
    // The buffer points back into the field at either end: with a buffer of 2, a destination of 50
    // gives 48 and one of -50 gives -48. The height at the new x is not tested again.
    if (crossing.Position.y > tuning.MaximumSaveHeight) {
        // Too high where he stands: meet it near the goal line instead.
        float nearLine = goal.x >= 0 ? shot.shotDestination.x - tuning.HighShotXBuffer
                                     : shot.shotDestination.x + tuning.HighShotXBuffer;
        // Happens when the ball starts closer to the line than the buffer; the shot is then met at
        // its destination.
        if (!IsValidSaveXValue(nearLine, goal, start))
            nearLine = shot.shotDestination.x;
        crossing = CrossingAt(situation, shot, nearLine);
    }
    diveTime = crossing.Time;
    return crossing.Position;
}

SaveOutcome MatchUtils::DetermineDiveOutcome(const SaveSituation& situation, const ShotData& shot,
                                             glm::vec3 diveDestination) {
    const MPGoalkeeperGlobalStats& tuning = Tuning(situation);
    // Tested first, so a mistimed shot stays a miss even when the goal is marked as automatic.
    if (shot.ShotQuality == ShotTimingQuality::Miss)
        return SaveOutcome::Miss;
    // Both cases concede before any damage is worked out.
    if (situation.GoalAutomaticallyScored || !situation.GoalkeeperInMove)
        return SaveOutcome::Concede;
    const float diveDistance = glm::distance(situation.GoalkeeperTarget, diveDestination);
    const float damage = CalculateShotDamage(diveDistance, situation, shot);
    // The thresholds are tried in rising order and reaching one counts as passing it: with 40 and
    // 70, a damage of 39 is caught, 40 is parried and 70 scores. If the goal threshold is not
    // above the parry threshold, no shot is parried.
    if (damage < GetParryDamageThreshold(tuning, situation.GoalkeeperStats))
        return SaveOutcome::Catch;
    if (damage < GetGoalDamageThreshold(tuning, situation.GoalkeeperStats))
        return SaveOutcome::Parry;
    return SaveOutcome::Concede;
}

// Works for either goal, since the two ends are sorted first. The ends themselves do not count, so
// a ball level with the goal line has no valid x.
bool MatchUtils::IsValidSaveXValue(float interceptX, glm::vec3 goalPosition, glm::vec3 shotStart) {
    const float low = std::min(goalPosition.x, shotStart.x);
    const float high = std::max(goalPosition.x, shotStart.x);
    return interceptX > low && interceptX < high;
}

ShotDamageInfo MatchUtils::CalculateShotDamageInfo(float diveDistance, const SaveSituation& situation,
                                                   const ShotData& shot) {
    const MPGoalkeeperGlobalStats& tuning = Tuning(situation);
    if (situation.ShooterTuning == nullptr)
        throw std::invalid_argument("save situation has no shooter tuning");
    const SoccerPlayerGlobalStats& shooter = *situation.ShooterTuning;
    ShotDamageInfo info;
    switch (shot.ShotQuality) {
        case ShotTimingQuality::Weak:
            info.ShotQualityDamage = shooter.WeakShotDamge;
            break;
        case ShotTimingQuality::Common:
            info.ShotQualityDamage = shooter.CommonShotDamage;
            break;
        case ShotTimingQuality::Awesome:
            info.ShotQualityDamage = shooter.AwesomeShotDamage;
            break;
        // Any other quality, a miss included, brings no quality damage; the stat and bonus parts
        // are still added.
        default:
            info.ShotQualityDamage = 0;
            break;
    }
    // Share of a full-length dive, which blends the two multipliers: a dive of 1 with a
    // ShotDiveDistance of 4 gives 0.25, and multipliers of 0.5 and 1.5 then give 0.75.
    const float reach = tuning.ShotDiveDistance > 0
                            ? std::clamp(diveDistance / tuning.ShotDiveDistance, 0.0f, 1.0f)
                            : 1.0f;  // no reach set: every dive is a long one
    info.DiveMult = tuning.ShortDiveMult + (tuning.LongDiveMult - tuning.ShortDiveMult) * reach;
    info.ShootingStatDamage =
        Range{shooter.ShotStatMinDamage, shooter.ShotStatMaxDamage}.Lerp(situation.ShootingStat);
    const float distance = glm::distance(situation.ShooterPosition, situation.OppositionGoalPosition);
    // The inner range turns the distance into a share and the outer one turns that share into
    // damage. With the shooter's default tuning, 11 units is halfway from 2 to 20 and takes off
    // 10.
    const float reduction =
        Range{shooter.MinDistanceDamageReduction, shooter.MaxDistanceDamageReduction}.Lerp(
            Range{shooter.MinimumSweetSpotDistance, shooter.MaximumSweetSpotDistance}.InverseLerp(distance));
    info.GoalDifferenceBonusDamage = CalculateGoalDifferenceBonusDamage(situation);
    info.TotalShotsBonusDamage = CalculateShotTotalBonusDamage(situation);
    info.RecentShotsBonusDamage = CalculateRecentShotBonusDamage(situation);
    info.LessPossessionBonusDamage = CalculateLessPossessionBonusDamage(situation);
    info.BonusDamage = info.GoalDifferenceBonusDamage + info.TotalShotsBonusDamage +
                       info.RecentShotsBonusDamage + info.LessPossessionBonusDamage;
    // Only the quality damage is scaled by the dive. An awesome shot of 80 at 0.75, with 9 from
    // the stat and 10 off for distance, comes to 59. There is no floor, so a weak shot from far
    // out can go below 0.
    info.BaseDamage = (info.DiveMult * info.ShotQualityDamage + info.ShootingStatDamage) - reduction;
    info.TotalDamage = info.BonusDamage + info.BaseDamage;
    return info;
}

float MatchUtils::CalculateGoalDifferenceBonusDamage(const SaveSituation& situation) {
    const MPGoalkeeperGlobalStats& t = Tuning(situation);
    return CalculateBonusDamage(situation.GoalDifference, t.GoalDifferenceSaveProbabilityCurve,
                                AsRange(t.MinGoalDifference, t.MaxGoalDifference),
                                {t.MinBonusDamageGD, t.MaxBonusDamageGD});
}

float MatchUtils::CalculateShotTotalBonusDamage(const SaveSituation& situation) {
    const MPGoalkeeperGlobalStats& t = Tuning(situation);
    return CalculateBonusDamage(
        static_cast<float>(situation.TotalShotsFaced), t.TotalShotsSaveProbabilityCurve,
        AsRange(t.MinTotalShotsFaced, t.MaxTotalShotsFaced), {t.MinBonusDamageTS, t.MaxBonusDamageTS});
}

float MatchUtils::CalculateRecentShotBonusDamage(const SaveSituation& situation) {
    const MPGoalkeeperGlobalStats& t = Tuning(situation);
    return CalculateBonusDamage(
        static_cast<float>(situation.RecentShotsFaced), t.RecentShotsSaveProbabilityCurve,
        AsRange(t.MinRecentShotsFaced, t.MaxRecentShotsFaced), {t.MinBonusDamageRS, t.MaxBonusDamageRS});
}

float MatchUtils::CalculateLessPossessionBonusDamage(const SaveSituation& situation) {
    const MPGoalkeeperGlobalStats& t = Tuning(situation);
    // With no possession lead given, the bonus is a flat 1 and the curve is not asked.
    if (!situation.PossessionLead)
        return 1;
    return CalculateBonusDamage(*situation.PossessionLead, t.PossessionSaveProbabilityCurve,
                                {t.LessPossessionMinDuration, t.LessPossessionMaxDuration},
                                {t.MinBonusDamagePossession, t.MaxBonusDamagePossession});
}

// Places the value in xRange, shapes that share with the curve and maps the result onto yRange.
// For 3 in a range of 1 to 5, the share is 0.5; if the curve returns 0.5 too, a yRange of 0 to 10
// gives 5. Both ends clamp, so neither an extreme value nor a curve that overshoots 1 can take the
// bonus outside yRange.
float MatchUtils::CalculateBonusDamage(float value, const AnimationCurve& saveCurve, Range xRange,
                                       Range yRange) {
    return yRange.Lerp(saveCurve.Evaluate(xRange.InverseLerp(value)));
}

}  // namespace orvo
