// The save decision, taken once on the host in the tick a shot is kicked: a damage number from the shot's
// timing quality, the shooter's stat and distance, the length of the goalkeeper's dive and four match-
// situation bonuses, against the goalkeeper's two thresholds. Below the parry threshold he catches, below
// the goal threshold he parries, anything else (a damage exactly on a threshold included) is a goal.
#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/animation/curve.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/goalkeeper/goalkeeper_stats.h"
#include "match/footballers/shared/speed_range.h"

namespace orvo {

class IMatchBall;
class MPGoalkeeper;
class MPSoccerPlayer;
struct AssignableShots;
struct MPGoalkeeperGlobalStats;
struct SoccerPlayerGlobalStats;

struct GoalkeeperSaveData {
    glm::vec3 DiveDestination{0};
    float DiveTime = 0;      // seconds until the goalkeeper meets the shot
    float RecoveryTime = 0;  // seconds
    orvo::SaveOutcome SaveOutcome = SaveOutcome::Concede;
    float DamageTaken = 0;  // always 0: the damage only decides the outcome
};

/// The terms of one shot's damage.
struct ShotDamageInfo {
    float TotalDamage = 0, BaseDamage = 0, ShootingStatDamage = 0, DiveMult = 0, ShotQualityDamage = 0,
          BonusDamage = 0, GoalDifferenceBonusDamage = 0, TotalShotsBonusDamage = 0,
          RecentShotsBonusDamage = 0, LessPossessionBonusDamage = 0;
};

/// Where the recorded shot crosses a given x, and the seconds from now until then.
struct ShotCrossing {
    glm::vec3 Position{0};
    float Time = 0;
};

/// Everything the rules read of the match at the kick. The host fills it from the goalkeeper, the shooter,
/// the ball, the score and the match tracker.
struct SaveSituation {
    const MPGoalkeeperGlobalStats* GoalkeeperTuning = nullptr;
    MPGameGoalkeeperStats GoalkeeperStats;
    glm::vec3 GoalkeeperTarget{0};  // his positioning target, not where he stands
    bool GoalkeeperInMove = true;   // only a goalkeeper in his Move state can dive
    bool GoalAutomaticallyScored = false;
    std::int32_t TotalShotsFaced = 0;
    std::int32_t RecentShotsFaced = 0;
    float GoalDifference = 0;  // the goalkeeper's team's goals minus the other team's
    /// The goalkeeper's team's ball-held seconds minus the other team's; none when either team's
    /// statistics are missing.
    std::optional<float> PossessionLead;

    const SoccerPlayerGlobalStats* ShooterTuning = nullptr;
    float ShootingStat = 0;  // 0 to 1
    glm::vec3 ShooterPosition{0};
    glm::vec3 OppositionGoalPosition{0};  // the goal the shot is aimed at, the goalkeeper's own

    glm::vec3 BallPosition{0};
    /// The ball's recorded shot where it crosses x, or the shot's target and total kick time when it
    /// never does.
    std::function<ShotCrossing(float x)> ShotAtX;
};

struct MatchUtils {
    static GoalkeeperSaveData CalculateSaveData(const SaveSituation& situation, const ShotData& shot);
    static glm::vec3 CalculateDiveDestination(const SaveSituation& situation, const ShotData& shot,
                                              float& diveTime);
    static SaveOutcome DetermineDiveOutcome(const SaveSituation& situation, const ShotData& shot,
                                            glm::vec3 diveDestination);
    /// interceptX lies strictly between the shot's start x and the goal's x.
    static bool IsValidSaveXValue(float interceptX, glm::vec3 goalPosition, glm::vec3 shotStart);
    static ShotDamageInfo CalculateShotDamageInfo(float diveDistance, const SaveSituation& situation,
                                                  const ShotData& shot);
    static float CalculateShotDamage(float diveDistance, const SaveSituation& situation,
                                     const ShotData& shot) {
        return CalculateShotDamageInfo(diveDistance, situation, shot).TotalDamage;
    }
    static float CalculateGoalDifferenceBonusDamage(const SaveSituation& situation);
    static float CalculateShotTotalBonusDamage(const SaveSituation& situation);
    static float CalculateRecentShotBonusDamage(const SaveSituation& situation);
    /// 1 when the possession times are unknown.
    static float CalculateLessPossessionBonusDamage(const SaveSituation& situation);
    /// yRange.Lerp(curve at xRange.InverseLerp(value)).
    static float CalculateBonusDamage(float value, const AnimationCurve& saveCurve, Range xRange,
                                      Range yRange);

    /// What the rules read of the running match for `shooter`'s shot at `goalkeeper`: his tuning, stats,
    /// positioning target, state and counters, the score and possession, the ball's recorded shot.
    static SaveSituation MakeSaveSituation(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                           const MPSoccerPlayer& shooter);
    static GoalkeeperSaveData CalculateSaveData(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                                const MPSoccerPlayer& shooter, const ShotData& shot);
    /// The kick of a shot: the ball's shot, the opposing goalkeeper's save decision, the ball marked for
    /// it and his dive. Without an opposing goalkeeper the shot simply flies.
    static void PerformShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots& shotType);
    /// The shot-taken fan-out: match statistics, the game mode and the server's event manager.
    static void NotifyShotTaken(const ShotData& shot);
    /// The goal fan-out: nothing for an accidental goal the mode does not allow, nor outside play;
    /// otherwise the server events (score, phase, statistics, the mode, the server's match states and
    /// through them both teams), then the ball's own goal.
    static void NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer, bool isAccidentalGoal);
};

}  // namespace orvo
