// What the post-match screen shows of a match's result: the outcome from the local side's point of view and
// the XP lines.
#pragma once
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_result.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class IReadMetaGameModel;

namespace PostMatch {

enum class Outcome { Victory, Defeat, Draw };
/// A draw on equal goals, else a victory when the local side scored more.
Outcome OutcomeOf(const GameplayResult& result);
const char* WordOf(Outcome outcome);
/// The XP lines of the match as the model counts them; none for a result without a defined outcome.
std::vector<MatchResultXPGainResult> XpLines(const GameplayResult& result, const IReadMetaGameModel& model);

}  // namespace PostMatch

}  // namespace orvo
