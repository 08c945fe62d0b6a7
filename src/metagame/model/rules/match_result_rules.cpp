/*
 * Brings reported match statistics into plausible ranges and derives the outcome from the goals.
 * Sanitized applies fixed limits; Bounded starts from its result and tightens the counts by match
 * length and configured rates per minute. Both work on a copy and set the outcome last, after the
 * goals are final.
 */
#include "metagame/model/rules/match_result_rules.h"

#include <algorithm>

namespace orvo::MatchResultRules {
namespace {

// The upper limit must not be negative, since std::clamp needs its bounds in order.
std::int32_t Clamp(std::int64_t value, std::int64_t most) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::min<std::int64_t>(most, kMaxCount)));
}

PlayerEndMatchOutcome OutcomeOf(const PlayerEndMatchStats& stats) {
    if (stats.MyGoalsScored > stats.OpponentGoalsScored) {
        return PlayerEndMatchOutcome::MyVictory;
    }
    return stats.MyGoalsScored < stats.OpponentGoalsScored ? PlayerEndMatchOutcome::MyDefeat
                                                           : PlayerEndMatchOutcome::Draw;
}

}  // namespace

PlayerEndMatchStats Sanitized(const PlayerEndMatchStats& stats) {
    PlayerEndMatchStats clean = stats;
    for (std::int32_t* count :
         {&clean.MyGoalsScored, &clean.OpponentGoalsScored, &clean.NumberOfSuccessfulPasses,
          &clean.NumberOfSuccessfulTackles, &clean.AbilitiesTriggeredCount, &clean.SkillsTriggeredCount}) {
        *count = Clamp(*count, kMaxCount);
    }
    // Shown to the player only; bounded all the same.
    clean.OtherPlayerLeagueTrophies = std::max(clean.OtherPlayerLeagueTrophies, 0);
    clean.OtherPlayerMMR = std::max(clean.OtherPlayerMMR, 0);
    // The reported outcome is overwritten, so it cannot contradict the goals.
    clean.Outcome = OutcomeOf(clean);
    return clean;
}

PlayerEndMatchStats Bounded(const PlayerEndMatchStats& stats, const MatchResultBoundsConfig& bounds,
                            std::int64_t elapsedSeconds) {
    PlayerEndMatchStats bounded = Sanitized(stats);
    // The inner max keeps the upper bound from falling below the lower one; a match counts as at
    // least a minute.
    const std::int64_t seconds =
        std::clamp<std::int64_t>(elapsedSeconds, 60, std::max<std::int64_t>(bounds.MaxMatchSeconds, 60));
    // Rounds up to whole minutes: 130 seconds give (130 + 59) / 60 = 3.
    const std::int64_t minutes = (seconds + 59) / 60;
    auto most = [minutes](std::int32_t perMinute) { return minutes * std::max(perMinute, 0); };
    // The goals of both sides together: one kick-off after another.
    const std::int64_t goals = most(bounds.GoalsPerMinute);
    bounded.MyGoalsScored = Clamp(bounded.MyGoalsScored, goals);
    // My goals are cut first and the opponent gets what remains. With a total of 6, a reported 5
    // to 4 becomes 5 to 1.
    bounded.OpponentGoalsScored = Clamp(bounded.OpponentGoalsScored, goals - bounded.MyGoalsScored);
    bounded.NumberOfSuccessfulPasses = Clamp(bounded.NumberOfSuccessfulPasses, most(bounds.PassesPerMinute));
    bounded.NumberOfSuccessfulTackles =
        Clamp(bounded.NumberOfSuccessfulTackles, most(bounds.TacklesPerMinute));
    bounded.AbilitiesTriggeredCount = Clamp(bounded.AbilitiesTriggeredCount, most(bounds.AbilitiesPerMinute));
    bounded.SkillsTriggeredCount = Clamp(bounded.SkillsTriggeredCount, most(bounds.SkillsPerMinute));
    // Derived again, because cutting the goals can change who leads.
    bounded.Outcome = OutcomeOf(bounded);
    return bounded;
}

}  // namespace orvo::MatchResultRules
