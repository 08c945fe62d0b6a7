// How long the host's and the clients' timed match phases last (seconds); designer data in
// settings "Singleton/ClientStateDurationConfig".
#pragma once
#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo {

class ClientStateDurationConfig : public ScriptableObjectSingleton<ClientStateDurationConfig> {
public:
    float PreKickOffDuration = 1.8f;
    float _goalCelebrationDurationDefault = 2.5f;
    float OwnGoalReactDuration = 3.6f;
    float TimeUntilScreenFullyCovered = 0.7f;
    float SwipeTransitionDuration = 1.4f;
    float GoalExplosionDuration = 2.0f;

    float GoalCelebrationDuration() const { return _goalCelebrationDurationDefault; }
    /// The asset, or the starting values when the content holds none.
    static const ClientStateDurationConfig& Get();

    ORVO_TYPE(ClientStateDurationConfig, Object);
};

}  // namespace orvo
