// What a reported match result may grant: every count bounded before any arithmetic, and, for a result only
// the player reports, no more than a match of that length can hold.
#pragma once
#include <cstdint>

#include "metagame/model/configs/general_configs.h"
#include "metagame/model/data/meta_records.h"

namespace orvo::MatchResultRules {

/// The largest count any field of a result may carry, whoever reports it: far above any real match, and
/// small enough that every sum and product the rewards make of it stays inside 32 bits.
inline constexpr std::int32_t kMaxCount = 1000;

/// Every count clamped to 0..kMaxCount, and the outcome read from the goals (the one the result names is
/// not believed when the score says otherwise).
PlayerEndMatchStats Sanitized(const PlayerEndMatchStats& stats);

/// `Sanitized`, then each count clamped to what `elapsedSeconds` of match (at least one minute, at most the
/// bounds' match length) can hold; the outcome is read from the clamped goals.
PlayerEndMatchStats Bounded(const PlayerEndMatchStats& stats, const MatchResultBoundsConfig& bounds,
                            std::int64_t elapsedSeconds);

}  // namespace orvo::MatchResultRules
