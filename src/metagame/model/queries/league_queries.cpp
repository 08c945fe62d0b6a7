/*
 * Works out player level progress, the XP lines of a match, the league rank for a trophy count and
 * the state of season rewards. Rank questions rest on the trophy road sorted by required trophies:
 * the lookup walks that order, and the rank-up check compares its result with the stored tier.
 * Reward questions join the current season's road with the acquirable and acquired ids in the
 * league data. Nothing here changes the player; missing configuration yields an empty result in
 * some queries and a MetaGameModelError in others.
 */
#include <algorithm>
#include <cmath>

#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/helpers/text_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "metagame/model/rules/match_result_rules.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
namespace {

std::string WithArgument(std::string text, const std::string& argument) {
    // The text must contain "{0}": otherwise find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("{0}"), 3, argument);
    return text;
}

}  // namespace

bool IReadMetaGameModel::CanUpgradePlayerLevel() const {
    const int level = GetUserData().ProfileData.Level;
    // The cap is the highest configured level, not the number of rows. At or above it there is
    // nothing to upgrade to.
    int maxLevel = 0;
    for (const auto& config : Configs().GetAll<PlayerLevelConfig>()) {
        maxLevel = std::max(maxLevel, config->PlayerLevel);
    }
    if (level >= maxLevel) {
        return false;
    }
    // Below the cap the next row has to exist. With rows 1, 2 and 4, a player at level 2 gets the
    // error for level 3.
    auto next = Find<PlayerLevelConfig>("PlayerLevelConfig_" + std::to_string(level + 1));
    if (next == nullptr) {
        throw MetaGameModelError(WithArgument("Attempting to get invalid player level config for level {0}",
                                              std::to_string(level + 1)));
    }
    return GetCurrencyAmountByType("Xp") >= next->TotalXpRequired;
}

std::vector<MatchResultXPGainResult> IReadMetaGameModel::CalculateXPGainFromMatchResult(
    const PlayerEndMatchStats& reported) const {
    auto config = Configs().Get<MatchResultXpConfig>("MatchResultXpConfig");
    // The goals bounded first, so that no product below leaves 32 bits.
    PlayerEndMatchStats stats = reported;
    stats.MyGoalsScored = std::clamp(stats.MyGoalsScored, 0, MatchResultRules::kMaxCount);
    stats.OpponentGoalsScored = std::clamp(stats.OpponentGoalsScored, 0, MatchResultRules::kMaxCount);
    auto xp = [&](double multiplier) {
        // Negative products become 0 and large ones stop at 1e9, which fits 32 bits after
        // rounding. Halves round away from zero: a base of 50 times 0.25 is 12.5 and gives 13.
        const double amount = std::clamp(static_cast<double>(config->BaseXp) * multiplier, 0.0, 1.0e9);
        return static_cast<std::int32_t>(std::lround(amount));
    };
    using T = MatchResultRewardGainItemType;
    std::vector<MatchResultXPGainResult> lines;
    // Without a goal the line is left out altogether, not listed with 0 XP.
    auto goalLine = [&] {
        if (stats.MyGoalsScored >= 1) {
            lines.push_back({T::Goal, xp(static_cast<double>(stats.MyGoalsScored) * config->GoalMultiplier)});
        }
    };
    switch (stats.Outcome) {
        case PlayerEndMatchOutcome::MyVictory:
            lines.push_back({T::Victory, xp(config->VictoryMultiplier)});
            goalLine();
            // A 3:1 win with a base of 100 and a margin multiplier of 0.5 gives 2 * 0.5 * 100 =
            // 100. If the reported goals show no lead, the clamp in `xp` makes this 0, but the
            // line is still listed.
            lines.push_back(
                {T::Margin, xp(static_cast<double>(stats.MyGoalsScored - stats.OpponentGoalsScored) *
                               config->MarginMultiplier)});
            break;
        case PlayerEndMatchOutcome::MyDefeat:
            lines.push_back({T::Lose, xp(config->LoseMultiplier)});
            goalLine();
            break;
        case PlayerEndMatchOutcome::Draw:
            lines.push_back({T::Draw, xp(config->DrawMultiplier)});
            goalLine();
            break;
    }
    return lines;
}

std::vector<std::shared_ptr<TrophyRoadConfig>> IReadMetaGameModel::GetAllTrophyRoadConfig() const {
    auto road = Configs().GetAll<TrophyRoadConfig>();
    // The rank lookup stops at the first step it cannot reach, so it depends on this ascending
    // order.
    std::stable_sort(road.begin(), road.end(),
                     [](const auto& a, const auto& b) { return a->TrophyRequired < b->TrophyRequired; });
    return road;
}

std::pair<std::shared_ptr<TrophyRoadConfig>, std::shared_ptr<TrophyRoadConfig>>
IReadMetaGameModel::CalculateLeagueRankFromTrophyCount(int trophyCount) const {
    auto road = GetAllTrophyRoadConfig();
    if (road.empty()) {
        throw MetaGameModelError("TrophyRoadConfig is null or Empty!");
    }
    // A count below the lowest step has no rank, and the walk below would wrongly settle on the
    // first one.
    if (trophyCount < road.front()->TrophyRequired) {
        throw MetaGameModelError(WithArgument(
            "TrophyRoadConfig has no rank that supports trophy count of {0}", std::to_string(trophyCount)));
    }
    // Advances while the next step is reached. With steps at 0, 100 and 300, a count of 150
    // returns the steps at 100 and 300; from 300 upwards the second is null.
    std::size_t at = 0;
    while (at + 1 < road.size() && road[at + 1]->TrophyRequired <= trophyCount) {
        ++at;
    }
    return {road[at], at + 1 < road.size() ? road[at + 1] : nullptr};
}

bool IReadMetaGameModel::CanUpgradeLeagueRank() const {
    const UserLeagueData& league = GetUserData().LeagueData;
    // Strictly greater, so a trophy count that has fallen to a lower tier never reports an
    // upgrade.
    return CalculateLeagueRankFromTrophyCount(league.CurrentTrophyCount).first->LeagueTier >
           league.CurrentLeagueTier;
}

std::vector<std::string> IReadMetaGameModel::GetAutoClaimableRewardIdsOnRankUp() const {
    // The trophy road shows a reward on the step of its trophy count, and claims it there. The rewards of the
    // road the current count has reached on a step are left for it; every other acquirable one (a reward
    // between the steps, which the road never shows) comes with the rank-up.
    const int trophies = GetUserData().LeagueData.CurrentTrophyCount;
    std::vector<int> stepsReached;
    for (const auto& step : GetAllTrophyRoadConfig()) {
        if (step->TrophyRequired <= trophies) {
            stepsReached.push_back(step->TrophyRequired);
        }
    }
    // With steps at 0 and 100 and 120 trophies, a reward at 100 is left for the road while one at
    // 50 is claimed automatically. Without a season or its road this list stays empty, and all
    // acquirable ids are returned.
    std::vector<std::string> onTheRoad;
    if (auto season = GetCurrentSeasonPassConfig()) {
        if (auto road = Find<SeasonTrophyRoadRewardsConfig>(season->TrophyRoadRewardId)) {
            for (const auto& reward : road->TrophyRoadRewards) {
                if (std::find(stepsReached.begin(), stepsReached.end(), reward.TrophyRequired) !=
                    stepsReached.end()) {
                    onTheRoad.push_back(reward.Id);
                }
            }
        }
    }
    std::vector<std::string> result;
    for (const std::string& id : GetUserData().LeagueData.CanAcquireRewardIds) {
        if (!Contains(onTheRoad, id)) {
            result.push_back(id);
        }
    }
    return result;
}

bool IReadMetaGameModel::CanAcquireSeasonReward(const std::string& rewardId) const {
    return Contains(GetUserData().LeagueData.CanAcquireRewardIds, rewardId);
}

bool IReadMetaGameModel::HasUserUnviewedTrophyLeagueDataChanges() const {
    const UserLeagueData& league = GetUserData().LeagueData;
    // A loss of trophies counts as a change as well as a gain.
    return league.CurrentTrophyCount != league.UserViewedTrophyCount;
}

std::vector<std::string> IReadMetaGameModel::GetUnAcquiredSeasonRewardsConfigIds() const {
    std::vector<std::string> result;
    auto season = GetCurrentSeasonPassConfig();
    if (season == nullptr) {
        return result;
    }
    auto road = Find<SeasonTrophyRoadRewardsConfig>(season->TrophyRoadRewardId);
    if (road == nullptr) {
        return result;
    }
    const UserLeagueData& league = GetUserData().LeagueData;
    for (const auto& reward : road->TrophyRoadRewards) {
        // Judged from the trophy count and the acquired ids alone; CanAcquireRewardIds is not
        // consulted. A reward exactly at the current count is included.
        if (reward.TrophyRequired <= league.CurrentTrophyCount &&
            !Contains(league.AcquiredRewardIds, reward.Id)) {
            result.push_back(reward.Id);
        }
    }
    return result;
}

// Throws when the season or its road is missing, where GetUnAcquiredSeasonRewardsConfigIds returns
// an empty list, so callers must know that a season is active.
std::shared_ptr<SeasonTrophyRoadRewardsConfig> IReadMetaGameModel::GetCurrentSeasonTrophyRoadConfig() const {
    auto season = GetCurrentSeasonPassConfig();
    if (season == nullptr) {
        throw MetaGameModelError(
            "Attempting to get active trophy road config when there's no active season!");
    }
    auto road = Find<SeasonTrophyRoadRewardsConfig>(season->TrophyRoadRewardId);
    if (road == nullptr) {
        throw MetaGameModelError("Unable to find Trophy Road Config Id of " + season->TrophyRoadRewardId +
                                 " for " + season->Id + "!");
    }
    return road;
}

}  // namespace orvo
