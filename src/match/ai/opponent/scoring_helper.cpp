/*
 * Turns a frame's table of action scores into one action by a weighted draw.
 * SelectActionFromScores draws a random value, passes it through the settings' curve to get a bias
 * and hands that to SelectActionWithBias, which does the choosing and can be called alone with a
 * fixed bias for a repeatable result. Entries whose score is not above zero are ignored on both
 * paths, and a table without a positive score yields None. The functions keep no state of their
 * own; the table belongs to the caller and is only read here.
 */
#include "match/ai/opponent/scoring_helper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "foundation/collections/key_name.h"
#include "match/ai/settings/i_ai_user_settings.h"

namespace orvo::ai {

void ScoreTable::Set(ScoringActions action, float score) {
    for (auto& entry : _entries) {
        if (entry.first == action) {
            entry.second = score;
            return;
        }
    }
    _entries.emplace_back(action, score);
}

namespace ScoringHelper {

ScoringActions SelectActionFromScores(const IAIUserSettings& aiUserSettings, const ScoreTable& scores) {
    // The bias is drawn only when there is something to choose, so an empty table draws nothing.
    bool any = std::any_of(scores.Entries().begin(), scores.Entries().end(),
                           [](const auto& entry) { return entry.second > 0; });
    if (!any) {
        return ScoringActions::None;
    }
    // The curve shapes the uniform draw before it is used. With the default keys a draw of 0.5
    // becomes bias 1 and takes the highest score, while draws at 0 or 1 become bias 0 and take the
    // lowest positive one.
    return SelectActionWithBias(aiUserSettings, scores, aiUserSettings.RandomBiasFromCurve(Random::Main().Value()));
}

// Walks the scores from lowest to highest and returns the first action whose cumulative weight
// reaches bias times the total. Scores 0.2 and 0.5 with multipliers 1.5 and 1.25 weigh 0.3 and
// 0.625, total 0.925: bias 0.3 aims at 0.2775 and takes the first, bias 0.5 aims at 0.4625 and
// takes the second.
ScoringActions SelectActionWithBias(const IAIUserSettings& aiUserSettings, const ScoreTable& scores, float bias) {
    std::vector<ScoreData> list;
    float sum = 0;
    for (const auto& [action, score] : scores.Entries()) {
        if (score > 0) {
            list.push_back(ScoreData{score, 1.0f, action});
            sum += score;
        }
    }
    if (list.empty()) {
        return ScoringActions::None;
    }
    // Ascending order ties a larger bias to a higher score. std::sort is not stable, so the order
    // of equal scores is unspecified and must not be relied on.
    std::sort(list.begin(), list.end(),
                     [](const ScoreData& a, const ScoreData& b) { return a.score < b.score; });
    const float multipliers[3] = {aiUserSettings.FirstPlaceMultiplier(), aiUserSettings.SecondPlaceMultiplier(),
                                  aiUserSettings.ThirdPlaceMultiplier()};
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        list[i].multiplier = multipliers[i];
        // The plain score is already in the sum, so only the multiplier's extra share is added.
        // This keeps the sum equal to the total of score times multiplier that the walk below
        // accumulates.
        sum += (multipliers[i] - 1.0f) * list[i].score;
    }
    // A bias of 1 or more takes the highest score directly, so this end of the range does not
    // depend on the rounding of the running total.
    if (bias >= 1.0f) {
        return list.back().action;
    }
    float running = 0;
    for (const ScoreData& entry : list) {
        running += entry.score * entry.multiplier;
        if (bias * sum <= running) {
            return entry.action;
        }
    }
    return ScoringActions::None;
}

// Prints the entries in the order given, each as its weighted score. The selected value is printed
// as passed in and is not looked up in the list, so the caller must supply a matching pair.
std::string PrintDebug(ScoringActions selected, float selectedValue, const std::vector<ScoreData>& sorted) {
    std::string text = fmt::format("Selected Action: {}\nSelected Score: {:.4f}\n\nAction Values\n",
                                   KeyName(selected), selectedValue);
    for (const ScoreData& entry : sorted) {
        text += fmt::format("{}: {}\n", KeyName(entry.action), entry.score * entry.multiplier);
    }
    return text;
}

}  // namespace ScoringHelper

}  // namespace orvo::ai
