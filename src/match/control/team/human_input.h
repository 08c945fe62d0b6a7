// What the two human direct controllers do alike with their input accumulator.
#pragma once
#include <vector>

#include "match/core/shared/input_accumulator.h"

namespace orvo {

/// One input poll: the smoothed stick into the accumulator, the player's slot written, then the
/// accumulator advanced by the runner's tick (the frame time without a runner).
void PopulateHumanInput(InputAccumulator& accumulator, glm::vec2 stick, float acceleration,
                        const IReadOnlyBasePlayer& player, TeamInputData& data);

/// The accumulator's begin, update and execute events raised as the controller's action events.
template <typename Controller>
void RelayAccumulatorEvents(InputAccumulator& accumulator, Controller& controller, std::vector<Disposable>& into) {
    into.clear();
    into.push_back(accumulator.ActionBeginCharging.Subscribe(
        [&controller](InputActionName name, const InputActionData& data) { controller.InvokeActionStartEvent(name, data); }));
    into.push_back(accumulator.ActionUpdateCharging.Subscribe(
        [&controller](InputActionName name, const InputActionData& data) { controller.InvokeActionUpdateEvent(name, data); }));
    into.push_back(accumulator.ActionExecuted.Subscribe(
        [&controller](InputActionName name, const InputActionData& data) { controller.InvokeActionExecuteEvent(name, data); }));
}

}  // namespace orvo
