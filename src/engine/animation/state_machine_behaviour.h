// A behaviour attached to an animator state. Authored in the graph as a registered record type; every
// Animator works on its own copy. The hooks run inside Animator::Step (and inside Play and CrossFade for
// the states they leave and enter), on the host too.
#pragma once
#include "engine/core/type_info.h"

namespace orvo {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// When the state starts playing (the start of a transition into it, or a Play).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    /// Every step while the state plays, after its time has advanced.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    /// When the state stops playing (the end of a transition out of it, or a Play of another state).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}

    ORVO_STRUCT(StateMachineBehaviour)
};

}  // namespace orvo
