// Playing the graph: states started at once or by cross-fade, transitions, state behaviours, clip events.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/animation/animator_runtime.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace orvo {

namespace {

using Runtime = Animator::Runtime;

// Seconds: an event this close after a step's end fires in that step, so that float frame times and summed
// frame deltas still meet at the authored frame.
constexpr double kEventTolerance = 1e-5;
constexpr int kMaxLoopsPerStep = 64;      // a longer step fires the events of its last loops only
constexpr int kMaxNesting = 8;            // Play from a state behaviour's hook from a Play ...

enum class Hook { Enter, Update, Exit };

// Accepts the hash of the short name or of the full "Layer.State" path. The first match in list
// order wins, and -1 means none.
int FindState(const Runtime::Layer& layer, int hash) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].shortHash == hash || layer.states[i].fullHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A condition whose parameter index is negative does not hold, not even for IfNot or NotEqual, so
// it blocks its transition instead of letting it through.
bool ConditionHolds(const Runtime& runtime, const Runtime::Condition& condition) {
    if (condition.parameter < 0) {
        return false;
    }
    const Runtime::Parameter& parameter = runtime.parameters[condition.parameter];
    float value = parameter.type == AnimatorParameterType::Float ? parameter.floatValue
                                                                 : static_cast<float>(parameter.intValue);
    switch (condition.mode) {
        case AnimatorConditionMode::If: return parameter.boolValue;
        case AnimatorConditionMode::IfNot: return !parameter.boolValue;
        case AnimatorConditionMode::Greater: return value > condition.threshold;
        case AnimatorConditionMode::Less: return value < condition.threshold;
        // The threshold is stored as a float and loses its fraction here: 2.9 compares as 2, -1.5
        // as -1.
        case AnimatorConditionMode::Equals: return parameter.intValue == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual: return parameter.intValue != static_cast<int>(condition.threshold);
    }
    return false;
}

// Multiplies the animator's speed, the state's speed and the optional parameter: 1 * 1.5 with a
// parameter of 2 gives 3. A product that is infinite or NaN becomes 0, so the state stands still
// and its time stays finite.
float SpeedOf(const Runtime& runtime, const Runtime::Layer& layer, int state, float animatorSpeed) {
    const Runtime::State& s = layer.states[state];
    float speed = animatorSpeed * s.speed;
    if (s.speedParameter >= 0) {
        speed *= runtime.parameters[s.speedParameter].floatValue;
    }
    return std::isfinite(speed) ? speed : 0.0f;
}

/// One step or state change of one animator's graph. Local to this file, so its calls stay direct.
class AnimatorPlayback {
public:
    AnimatorPlayback(Animator& animator, Runtime& runtime) : _animator(animator), _runtime(runtime) {}

    float StateSpeed(const Runtime::Layer& layer, int state) const {
        return SpeedOf(_runtime, layer, state, _animator.Speed());
    }

    // Callers pass a local copy of the Playing record, not the layer's own field, because a hook
    // may call Play and overwrite that field while this loop runs. A negative state means nothing
    // is playing there. A std::exception from one behaviour is logged and the following behaviours
    // are still called.
    void CallHooks(int layerIndex, const Runtime::Playing& playing, Hook hook) {
        Runtime::Layer& layer = _runtime.layers[layerIndex];
        if (playing.state < 0) {
            return;
        }
        const auto& behaviours = layer.states[playing.state].behaviours;
        if (behaviours.empty()) {
            return;
        }
        // Taken once before the loop, so all behaviours of the state get the same picture even if
        // an earlier one starts another state.
        AnimatorStateInfo info = InfoOf(layer, playing, StateSpeed(layer, playing.state));
        // The list is the runtime's own and never changes after it is built; the copy keeps each alive.
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            std::shared_ptr<StateMachineBehaviour> behaviour = behaviours[i];
            try {
                switch (hook) {
                    case Hook::Enter: behaviour->OnStateEnter(_animator, info, layerIndex); break;
                    case Hook::Update: behaviour->OnStateUpdate(_animator, info, layerIndex); break;
                    case Hook::Exit: behaviour->OnStateExit(_animator, info, layerIndex); break;
                }
            } catch (const std::exception& error) {
                Log::Error("animation", "A state behaviour of the animator on {} failed: {}: {}",
                           _animator.GetSceneObject().Path(), DemangledName(typeid(error)), error.what());
            }
        }
    }

    /// Plays `state` from `normalizedTime` at once: the layer's current and next states exit.
    void Cut(int layerIndex, int state, float normalizedTime) {
        // All fields of the layer are set before the first hook runs. A hook that plays yet
        // another state therefore finds the layer complete, and nothing here overwrites its choice
        // afterwards.
        Runtime::Layer& layer = _runtime.layers[layerIndex];
        Runtime::Playing leaving = layer.current;
        Runtime::Playing leavingNext = layer.next;
        layer.next = {};
        layer.fadeElapsed = layer.fadeDuration = 0.0;
        // Normalised time becomes seconds: 0.5 of a state 2 seconds long starts at 1.0, and
        // negative values start at 0. The final true marks the state as fresh, so its first step
        // also fires an event lying exactly at the start time.
        layer.current = {state, std::max(0.0f, normalizedTime) * static_cast<double>(layer.states[state].length), true};
        Runtime::Playing entering = layer.current;
        CallHooks(layerIndex, leaving, Hook::Exit);
        CallHooks(layerIndex, leavingNext, Hook::Exit);
        CallHooks(layerIndex, entering, Hook::Enter);
    }

    void Fade(int layerIndex, int state, double seconds, float normalizedTime) {
        Runtime::Layer& layer = _runtime.layers[layerIndex];
        // Written as a negation so that NaN also ends up in Cut. A fade that is stored thus has a
        // duration above 0, which TransitionProgress divides by.
        if (!(seconds > 0.0)) {
            Cut(layerIndex, state, normalizedTime);
            return;
        }
        // A new fade replaces a running one. With A fading to B, a fade to C makes B exit at once
        // and starts A to C from zero; A exits only when StepLayer completes the fade.
        Runtime::Playing abandoned = layer.next;
        layer.next = {state, std::max(0.0f, normalizedTime) * static_cast<double>(layer.states[state].length), true};
        layer.fadeElapsed = 0.0;
        layer.fadeDuration = seconds;
        Runtime::Playing entering = layer.next;
        CallHooks(layerIndex, abandoned, Hook::Exit);
        CallHooks(layerIndex, entering, Hook::Enter);
    }

    void Step(float seconds) {
        // Layers step in order and share the parameters: a trigger used up by a transition on
        // layer 0 is already off when layer 1 tests it.
        for (std::size_t l = 0; l < _runtime.layers.size(); ++l) {
            StepLayer(static_cast<int>(l), seconds);
        }
    }

private:
    void StepLayer(int layerIndex, float seconds) {
        Runtime::Layer& layer = _runtime.layers[layerIndex];
        // Event receivers may play or fade states while the layer advances: its fields are read afresh.
        Advance(layer, layer.current, seconds);
        if (layer.next.state >= 0) {
            Advance(layer, layer.next, seconds);
        }
        // Tested again, because an event fired by the next state's Advance may have cut to another
        // state and cleared layer.next.
        if (layer.next.state >= 0) {
            // The fade runs on the animator's speed, not the states' own. At speed 2, steps of
            // 0.016 s add 0.032 each, so a fade of 0.1 s ends on the fourth. A negative speed
            // holds the fade where it is.
            layer.fadeElapsed += seconds * std::max(_animator.Speed(), 0.0f);
            if (layer.fadeElapsed >= layer.fadeDuration) {
                Runtime::Playing leaving = layer.current;
                // The incoming state keeps the time it gained during the fade. It gets no Enter
                // call here, as Fade made that call when the fade began.
                layer.current = layer.next;
                layer.next = {};
                layer.fadeElapsed = layer.fadeDuration = 0.0;
                CallHooks(layerIndex, leaving, Hook::Exit);
            }
        } else {
            // Transitions are tested only in a step that finds no fade running, so a fade in
            // progress is not interrupted by the graph itself. A state entered here gets its Enter
            // and its first Update in the same step, but its time first moves in the next one.
            TryTransition(layerIndex);
        }
        const Runtime::Layer& now = _runtime.layers[layerIndex];
        if (!now.hooked || (!HasHooks(now, now.current) && !HasHooks(now, now.next))) {
            return;  // most states (most layers) have no behaviours: no copies, no calls
        }
        // Copied before the first call, since an Update hook may change the layer's fields while
        // CallHooks still reads its argument.
        Runtime::Playing current = now.current;
        Runtime::Playing next = now.next;
        CallHooks(layerIndex, current, Hook::Update);
        CallHooks(layerIndex, next, Hook::Update);
    }

    static bool HasHooks(const Runtime::Layer& layer, const Runtime::Playing& playing) {
        return playing.state >= 0 && !layer.states[playing.state].behaviours.empty();
    }

    /// Moves a playing state's time on and fires the events its clip passed. Every layer's state advances
    /// every frame: this stays in the step's loop, and only a clip with events leaves it.
    [[gnu::always_inline]] void Advance(const Runtime::Layer& layer, Runtime::Playing& playing, float seconds) {
        const Runtime::State& state = layer.states[playing.state];
        double from = playing.time;
        double to = from + static_cast<double>(seconds) * SpeedOf(_runtime, layer, playing.state, _animator.Speed());
        bool fresh = playing.fresh;
        // Time and fresh are stored before any event fires; storing them later would overwrite the
        // start time of a state that a receiver has just played. The time stops at 0 when running
        // backwards but has no upper limit: a loop of 1 second may stand at 2.5.
        playing.time = std::max(to, 0.0);
        playing.fresh = false;
        // Running backwards fires nothing. At speed 0 the range is empty, except in a fresh step,
        // which still fires events at the start time.
        if (state.clip != nullptr && !state.clip->events.empty() && to >= from) {
            FireEvents(*state.clip, state.length, state.loop, from, to, fresh);
        }
    }

    [[gnu::noinline]] void FireEvents(const AnimationClip& clip, double length, bool loop, double from, double to, bool fresh) {
        // Each step owns the times (from + tolerance, to + tolerance]; a state's first step also owns `from`.
        double low = from + (fresh ? -kEventTolerance : kEventTolerance);
        // With an event at 0.5, a step from 0.484 to 0.499995 reaches up to 0.500005 and fires it.
        // The next step begins above 0.500005, so the event does not fire twice.
        double high = to + kEventTolerance;
        if (!loop) {
            for (const AnimationEvent& event : clip.events) {
                double time = clip.EventTime(event);
                // The last test leaves out events placed beyond the state's length, which a state
                // that does not loop would otherwise reach as its time runs on.
                if ((fresh ? time >= low : time > low) && time <= high && time <= length + kEventTolerance) {
                    Fire(event);
                }
            }
            return;
        }
        // A fresh start at 0 gives a low just below zero, which would floor to loop -1, hence the
        // max. With length 1 and a step from 0.9 to 2.1, loops 0 to 2 are searched and an event at
        // 0.5 fires once, at 1.5.
        auto firstLoop = static_cast<long long>(std::floor(std::max(low, 0.0) / length));
        auto lastLoop = static_cast<long long>(std::floor(high / length));
        // Keeps the last 64 loops: for loops 0 to 99, the first becomes 99 - 64 + 1 = 36.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep + 1);
        for (long long loopIndex = firstLoop; loopIndex <= lastLoop; ++loopIndex) {
            for (const AnimationEvent& event : clip.events) {
                double time = clip.EventTime(event) + static_cast<double>(loopIndex) * length;
                if ((fresh ? time >= low : time > low) && time <= high) {
                    Fire(event);
                }
            }
        }
    }

    // Sends the event's name to each component that is both a Behaviour and an
    // AnimationEventReceiver and is not destroyed. A std::exception from one receiver is logged,
    // and the others still get the event.
    void Fire(const AnimationEvent& event) {
        SceneObject& object = _animator.GetSceneObject();
        const auto& components = object.Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            const std::shared_ptr<Component> held = components[i];  // the receiver may destroy itself
            Component* component = held.get();
            Behaviour* behaviour = component->AsBehaviour();
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
            if (receiver == nullptr || behaviour == nullptr || behaviour->IsDestroyed()) {
                continue;
            }
            try {
                receiver->TriggerEvent(event.name);
            } catch (const std::exception& error) {
                Log::Error("animation", "TriggerEvent(\"{}\") on {} failed: {}: {}", event.name, object.Path(),
                           DemangledName(typeid(error)), error.what());
            }
        }
    }

    // Says whether a transition may start now; it changes nothing, so triggers are still set when
    // it returns. The exit time is measured on the current state, for any-state transitions too.
    bool Allows(const Runtime::Layer& layer, const Runtime::Transition& transition, bool anyState) const {
        if (transition.target < 0) {
            return false;
        }
        if (anyState && transition.target == layer.current.state && !transition.canTransitionToSelf) {
            return false;
        }
        if (transition.hasExitTime) {
            // Time is not wrapped, so once an exit time is reached it stays reached. With length 2
            // and exitTime 0.9 the test passes from 1.8 s on, and a condition that comes true
            // several loops later starts the transition in that step.
            double normalized = layer.current.time / layer.states[layer.current.state].length;
            if (normalized + kEventTolerance < transition.exitTime) {
                return false;
            }
        }
        for (const auto& condition : transition.conditions) {
            if (!ConditionHolds(_runtime, condition)) {
                return false;
            }
        }
        return true;
    }

    // The first allowed transition in list order wins, and any-state transitions come before the
    // state's own, so the order in the asset is a priority.
    void TryTransition(int layerIndex) {
        Runtime::Layer& layer = _runtime.layers[layerIndex];
        const Runtime::Transition* chosen = nullptr;
        for (const auto& transition : layer.anyState) {
            if (Allows(layer, transition, true)) {
                chosen = &transition;
                break;
            }
        }
        if (chosen == nullptr) {
            for (const auto& transition : layer.states[layer.current.state].transitions) {
                if (Allows(layer, transition, false)) {
                    chosen = &transition;
                    break;
                }
            }
        }
        if (chosen == nullptr) {
            return;
        }
        // The triggers a transition tests are used up by it.
        for (const auto& condition : chosen->conditions) {
            // The index cannot be negative here: ConditionHolds refuses such a condition, and then
            // Allows would not have chosen the transition.
            Runtime::Parameter& parameter = _runtime.parameters[condition.parameter];
            if (parameter.type == AnimatorParameterType::Trigger) {
                // Cleared before Fade runs the hooks, so a trigger set again by an Enter or Exit
                // hook survives for a later transition.
                parameter.boolValue = false;
            }
        }
        Fade(layerIndex, chosen->target, chosen->duration, 0.0f);
    }

    Animator& _animator;
    Runtime& _runtime;
};

// Limits how deep plays and fades nest, counted over all animators together. Eight may be open at
// once and the ninth throws. It throws before counting, and as a constructor that throws gets no
// destructor call, the depth stays balanced. Thrown within a hook, the error ends in the log of
// CallHooks unless the hook catches it.
struct Nesting {
    explicit Nesting(int& depth) : _depth(depth) {
        if (_depth >= kMaxNesting) {
            throw std::logic_error("Animator: state behaviours start states from each other's hooks without end.");
        }
        ++_depth;
    }
    ~Nesting() { --_depth; }
    int& _depth;
};

int g_nesting = 0;  // main thread only, like every animator call

/// Marks the runtime as walked by a Play or cross-fade while their hooks may run.
struct PlayCall {
    // A count, not a flag: a hook may call Play on the same runtime, and the end of that inner
    // call must not remove the outer call's mark.
    explicit PlayCall(Runtime& runtime) : _runtime(runtime) { ++_runtime.playing; }
    ~PlayCall() { --_runtime.playing; }
    Runtime& _runtime;
};

/// The state's index on the layer; -1 for a bad layer or a state the layer lacks.
int StateOnLayer(const Runtime& runtime, int layer, int stateHash) {
    if (layer < 0 || layer >= static_cast<int>(runtime.layers.size())) {
        return -1;
    }
    return FindState(runtime.layers[layer], stateHash);
}

}  // namespace

// Returns false and changes nothing when the layer or state does not exist. A start time that is
// not finite counts as 0.
bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    Runtime& runtime = Built();
    int state = StateOnLayer(runtime, layer, stateHash);
    if (state < 0) {
        return false;
    }
    // The order of these three matters: locals are destroyed in reverse, so PlayCall lowers its
    // count in the runtime before `alive` lets go of it.
    Nesting nesting(g_nesting);
    const Held alive = Hold();  // a hook may unload every scene
    PlayCall call(runtime);
    AnimatorPlayback(*this, runtime).Cut(layer, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    return true;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    return Play(StringToHash(stateName), layer, normalizedTime);
}

// As Play, but with a fade in seconds. A duration that is not finite becomes 0, which Fade turns
// into a cut.
bool Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedTime) {
    Runtime& runtime = Built();
    int state = StateOnLayer(runtime, layer, stateHash);
    if (state < 0) {
        return false;
    }
    Nesting nesting(g_nesting);
    const Held alive = Hold();
    PlayCall call(runtime);
    AnimatorPlayback(*this, runtime)
        .Fade(layer, state, std::isfinite(seconds) ? seconds : 0.0, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    return true;
}

// The duration is a fraction of the current state's length, speed left aside: 0.25 of a 2 second
// state fades for 0.5 s. During a running fade the current state is still the one being left. An
// unknown state is refused by the call at the end.
bool Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTime) {
    Runtime& runtime = Built();
    if (layer < 0 || layer >= static_cast<int>(runtime.layers.size())) {
        return false;
    }
    const Runtime::Layer& playing = runtime.layers[layer];
    float length = playing.states[playing.current.state].length;
    return CrossFadeInFixedTime(stateHash, normalizedDuration * length, layer, normalizedTime);
}

bool Animator::HasState(int layer, int stateHash) const {
    const Runtime& runtime = Built();
    return StateOnLayer(runtime, layer, stateHash) >= 0;
}

// Until a fade ends this reports the state being left; the incoming one is found with
// GetNextAnimatorStateInfo. A bad layer gives a default record.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const Runtime& runtime = Built();
    if (layer < 0 || layer >= static_cast<int>(runtime.layers.size())) {
        return {};
    }
    const Runtime::Layer& playing = runtime.layers[layer];
    return InfoOf(playing, playing.current, SpeedOf(runtime, playing, playing.current.state, Speed()));
}

int Animator::CurrentStateHash(int layer) const {
    const Runtime& runtime = Built();
    if (layer < 0 || layer >= static_cast<int>(runtime.layers.size())) {
        return 0;
    }
    const Runtime::Layer& playing = runtime.layers[layer];
    return playing.current.state >= 0 ? playing.states[playing.current.state].shortHash : 0;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const Runtime& runtime = Built();
    // The range tests must come first, as the last one indexes the layers.
    if (layer < 0 || layer >= static_cast<int>(runtime.layers.size()) || runtime.layers[layer].next.state < 0) {
        return {};
    }
    const Runtime::Layer& playing = runtime.layers[layer];
    return InfoOf(playing, playing.next, SpeedOf(runtime, playing, playing.next.state, Speed()));
}

bool Animator::IsInTransition(int layer) const {
    const Runtime& runtime = Built();
    return layer >= 0 && layer < static_cast<int>(runtime.layers.size()) && runtime.layers[layer].next.state >= 0;
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) {
        return 0.0f;
    }
    // IsInTransition has checked the layer index and that a next state exists, and Fade sets one
    // only with a duration above 0, so the division is defined: 0.05 of 0.1 gives 0.5.
    const Runtime::Layer& playing = _runtime->layers[layer];
    return static_cast<float>(std::clamp(playing.fadeElapsed / playing.fadeDuration, 0.0, 1.0));
}

// The pointer belongs to the playable's output; callers must not keep it beyond the playable's
// life. Null unless the playable is valid and playing and its output is valid and has a clip.
const detail::ClipPlayableState* Animator::PlayingClip() const {
    if (!_playable || !_playable->valid || !_playable->playing || !_playable->output || !_playable->output->valid ||
        !_playable->output->clip)
        return nullptr;
    return _playable->output.get();
}

void Animator::Step(float seconds) {
    // The playable's clock runs apart from the graph and moves even when the graph has no layers.
    // A playable that is no longer valid is dropped here, and one that is not playing keeps its
    // time.
    if (_playable && std::isfinite(seconds) && seconds > 0.0f) {
        if (!_playable->valid)
            _playable.reset();
        else if (_playable->playing && _playable->output && _playable->output->valid)
            _playable->output->time += static_cast<double>(seconds) * _speed;
    }
    Runtime& runtime = Built();
    // A nested step would move the same layers while the outer one is halfway through them, so a
    // hook or event receiver that calls Step gets an exception.
    if (runtime.stepping) {
        throw std::logic_error("Animator::Step was called from inside its own step.");
    }
    // A zero, negative or non-finite step leaves the graph as it is: no events, no transitions, no
    // Update hooks.
    if (!std::isfinite(seconds) || seconds <= 0.0f || runtime.layers.empty()) {
        return;
    }
    // Hooks and clip events may destroy this animator's object or unload every scene: the animator, its
    // object and graph stay until the step returns.
    const Held alive = Hold();
    runtime.stepping = true;
    // Clears the flag even when an exception leaves the step; otherwise each later Step would be
    // refused. Declared after `alive`, it is destroyed first, while the runtime it refers to is
    // still held.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{runtime.stepping};
    AnimatorPlayback(*this, runtime).Step(seconds);
}

}  // namespace orvo
