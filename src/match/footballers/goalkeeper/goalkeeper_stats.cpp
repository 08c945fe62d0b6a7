/*
 * Turns goalkeeper stats into thresholds, times and speeds, and counts the shots he has faced. The
 * stat-driven values share one formula, ByCurve, which blends between a tuned minimum and maximum;
 * the counter is separate and keeps its own state between saves and goals.
 */
#include "match/footballers/goalkeeper/goalkeeper_stats.h"

#include <algorithm>

#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"

namespace orvo {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// min + clamp01(curve(stat)) x (max - min)
float ByCurve(float min, float max, const AnimationCurve& curve, float stat) {
    // The clamp keeps a curve that overshoots inside the range. For a pass speed of 15 to 20, a
    // curve value of 0.5 gives 17.5 and one of 1.3 gives 20.
    return min + Clamp01(curve.Evaluate(stat)) * (max - min);
}

}  // namespace

// The bonus comes on top of the base: by default 50 to 60, rising with Handling.
float GetParryDamageThreshold(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats) {
    return tuning.ParryDefenceThreshold + ByCurve(tuning.ParryMinDefenceBonus, tuning.ParryMaxDefenceBonus,
                                                  tuning.ParryDefenceBonusCurve, stats.Handling());
}

float GetGoalDamageThreshold(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats) {
    return tuning.GoalDefenceThreshold + ByCurve(tuning.GoalMinDefenceBonus, tuning.GoalMaxDefenceBonus,
                                                 tuning.GoalDefenceBonusCurve, stats.Diving());
}

float GetBasicRecoveryTime(const MPGoalkeeperGlobalStats& tuning) {
    return tuning.BasicRecoveryDuration;
}

float CalculateParryRecoveryTime(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats) {
    return ByCurve(tuning.ParryRecoveryMinDuration, tuning.ParryRecoveryMaxDuration,
                   tuning.ParryRecoveryCurve, stats.Recovery());
}

float CalculateGoalkeeperPassSpeed(const MPGoalkeeperGlobalStats& tuning,
                                   const MPGameGoalkeeperStats& stats) {
    return ByCurve(tuning.PassSpeedMin, tuning.PassSpeedMax, tuning.PassSpeedStatCurve, stats.Passing());
}

void MPGoalkeeperShotCounter::OnSave(SaveOutcome outcome, float now) {
    if (outcome != SaveOutcome::Catch && outcome != SaveOutcome::Parry)
        return;
    _totalShotsFaced += 1;
    // The gap is measured from the previous save, not from the start of the run: with a window of
    // 20, saves at 100, 115 and 130 all belong to one run.
    if (now - _lastSaveTime > _tuning->RecentShotTimeWindow)
        _recentShotsFaced = 0;
    else
        _recentShotsFaced += 1;
    _lastSaveTime = now;
}

void MPGoalkeeperShotCounter::OnGoalScored(TeamSide scoringSide, TeamSide goalkeeperSide) {
    // Only a goal against him clears the counts; _lastSaveTime stays as it was.
    if (scoringSide == goalkeeperSide)
        return;
    _totalShotsFaced = 0;
    _recentShotsFaced = 0;
}

}  // namespace orvo
