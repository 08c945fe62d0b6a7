/*
 * Grades a shot by when it is released and picks the kind of shot to play. Hold time or the
 * progress of an incoming pass becomes a charge, which DetermineShotQuality compares with window
 * ends that one of the two timing methods has set beforehand; until then the defaults apply. The
 * choice functions then ask the archetype's kinds in list order whether they suit the shot. The
 * pointers they return are borrowed from the archetype, which must outlive their use.
 */
#include "match/footballers/shooting/shot_timing.h"

#include <algorithm>

#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shared/speed_range.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {

// A stat of 0 gives the base position and 1 the max, with a blend in between; the three methods
// below work the same way.
float ArchetypeStats::CalculateWeakShotTimingPosition(float stat) const {
    return Range{WeakShotWindowBasePosition, WeakShotWindowMaxPosition}.Lerp(stat);
}
float ArchetypeStats::CalculateMissShotTimingPosition(float stat) const {
    return Range{MissShotWindowBasePosition, MissShotWindowMaxPosition}.Lerp(stat);
}
float ArchetypeStats::CalculateSweetShotWindowSize(float stat) const {
    return Range{SweetShotBaseWindowSize, SweetShotMaxWindowSize}.Lerp(stat);
}
float ArchetypeStats::CalculateAutoShotTimingPosition(float stat) const {
    return Range{AutoShotWindowBasePosition, AutoShotWindowMaxPosition}.Lerp(stat);
}

ORVO_REGISTER(ArchetypeStats) {
    using S = ArchetypeStats;
    type.Field("WeakShotWindowBasePosition", &S::WeakShotWindowBasePosition);
    type.Field("WeakShotWindowMaxPosition", &S::WeakShotWindowMaxPosition);
    type.Field("MissShotWindowBasePosition", &S::MissShotWindowBasePosition);
    type.Field("MissShotWindowMaxPosition", &S::MissShotWindowMaxPosition);
    type.Field("AutoShotWindowBasePosition", &S::AutoShotWindowBasePosition);
    type.Field("AutoShotWindowMaxPosition", &S::AutoShotWindowMaxPosition);
    type.Field("SweetShotBaseWindowSize", &S::SweetShotBaseWindowSize);
    type.Field("SweetShotMaxWindowSize", &S::SweetShotMaxWindowSize);
    type.Field("ShootChargeCurve", &S::ShootChargeCurve);
    type.Field("ShootTotalChargeTime", &S::ShootTotalChargeTime);
    type.Field("ShotTypes", &S::ShotTypes);
    type.Field("DefaultShot", &S::DefaultShot);
}

void ShotTimingWindows::DetermineShotTimings(const ArchetypeStats& archetype, float s, bool hasBall) {
    // Without the ball the windows keep their last values instead of being reset.
    if (!hasBall)
        return;
    AwesomeShotMaxTiming = archetype.CalculateMissShotTimingPosition(s);
    // The sweet window is measured back from the miss position: a miss at 0.8 and a size of 0.25
    // make charges from 0.55 up to 0.8 Awesome.
    CommonShotMaxTiming =
        archetype.CalculateMissShotTimingPosition(s) - archetype.CalculateSweetShotWindowSize(s);
    WeakShotMaxTiming = archetype.CalculateWeakShotTimingPosition(s);
    AutoShotTiming = archetype.CalculateAutoShotTimingPosition(s);
    // A wide sweet window can reach below the weak end, so the weak end is pulled down to keep the
    // order. A miss at 0.6, a size of 0.5 and a weak end of 0.2 put both ends at 0.1, leaving no
    // Common window. The clamp stops the weak end at 0 when the common end is negative.
    if (CommonShotMaxTiming < WeakShotMaxTiming)
        WeakShotMaxTiming = std::clamp(CommonShotMaxTiming, 0.0f, 1.0f);
}

void ShotTimingWindows::DetermineFirstTimeShotTimings(const SoccerPlayerGlobalStats& stats,
                                                      bool receivingBall) {
    if (!receivingBall)
        return;
    // These ends come straight from the global tuning, so the shooting stat does not move them.
    AwesomeShotMaxTiming = stats.AwesomeFirstTimeShotMaxTiming;
    CommonShotMaxTiming = stats.CommonFirstTimeShotMaxTiming;
    WeakShotMaxTiming = stats.WeakFirstTimeShotMaxTiming;
}

// The ends are tested from lowest to highest, so a window of no width is passed over. With the
// default ends 0.4 is Awesome and 0.8 is a Miss.
ShotTimingQuality ShotTimingWindows::DetermineShotQuality(float charge) const {
    if (charge < WeakShotMaxTiming)
        return ShotTimingQuality::Weak;
    if (charge < CommonShotMaxTiming)
        return ShotTimingQuality::Common;
    if (charge < AwesomeShotMaxTiming)
        return ShotTimingQuality::Awesome;
    return ShotTimingQuality::Miss;
}

float CalculateShotCharge(const ArchetypeStats& archetype, float accumulatedTime) {
    // A charge time of 0 means the curve's end is reached at once.
    const float t = archetype.ShootTotalChargeTime > 0
                        ? std::clamp(accumulatedTime / archetype.ShootTotalChargeTime, 0.0f, 1.0f)
                        : 1.0f;
    // The curve is sampled at the share of the charge time, 0.25 after 0.5 of 2 seconds. Its
    // result is not clamped, so the curve itself must stay within 0 to 1.
    return archetype.ShootChargeCurve.Evaluate(t);
}

float CalculateFirstTimeShotCharge(float remainingKickTime, float totalPassTime) {
    // The negated test also catches a NaN duration, which would pass a plain `<= 0`.
    if (!(totalPassTime > 0))
        return 1;  // a pass without duration has already arrived
    // With 0.5 of 2 seconds left the charge is 0.75.
    return std::clamp(1 - remainingKickTime / totalPassTime, 0.0f, 1.0f);
}

std::vector<AssignableShots*> DetermineValidShotTypes(const ArchetypeStats& archetype,
                                                      const ShotSituation& situation, const ShotData& shot,
                                                      bool queuedOnly) {
    std::vector<AssignableShots*> valid;
    for (const auto& kind : archetype.ShotTypes) {
        if (kind == nullptr)
            continue;
        // Whether a kind can wait for the ball is told by its implementing IQueuedShot, not by a
        // setting.
        if (queuedOnly && dynamic_cast<const IQueuedShot*>(kind.get()) == nullptr)
            continue;
        if (kind->IsValidIn(situation, shot))
            valid.push_back(kind.get());
    }
    return valid;
}

AssignableShots* FirstValidShotType(const ArchetypeStats& archetype, const ShotSituation& situation,
                                    const ShotData& shot) {
    for (const auto& kind : archetype.ShotTypes)
        if (kind != nullptr && kind->IsValidIn(situation, shot))
            return kind.get();
    return nullptr;
}

AssignableShots* ChooseShotType(const ArchetypeStats& archetype, const ShotSituation& situation,
                                const ShotData& shot, bool isFirstTimeShot, const RandomIndex& random) {
    std::vector<AssignableShots*> candidates =
        DetermineValidShotTypes(archetype, situation, shot, isFirstTimeShot);
    if (candidates.empty()) {
        // The default is returned without asking IsValidIn, so it may be a kind that does not suit
        // the shot.
        AssignableShots* fallback = archetype.DefaultShot.get();
        // A first-time shot waits for the ball, which only a queued kind can do: refuse the shot rather
        // than queue a kind that cannot wait.
        if (fallback == nullptr || (isFirstTimeShot && dynamic_cast<const IQueuedShot*>(fallback) == nullptr))
            return nullptr;
        return fallback;
    }
    // Without a random source the first candidate is taken. The limit keeps a source that returns
    // the count itself inside the list, and the subtraction cannot wrap because the empty list was
    // handled above.
    const std::size_t index = random ? std::min(random(candidates.size()), candidates.size() - 1) : 0;
    return candidates[index];
}

}  // namespace orvo
