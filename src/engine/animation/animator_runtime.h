// The graph as an Animator plays it: the controller resolved to indices and hashes, and each layer's
// playing states. Shared by the animator's source files only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"

namespace orvo {

struct Animator::Runtime {
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int target = -1;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
        std::vector<Condition> conditions;
    };
    struct State {
        int shortHash = 0;
        int fullHash = 0;
        const AnimationClip* clip = nullptr;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        int speedParameter = -1;
        std::vector<Transition> transitions;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };
    using Parameter = Animator::ParameterValue;
    /// One state playing on a layer: its time in seconds since it started.
    struct Playing {
        int state = -1;
        double time = 0.0;
        bool fresh = true;  // events at its start time have yet to fire
    };
    struct Layer {
        int hash = 0;
        float weight = 1.0f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
        Playing current;
        Playing next;  // state -1 outside a transition
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
        bool hooked = false;  // some state of the layer has behaviours (fixed once built)
    };

    std::shared_ptr<AnimatorController> controller;  // keeps the clips the states point at alive
    std::uint64_t stamp = 0;  // unique to this build of the graph, never 0: what parameter handles check
    std::vector<Parameter> parameters;
    // Open addressing over the parameters by hash (a power of two, at least twice their count, so a probe
    // always meets an empty slot): the index of a parameter, or -1.
    std::vector<int> parameterSlots;
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    bool stepping = false;
    int playing = 0;  // Play or cross-fade calls under way: their hooks may run, and the runtime must stay

    /// Fills parameterSlots from parameters; a hash met twice keeps its first parameter.
    void IndexParameters() {
        std::size_t size = 4;
        while (size < parameters.size() * 2) {
            size *= 2;
        }
        parameterSlots.assign(size, -1);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            std::size_t slot = SlotOf(parameters[i].hash);
            while (parameterSlots[slot] >= 0 && parameters[parameterSlots[slot]].hash != parameters[i].hash) {
                slot = (slot + 1) & (size - 1);
            }
            if (parameterSlots[slot] < 0) {
                parameterSlots[slot] = static_cast<int>(i);
            }
        }
    }
    /// The parameter's index, or -1 when the graph has none by that hash.
    int FindParameter(int hash) const {
        if (parameterSlots.empty()) {
            return -1;
        }
        for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & (parameterSlots.size() - 1)) {
            int index = parameterSlots[slot];
            if (index < 0 || parameters[index].hash == hash) {
                return index;
            }
        }
    }

private:
    std::size_t SlotOf(int hash) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(hash)) & (parameterSlots.size() - 1);
    }
};


inline AnimatorStateInfo InfoOf(const Animator::Runtime::Layer& layer, const Animator::Runtime::Playing& playing, float speed) {
    AnimatorStateInfo info;
    if (playing.state < 0) {
        return info;
    }
    const Animator::Runtime::State& state = layer.states[playing.state];
    info.shortNameHash = state.shortHash;
    info.fullPathHash = state.fullHash;
    info.length = state.length;
    info.normalizedTime = static_cast<float>(playing.time / state.length);
    info.speed = speed;
    info.loop = state.loop;
    return info;
}


}  // namespace orvo
