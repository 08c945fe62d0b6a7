// The timing windows that turn a normalised charge (0 to 1) into a shot's quality, the charge itself, and
// the choice of shot kind among those the archetype may use and that suit the shot.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"

namespace orvo {

struct ArchetypeStats;
struct AssignableShots;
struct ShotSituation;
struct SoccerPlayerGlobalStats;

/// The window ends: a charge below Weak is Weak, below Common is Common, below Awesome is Awesome, and any
/// later charge a Miss (a charge exactly on an end belongs to the next window). A held shot fires by itself
/// at Auto.
struct ShotTimingWindows {
    float WeakShotMaxTiming = 0.2f;
    float CommonShotMaxTiming = 0.4f;
    float AwesomeShotMaxTiming = 0.8f;
    float AutoShotTiming = 0.9f;

    /// At the start of a charge, by shooting stat (0 to 1); only while the footballer has the ball.
    void DetermineShotTimings(const ArchetypeStats& archetype, float shootingStat, bool hasBall);
    /// While receiving a pass: the first-time windows; the auto timing stays.
    void DetermineFirstTimeShotTimings(const SoccerPlayerGlobalStats& stats, bool receivingBall);
    ShotTimingQuality DetermineShotQuality(float charge) const;
};

/// An ordinary shot's charge after holding Shoot for `accumulatedTime` seconds.
float CalculateShotCharge(const ArchetypeStats& archetype, float accumulatedTime);
/// A first-time shot's charge: the progress of the incoming pass, 0 at its start and 1 on arrival.
float CalculateFirstTimeShotCharge(float remainingKickTime, float totalPassTime);

/// Picks `index < count` at random; the host's source of the match's random choices.
using RandomIndex = std::function<std::size_t(std::size_t count)>;

/// The archetype's kinds valid for the shot, in list order; for a first-time shot only queued kinds.
std::vector<AssignableShots*> DetermineValidShotTypes(const ArchetypeStats& archetype,
                                                      const ShotSituation& situation, const ShotData& shot,
                                                      bool queuedOnly);
/// The first of them (any kind), without making the list: null when none is valid.
AssignableShots* FirstValidShotType(const ArchetypeStats& archetype, const ShotSituation& situation,
                                    const ShotData& shot);

/// One valid kind at random, or the default shot when none is valid. Null when the shot must be refused:
/// no kind fits and the archetype has no default, or a first-time shot's default cannot wait for the ball.
AssignableShots* ChooseShotType(const ArchetypeStats& archetype, const ShotSituation& situation,
                                const ShotData& shot, bool isFirstTimeShot, const RandomIndex& random);

}  // namespace orvo
