/*
 * Binds the phase lengths to their names in the settings data and gives callers one place to read
 * them, whether or not the asset exists.
 */
#include "match/core/match/client_state_duration_config.h"

namespace orvo {

ORVO_REGISTER(ClientStateDurationConfig) {
    type.Field("PreKickOffDuration", &ClientStateDurationConfig::PreKickOffDuration)
        .Field("_goalCelebrationDurationDefault", &ClientStateDurationConfig::_goalCelebrationDurationDefault)
        .Field("OwnGoalReactDuration", &ClientStateDurationConfig::OwnGoalReactDuration)
        .Field("TimeUntilScreenFullyCovered", &ClientStateDurationConfig::TimeUntilScreenFullyCovered)
        .Field("SwipeTransitionDuration", &ClientStateDurationConfig::SwipeTransitionDuration)
        .Field("GoalExplosionDuration", &ClientStateDurationConfig::GoalExplosionDuration);
}

const ClientStateDurationConfig& ClientStateDurationConfig::Get() {
    // Built from the member initialisers, so without an asset PreKickOffDuration reads 1.8
    // seconds. Static, because a reference to it is returned.
    static const ClientStateDurationConfig defaults;
    Ref<ClientStateDurationConfig> asset = Instance();
    return asset ? *asset : defaults;
}

}  // namespace orvo
