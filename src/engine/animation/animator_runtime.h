// The graph as an Animator plays it: the controller resolved to indices and hashes, and each layer's
// playing states. Shared by the animator's source files only.
#pragma once
#include <array>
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
    struct Parameter {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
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
    };

    std::shared_ptr<AnimatorController> controller;  // keeps the clips the states point at alive
    std::vector<Parameter> parameters;
    /// The index last found for a hash, by its low bits (-1: none yet): the same few parameters are set
    /// every frame. It belongs to this graph, so a new controller starts with none.
    mutable std::array<std::int32_t, 16> parameterIndexByHash = [] {
        std::array<std::int32_t, 16> slots{};
        slots.fill(-1);
        return slots;
    }();
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    bool stepping = false;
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
