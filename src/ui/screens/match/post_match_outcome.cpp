#include "ui/screens/match/post_match_outcome.h"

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

}  // namespace orvo::PostMatch
