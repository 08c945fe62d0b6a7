/*
 * Computes the figures the post-match pages display, without touching any widget. Statistics
 * become rounded text or percentage shares. For the league bar, MakeLeagueRankBar picks the rank
 * to draw in and both fill levels; LeagueRankBarSequence then decides what follows the end of the
 * animation, and Demote swaps in the bar of the lower rank.
 */
#include "ui/screens/season/post_match_results.h"

#include <cmath>

#include <fmt/format.h>

#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/season/track_math.h"

namespace orvo {

std::string FormatResultValue(float value, bool isShowPercent) {
    // Converting NaN or infinity to an integer is undefined, hence the guard. In the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    const long long whole = std::isfinite(value) ? static_cast<long long>(std::nearbyint(value)) : 0;
    return isShowPercent ? fmt::format("{}%", whole) : fmt::format("{}", whole);
}

std::pair<float, float> ResultShares(float home, float away) {
    const float total = home + away;
    return {home / total * 100.0f, away / total * 100.0f};
}

float RankBarFill(const TrophyRoadConfig& rank, const TrophyRoadConfig* next, int trophies) {
    // Keeps an empty or reversed span away from TrackFill.
    if (next == nullptr || next->TrophyRequired <= rank.TrophyRequired)
        return 1.0f;
    return TrackFill(static_cast<float>(rank.TrophyRequired), static_cast<float>(next->TrophyRequired),
                     static_cast<float>(trophies));
}

namespace {

LeagueRankBar BarIn(std::shared_ptr<TrophyRoadConfig> rank, std::shared_ptr<TrophyRoadConfig> next, int from,
                    int to) {
    LeagueRankBar bar;
    bar.shown = true;
    bar.rankTrophies = rank->TrophyRequired;
    bar.hasSpan = next != nullptr && next->TrophyRequired > rank->TrophyRequired;
    bar.nextRankTrophies = next != nullptr ? next->TrophyRequired : rank->TrophyRequired;
    // Both fills and the requirements are read before the pointers are moved into the bar below;
    // moving earlier would leave null pointers to dereference.
    bar.before = RankBarFill(*rank, next.get(), from);
    bar.after = RankBarFill(*rank, next.get(), to);
    bar.rank = std::move(rank);
    bar.nextRank = std::move(next);
    return bar;
}

}  // namespace

LeagueRankBar MakeLeagueRankBar(const IReadMetaGameModel& model, int oldTrophies, int currentTrophies) {
    auto ranks = model.CalculateLeagueRankFromTrophyCount(oldTrophies);
    if (!ranks.first || (!ranks.second && currentTrophies >= oldTrophies))
        return {};
    // With a top rank at 1000, falling from 1020 to 980 draws the bar of the rank that holds 980.
    // Falling to 1010 finds the top rank again: the bar is shown, but has no span and is full at
    // both ends.
    if (!ranks.second)
        ranks = model.CalculateLeagueRankFromTrophyCount(currentTrophies);
    if (!ranks.first)
        return {};
    return BarIn(ranks.first, ranks.second, oldTrophies, currentTrophies);
}

LeagueRankBarSequence::Next LeagueRankBarSequence::OnBarAnimationEnded() {
    // Tested first because a bar without a span is always full, and would otherwise be taken for a
    // promotion.
    if (!_bar.shown || !_bar.hasSpan)
        return Next::None;
    if (_bar.after >= 1.0f)
        return Next::Promotion;
    // A demotion that lands exactly on the new rank's requirement drains its bar to 0 again: it is still the
    // one demotion.
    if (_bar.after <= 0.0f && !_demoted)
        return Next::Demotion;
    return Next::None;
}

bool LeagueRankBarSequence::Demote(const IReadMetaGameModel& model, int oldTrophies, int currentTrophies) {
    // Set before any early return, so an attempt that finds no lower rank also counts and
    // OnBarAnimationEnded does not ask for a demotion again.
    _demoted = true;
    auto before = model.CalculateLeagueRankFromTrophyCount(oldTrophies);
    auto now = model.CalculateLeagueRankFromTrophyCount(currentTrophies);
    if (!before.first || !now.first)
        return false;
    const bool lower = static_cast<int>(now.first->LeagueTier) < static_cast<int>(before.first->LeagueTier) ||
                       now.first->LeagueRank < before.first->LeagueRank;
    if (!lower)
        return false;
    // Both ends are built from the current count; only the start is then raised to full, so the
    // bar drains to the player's real position.
    _bar = BarIn(now.first, now.second, currentTrophies, currentTrophies);
    _bar.before = 1.0f;
    return true;
}

}  // namespace orvo
