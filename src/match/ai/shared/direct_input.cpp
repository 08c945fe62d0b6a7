/*
 * Connects a computer controller's input accumulator to the team: its three action events go to
 * the team controller, and its state goes into the team's input once per call.
 */
#include "match/ai/shared/direct_input.h"

#include "engine/core/clock.h"

namespace orvo::ai {

void ForwardActionEvents(InputAccumulator& accumulator, ITeamController& teamController,
                         std::function<const IReadOnlyBasePlayer*()> steered, std::vector<Disposable>& listeners) {
    // The team controller is captured by reference and `steered` by copy, so the team controller
    // must outlive the handles in `listeners`.
    auto forward = [&teamController, steered](InputActionState phase) {
        return [&teamController, steered, phase](InputActionName action, const InputActionData& data) {
            if (const IReadOnlyBasePlayer* player = steered()) {
                teamController.OnPlayerAction(phase, *player, action, data);
            }
        };
    };
    listeners.push_back(accumulator.ActionBeginCharging.Subscribe(forward(InputActionState::StartCharge)));
    listeners.push_back(accumulator.ActionUpdateCharging.Subscribe(forward(InputActionState::Charging)));
    listeners.push_back(accumulator.ActionExecuted.Subscribe(forward(InputActionState::Execute)));
}

void WriteAndAdvance(InputAccumulator& accumulator, const IReadOnlyBasePlayer& player, TeamInputData& teamInputData,
                     const AIMatchContext& match) {
    // Written before the update: advancing first could move an executed action on before it
    // reached the player's slot.
    accumulator.TrySetPlayerInputData(player, teamInputData);
    float dt = match.runnerDeltaTime ? match.runnerDeltaTime() : 0.0f;
    accumulator.Update(dt > 0 ? dt : Clock::Main().DeltaTime());
}

}  // namespace orvo::ai
