// An animator graph: parameters, and layers of states joined by transitions. A settings asset
// (settings/Animation/<Name>.yaml), referred to by an Animator's `controller` field:
//
//   type: AnimatorController
//   parameters:
//     - {name: Speed, type: Float}
//     - {name: ShotStart, type: Trigger}
//   layers:
//     - name: Base
//       defaultState: Move
//       states:
//         - name: Move
//           clip: {settings: Animation/Clips/Run}
//           transitions:
//             - to: KickR
//               duration: 0.1                       # seconds of cross-fade
//               conditions: [{parameter: ShotStart, mode: If}]
//         - name: KickR
//           clip: {settings: Animation/Clips/KickR}
//           speedParameter: PlaybackSpeed            # optional: the clip's speed is multiplied by it
//           behaviours: [{type: SomeStateBehaviour}] # registered StateMachineBehaviour records
//           transitions:
//             - {to: Move, hasExitTime: true, exitTime: 0.9, duration: 0.15}
//       anyStateTransitions: []                      # checked before the current state's own
//     - {name: RaisedHand, weight: 0, states: [...]}
//
// Names are matched by Animator::StringToHash of the name; a state's full path is "<Layer>.<State>".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace orvo {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ORVO_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

/// If / IfNot test a bool or trigger; Greater, Less, Equals, NotEqual compare a float or int with the
/// threshold (Equals and NotEqual for ints only).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ORVO_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    ORVO_STRUCT(AnimatorParameter)
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    ORVO_STRUCT(AnimatorCondition)
};

struct AnimatorTransition {
    std::string to;
    /// With an exit time the transition waits until the state's normalised time reaches `exitTime`.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Cross-fade length in seconds (0: a cut).
    float duration = 0.1f;
    /// Any-state transitions only: may the transition start while its target is already playing?
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;

    ORVO_STRUCT(AnimatorTransition)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: a state of one second with no events
    float speed = 1.0f;
    std::string speedParameter;  // a Float parameter multiplying `speed`, or empty
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    ORVO_STRUCT(AnimatorState)
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;  // the first layer's weight is always 1
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    ORVO_STRUCT(AnimatorLayer)
};

class AnimatorController : public Object {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// Throws std::invalid_argument naming the first problem: no layer, a layer without states, a repeated
    /// name, a default state or transition target that is not a state of its layer, a condition on an
    /// unknown parameter or of a mode its type cannot take, a speed parameter that is not a Float.
    void Validate() const;

    ORVO_TYPE(AnimatorController, Object);
};

}  // namespace orvo
