/*
 * Runs one input poll for a human controller, with the accumulator holding the movement state from
 * one poll to the next.
 */
#include "match/control/team/human_input.h"

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/action_utils.h"

namespace orvo {

void PopulateHumanInput(InputAccumulator& accumulator, glm::vec2 stick, float acceleration,
                        const IReadOnlyBasePlayer& player, TeamInputData& data) {
    // The previous magnitude is fed back in, so the stick's strength is eased over successive
    // polls by frame time.
    auto [direction, magnitude] = ActionUtils::CalculateMovementValues(stick, accumulator.MovementMagnitude(), acceleration,
                                                                       Clock::Main().DeltaTime());
    accumulator.SetMovementDirection(direction);
    accumulator.SetMovementMagnitude(magnitude);
    // Written before the accumulator advances, so the slot holds the state without this poll's
    // time step.
    accumulator.TrySetPlayerInputData(player, data);
    ILocalClient* client = ClientMatchSystems::LocalClient;
    NetworkRunner* runner = client != nullptr ? client->Runner() : nullptr;
    accumulator.Update(runner != nullptr ? runner->DeltaTime() : Clock::Main().DeltaTime());
}

}  // namespace orvo
