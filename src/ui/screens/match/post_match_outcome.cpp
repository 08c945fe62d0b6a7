#include "ui/screens/match/post_match_outcome.h"

#include <algorithm>

#include "metagame/model/configs/general_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/home/match_result_routing.h"

namespace orvo::PostMatch {

Outcome OutcomeOf(const GameplayResult& result) {
    if (result.goalsScoredHome == result.goalsScoredAway)
        return Outcome::Draw;
    const int mine = result.IsLocalTeamHome ? result.goalsScoredHome : result.goalsScoredAway;
    const int theirs = result.IsLocalTeamHome ? result.goalsScoredAway : result.goalsScoredHome;
    return mine > theirs ? Outcome::Victory : Outcome::Defeat;
}

const char* WordOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Victory:
            return "Victory";
        case Outcome::Defeat:
            return "Defeat";
        case Outcome::Draw:
            return "Draw";
    }
    return "Draw";
}

std::vector<MatchResultXPGainResult> XpLines(const GameplayResult& result, const IReadMetaGameModel& model) {
    const std::optional<PlayerEndMatchStats> stats = GameplaySessionHelpers::TryConvertGameplayResult(result);
    return stats ? model.CalculateXPGainFromMatchResult(*stats) : std::vector<MatchResultXPGainResult>{};
}

std::vector<Item> MatchGains(const GameplayResult& result, const IReadMetaGameModel& model) {
    std::vector<Item> gains;
    const std::optional<PlayerEndMatchStats> stats = GameplaySessionHelpers::TryConvertGameplayResult(result);
    if (!stats)
        return gains;
    if (auto rewards = model.Find<MatchResultRewardsConfig>("MatchResultRewardsConfig")) {
        const int coins = stats->Outcome == PlayerEndMatchOutcome::MyVictory ? rewards->VictoryCoins
                          : stats->Outcome == PlayerEndMatchOutcome::Draw    ? rewards->DrawCoins
                                                                             : rewards->LoseCoins;
        if (coins > 0)
            gains.emplace_back("Coin", coins);
    }
    int xp = 0;
    for (const MatchResultXPGainResult& line : model.CalculateXPGainFromMatchResult(*stats))
        xp += std::max(line.XPAmount, 0);
    if (xp > 0)
        gains.emplace_back("Xp", xp);
    return gains;
}

}  // namespace orvo::PostMatch
