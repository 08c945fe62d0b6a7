/*
 * Pure helpers that turn a match result into an outcome, a word, XP lines and letter poses; they
 * keep no state, so the same input gives the same answer.
 */
#include "ui/screens/match/post_match_outcome.h"

#include <algorithm>
#include <cmath>

#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/home/match_result_routing.h"

namespace orvo {

ORVO_REGISTER(TextColorGradient) {
    type.Field("topLeft", &TextColorGradient::topLeft)
        .Field("topRight", &TextColorGradient::topRight)
        .Field("bottomLeft", &TextColorGradient::bottomLeft)
        .Field("bottomRight", &TextColorGradient::bottomRight);
}

}  // namespace orvo

namespace orvo::PostMatch {

// Goals are stored by home and away, so they are swapped to the local side's view first: at 1-3
// with the local team away, mine is 3 and theirs 1, a victory.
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
    // Reached only by a value outside the enum.
    return "Draw";
}

std::vector<MatchResultXPGainResult> XpLines(const GameplayResult& result, const IReadMetaGameModel& model) {
    const std::optional<PlayerEndMatchStats> stats = GameplaySessionHelpers::TryConvertGameplayResult(result);
    return stats ? model.CalculateXPGainFromMatchResult(*stats) : std::vector<MatchResultXPGainResult>{};
}

LetterPose LetterAt(float progress, const AnimationCurve& easing, float slideDistance) {
    if (!(progress < 1))  // at rest, NaN included
        return {0, 255};
    float eased = easing.Evaluate(std::clamp(progress, 0.0f, 1.0f));
    // A curve may overshoot or return a non-finite value; the first is clamped and the second
    // counts as landed. An eased 0.5 with a slide distance of 1 gives lift 0.5 and alpha 128, from
    // 127.5.
    eased = std::isfinite(eased) ? std::clamp(eased, 0.0f, 1.0f) : 1.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return {slideDistance * (1 - eased), static_cast<int>(std::nearbyint(eased * 255.0f))};
}

AnimationCurve DefaultLetterEasing() { return AnimationCurve::EaseThrough({{0, 0}, {1, 1}}); }

}  // namespace orvo::PostMatch
