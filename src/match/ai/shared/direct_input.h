// What both computer controllers do with their input accumulator: report its actions to the team controller
// as a person's would, and write it into the team's input once per poll.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/disposable.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/core/shared/input_accumulator.h"

namespace orvo::ai {

/// Forwards the accumulator's begin, update and execute events to `teamController` with the player
/// `steered` answers at that moment (nothing while it answers null). The handles go into `listeners`.
void ForwardActionEvents(InputAccumulator& accumulator, ITeamController& teamController,
                         std::function<const IReadOnlyBasePlayer*()> steered, std::vector<Disposable>& listeners);

/// Copies the input into the player's slot, then advances the accumulator by the runner's tick (the
/// frame's delta time without a runner), so an executed action is written exactly once.
void WriteAndAdvance(InputAccumulator& accumulator, const IReadOnlyBasePlayer& player, TeamInputData& teamInputData,
                     const AIMatchContext& match);

}  // namespace orvo::ai
