// A goalkeeper's stats for the match (each networked base is 0 to 100), and the save tuning derived from
// them: the damage thresholds of a save and the recovery after one.
#pragma once
#include <cstdint>

#include "engine/core/type_info.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

struct MPGoalkeeperGlobalStats;

struct MPGameGoalkeeperStats {
    std::int32_t HandlingBase = 0, DivingBase = 0, RecoveryBase = 0, PassingBase = 0, HealthBase = 0;

    float Handling() const { return static_cast<float>(HandlingBase) / 100.0f; }
    float Diving() const { return static_cast<float>(DivingBase) / 100.0f; }
    float Recovery() const { return static_cast<float>(RecoveryBase) / 100.0f; }
    float Passing() const { return static_cast<float>(PassingBase) / 100.0f; }
    float Health() const { return static_cast<float>(HealthBase) / 100.0f; }

    ORVO_STRUCT(MPGameGoalkeeperStats);
};

/// Damage below this is caught (the defaults give 50 to 60 by handling).
float GetParryDamageThreshold(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats);
/// Damage below this (and not caught) is parried; anything else is a goal (defaults 70 to 80 by diving).
float GetGoalDamageThreshold(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats);
float GetBasicRecoveryTime(const MPGoalkeeperGlobalStats& tuning);
/// Seconds after a parry (defaults 1 to 4 by the recovery stat's curve).
float CalculateParryRecoveryTime(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats);
/// The throw's speed by the passing stat (defaults 15 to 20).
float CalculateGoalkeeperPassSpeed(const MPGoalkeeperGlobalStats& tuning, const MPGameGoalkeeperStats& stats);

/// The saves a goalkeeper has made: in total since he last conceded, and in the current streak of saves
/// that each followed the previous one within `RecentShotTimeWindow`. Only the host's copy changes.
class MPGoalkeeperShotCounter {
public:
    explicit MPGoalkeeperShotCounter(const MPGoalkeeperGlobalStats& tuning) : _tuning(&tuning) {}

    /// Counts a Catch or a Parry at simulation time `now`; any other outcome changes nothing.
    void OnSave(SaveOutcome outcome, float now);
    /// A goal against the goalkeeper's side resets both counts; his own team's goal does not.
    void OnGoalScored(TeamSide scoringSide, TeamSide goalkeeperSide);

    std::int32_t GetTotalShotsFaced() const { return _totalShotsFaced; }
    std::int32_t GetRecentShotsFaced() const { return _recentShotsFaced; }

private:
    const MPGoalkeeperGlobalStats* _tuning;
    std::int32_t _totalShotsFaced = 0;
    std::int32_t _recentShotsFaced = 0;
    float _lastSaveTime = 0;  // starts at 0, so a first save within the window counts as recent
};

}  // namespace orvo
