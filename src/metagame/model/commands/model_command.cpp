/*
 * Runs a command on a copy of the player's data with the clock fixed at one instant. The outcome
 * carries the changed data under the original time context, plus the events; a throw leaves the
 * caller's model unchanged.
 */
#include "metagame/model/commands/model_command.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(IModelCommand) {}
ORVO_WIRE_TYPE(IModelCommand, "Orvo.Shared.Commands.IModelCommand", "Orvo.Shared")

CommandOutcome RunCommand(const MetaGameModel& model, const IModelCommand& command, DateTime now,
                          ICommandAuthority* authority) {
    MetaGameModel copy(model.SharedConfigs(), model.GetUserData(), std::make_shared<FixedTimeContext>(now));
    CommandContext context{copy, {}, authority};
    command.Execute(context);
    return {
        MetaGameModel(model.SharedConfigs(), std::move(copy.MutableUserData()), model.SharedTimeContext()),
        std::move(context.Events)};
}

}  // namespace orvo
