/*
 * Registers the fields of the animator graph's records under the names used in settings files, and
 * checks a graph for mistakes that playback could not handle. Validate goes through the parameters
 * first, then layer by layer through states, default state and transitions, since the later checks
 * look names up among those already accepted. The helpers hand every problem to Refuse, which
 * throws, so the first problem ends the walk and the graph itself is left unchanged. A static
 * initialiser gives this check, and the clip's own, to Content.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/content/content.h"

namespace orvo {

ORVO_REGISTER(StateMachineBehaviour) {}

ORVO_REGISTER(AnimatorParameter) {
    // The strings are the keys in the asset and must stay the same when a member is renamed, or
    // existing files lose that value. All three defaults are registered whatever the parameter's
    // type.
    type.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

ORVO_REGISTER(AnimatorCondition) {
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

ORVO_REGISTER(AnimatorTransition) {
    type.Field("to", &AnimatorTransition::to)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf)
        .Field("conditions", &AnimatorTransition::conditions);
}

ORVO_REGISTER(AnimatorState) {
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions)
        .Field("behaviours", &AnimatorState::behaviours);
}

ORVO_REGISTER(AnimatorLayer) {
    type.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

ORVO_REGISTER(AnimatorController) {
    type.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

namespace {

// Does not return, so callers carry on as if their check had held: CheckTransitions reads
// parameter->type right after its null test.
[[noreturn]] void Refuse(const AnimatorController& controller, const std::string& problem) {
    std::string name = controller.GetName().empty() ? "An animator controller" : controller.GetName();
    throw std::invalid_argument(name + ": " + problem);
}

// The result points into controller.parameters and holds only while that vector is unchanged.
// Validate has refused repeated names before the first call, so the first match is the only one.
const AnimatorParameter* FindParameter(const AnimatorController& controller, const std::string& name) {
    for (const auto& parameter : controller.parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// Bool and Trigger take If and IfNot, Float takes Greater and Less, Int takes all four
// comparisons. Int is written as an exclusion: a mode added to the enum would be accepted for Int
// and refused for the other types until it is listed here.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

bool Finite(float value) { return std::isfinite(value); }

// Rethrows the clip's own complaint with the controller and the "Layer.State" place in front.
// Exceptions other than invalid_argument pass through as they are.
void CheckClip(const AnimatorController& controller, const std::string& where, const AnimationClip& clip) {
    try {
        clip.Validate();
    } catch (const std::invalid_argument& error) {
        Refuse(controller, "the clip of " + where + ": " + error.what());
    }
}

// `states` must already hold every state name of the layer; `from` serves only the message.
void CheckTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                      const std::set<std::string>& states, const std::vector<AnimatorTransition>& transitions,
                      const std::string& from) {
    for (const auto& transition : transitions) {
        std::string where = "the transition of " + layer.name + "." + from + " to \"" + transition.to + "\"";
        if (states.count(transition.to) == 0) {
            Refuse(controller, where + " leads to no state of its layer");
        }
        // The finite test is needed beside the comparison, because NaN < 0 is false and would slip
        // through. Zero passes and means a cut.
        if (!Finite(transition.duration) || transition.duration < 0.0f) {
            Refuse(controller, where + " has a negative or endless duration");
        }
        // Only finiteness is required. Playback does not wrap a state's time, so an exit time of
        // 2.5 waits for two and a half lengths of the state.
        if (!Finite(transition.exitTime)) {
            Refuse(controller, where + " has no finite exit time");
        }
        if (!transition.hasExitTime && transition.conditions.empty()) {
            Refuse(controller,
                   where + " has neither a condition nor an exit time: it would fire every frame");
        }
        for (const auto& condition : transition.conditions) {
            const AnimatorParameter* parameter = FindParameter(controller, condition.parameter);
            if (parameter == nullptr) {
                Refuse(controller, where + " tests the unknown parameter \"" + condition.parameter + "\"");
            }
            if (!ModeFits(parameter->type, condition.mode)) {
                Refuse(controller, where + " tests " + condition.parameter + " in a way its type cannot take");
            }
        }
    }
}

// The content build loads every settings asset: a graph or clip the animator would drop fails it there.
const bool g_checkedOnLoad = [] {
    // Runs during static initialisation; the bool exists only to give the lambda a place to run.
    // Each check receives an untyped pointer and casts it back, so the registered type and the
    // cast must name the same class.
    Content::AddSettingsCheck(AnimatorController::StaticType(), [](const void* controller) {
        static_cast<const AnimatorController*>(controller)->Validate();
    });
    Content::AddSettingsCheck(TypeInfoOf<AnimationClip>(),
                              [](const void* clip) { static_cast<const AnimationClip*>(clip)->Validate(); });
    return true;
}();

}  // namespace

void AnimatorController::Validate() const {
    if (layers.empty()) {
        Refuse(*this, "has no layer");
    }
    std::set<std::string> names;
    for (const auto& parameter : parameters) {
        // insert().second is false when the name was already there, so one set finds repeats as it
        // fills.
        if (parameter.name.empty() || !names.insert(parameter.name).second) {
            Refuse(*this, "the parameter \"" + parameter.name + "\" is empty or repeated");
        }
    }
    std::set<std::string> layerNames;
    for (const auto& layer : layers) {
        // Unlike parameters and states, a layer may have an empty name, but a second unnamed one
        // counts as a repeat.
        if (!layerNames.insert(layer.name).second) {
            Refuse(*this, "the layer \"" + layer.name + "\" is repeated");
        }
        if (!Finite(layer.weight)) {
            Refuse(*this, "the weight of layer " + layer.name + " is not a number");
        }
        if (layer.states.empty()) {
            Refuse(*this, "the layer \"" + layer.name + "\" has no state");
        }
        std::set<std::string> states;
        for (const auto& state : layer.states) {
            if (state.name.empty() || !states.insert(state.name).second) {
                Refuse(*this, "the state \"" + state.name + "\" of layer " + layer.name + " is empty or repeated");
            }
            std::string where = layer.name + "." + state.name;
            if (state.clip) {
                CheckClip(*this, where, *state.clip);
            }
            // Zero and negative speeds pass: the state then stands still or runs back towards its
            // start.
            if (!Finite(state.speed)) {
                Refuse(*this, "the speed of " + where + " is not a number");
            }
            if (!state.speedParameter.empty()) {
                const AnimatorParameter* speed = FindParameter(*this, state.speedParameter);
                if (speed == nullptr || speed->type != AnimatorParameterType::Float) {
                    Refuse(*this, "the speed parameter of " + layer.name + "." + state.name + " is not a Float");
                }
            }
        }
        if (!layer.defaultState.empty() && states.count(layer.defaultState) == 0) {
            Refuse(*this, "the default state \"" + layer.defaultState + "\" is not a state of " + layer.name);
        }
        // A second loop, because a transition may lead to a state listed later: Move, the first
        // state, may go to KickR, the second, which is known only once the set is complete.
        for (const auto& state : layer.states) {
            CheckTransitions(*this, layer, states, state.transitions, state.name);
        }
        CheckTransitions(*this, layer, states, layer.anyStateTransitions, "AnyState");
    }
}

}  // namespace orvo
