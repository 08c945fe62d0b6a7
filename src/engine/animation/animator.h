// Plays an AnimatorController on a scene object: parameters, layers with weights, states that play at once
// or cross-fade, transitions taken by their conditions and exit times, state behaviours, and clip events
// delivered as TriggerEvent(name) to the object's AnimationEventReceiver behaviours.
//
// Time advances in Step(seconds): every frame from Update with the frame's delta (UpdateMode Normal), or only
// when the owner calls Step (Manual). Nothing here draws, so a host without a window plays clips and fires
// their events exactly as a client does. Calls by hash do no allocation and build no string.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/playable_graph.h"
#include "engine/scene/behaviour.h"

namespace orvo {

/// A behaviour on the animator's object that hears clip events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void TriggerEvent(const std::string& eventName) = 0;
};

/// What a layer plays: the current state, or the state a transition leads to.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // StringToHash of the state's name
    int fullPathHash = 0;   // StringToHash of "<Layer>.<State>"
    float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
    float length = 0.0f;          // seconds
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, Manual };
ORVO_ENUM(AnimatorUpdateMode, Normal, Manual)

/// Whether the pose an animator drives is worked out while nothing draws it (AlwaysAnimate), or only when
/// it is drawn (CullUpdateTransforms). The states advance either way.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };
ORVO_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms)

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// The hash by which states and parameters are named (CRC-32 of the UTF-8 bytes, as a signed int).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    /// Starts the graph anew on each layer's default state, parameters at their defaults. Throws
    /// std::invalid_argument when the controller does not validate.
    void SetController(std::shared_ptr<AnimatorController> controller);
    bool HasController() const { return _controller != nullptr; }

    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
    /// Multiplies the time of every layer.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    AnimatorCullingMode CullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { _cullingMode = mode; }

    /// Advances every layer by `seconds`: transitions, state behaviours and clip events; and the clip of a
    /// playing playable graph bound to this animator.
    void Step(float seconds);

    /// Binds a playable graph (PlayableGraph::SetOutput); the last one bound is the one shown.
    void SetPlayableGraph(std::shared_ptr<detail::PlayableGraphState> graph) { _playable = std::move(graph); }
    /// The clip of a bound, valid and playing graph with its time; null when the graph's states show.
    const detail::ClipPlayableState* PlayingClip() const;

    // States
    /// Plays the state at once on the layer from `normalizedTime`, ending any transition; false when the
    /// layer has no such state (nothing changes then).
    bool Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    /// Cross-fades from what the layer plays to the state over `seconds`; false when there is no such state.
    bool CrossFadeInFixedTime(int stateHash, float seconds, int layer = 0, float normalizedTime = 0.0f);
    /// The same with the fade given as a fraction of the current state's length.
    bool CrossFade(int stateHash, float normalizedDuration, int layer = 0, float normalizedTime = 0.0f);
    bool HasState(int layer, int stateHash) const;
    /// The current state (the transition's source while one runs); an empty info for a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The short name hash of the current state alone (the transition's source while one runs); 0 for a
    /// bad layer, as the empty info answers. For a caller that only asks which state plays.
    int CurrentStateHash(int layer) const;
    /// The transition's target, or an empty info when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// 0..1 through the running transition; 0 outside one.
    float TransitionProgress(int layer) const;

    // Layers
    int LayerCount() const;
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    /// Clamped to 0..1; ignored for a bad index and for layer 0, which always weighs 1.
    void SetLayerWeight(int layer, float weight);

    // Parameters: a name or hash the graph lacks, or of another type, is ignored (getters answer 0).
    void SetFloat(int hash, float value);
    void SetInteger(int hash, int value);
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool HasParameter(int hash) const { return FindParameter(hash) >= 0; }

    /// A parameter of the graph as played and its value.
    struct ParameterValue {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    /// A parameter's place in the graph as played, for a caller that sets the same parameter every frame:
    /// found by its hash on first use and again whenever the graph has been built anew since (a new or
    /// changed controller). One handle serves one hash on one animator.
    struct ParameterHandle {
        std::uint64_t graph = 0;  // the stamp of the graph it was found in; 0: not yet looked up
        // Null: that graph has no parameter by the hash of the handle's type.
        ParameterValue* value = nullptr;
    };
    void SetFloat(ParameterHandle& handle, int hash, float value) {
        if (ParameterValue* parameter = Find(handle, hash, AnimatorParameterType::Float)) {
            parameter->floatValue = value;
        }
    }
    void SetInteger(ParameterHandle& handle, int hash, int value) {
        if (ParameterValue* parameter = Find(handle, hash, AnimatorParameterType::Int)) {
            parameter->intValue = value;
        }
    }
    void SetBool(ParameterHandle& handle, int hash, bool value) {
        if (ParameterValue* parameter = Find(handle, hash, AnimatorParameterType::Bool)) {
            parameter->boolValue = value;
        }
    }
    float GetFloat(ParameterHandle& handle, int hash) const {
        const ParameterValue* parameter = Find(handle, hash, AnimatorParameterType::Float);
        return parameter != nullptr ? parameter->floatValue : 0.0f;
    }
    /// The handle's parameter itself (null: the graph has none of that type), for a caller that keeps
    /// the pointers of several: they stay valid while CurrentGraphStamp() answers the stamp they were
    /// found at.
    ParameterValue* ValueOf(ParameterHandle& handle, int hash, AnimatorParameterType type) {
        return Find(handle, hash, type);
    }
    /// The stamp of the graph as played while it is the controller's; 0 before it is first built and
    /// after the controller changed.
    std::uint64_t CurrentGraphStamp() const {
        return _runtime && _built.controller == _controller.get() ? _built.stamp : 0;
    }

    /// This animator's copy of the first state behaviour of type T, on any state; null when none.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : AllBehaviours()) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) {
                return found;
            }
        }
        return nullptr;
    }

protected:
    void Awake() override;
    void Update() override;

public:
    /// The graph as played (animator_runtime.h): for the animator's own source files.
    struct Runtime;

    /// What the graph as played was built from, mirrored beside it for the handles' inline check.
    struct BuiltFrom {
        const AnimatorController* controller = nullptr;
        std::uint64_t stamp = 0;  // 0 while there is no graph as played
    };

private:
    /// The graph as played, built anew first when the controller changed.
    Runtime& Built() const {
        if (_runtime && _built.controller == _controller.get()) {
            return *_runtime;
        }
        return Rebuilt();
    }
    Runtime& Rebuilt() const;
    /// The handle's parameter: at once while its graph is still the one played, else looked up anew.
    ParameterValue* Find(ParameterHandle& handle, int hash, AnimatorParameterType type) const {
        if (handle.graph != 0 && handle.graph == _built.stamp && _built.controller == _controller.get()) {
            return handle.value;
        }
        return Resolve(handle, hash, type);
    }
    ParameterValue* Resolve(ParameterHandle& handle, int hash, AnimatorParameterType type) const;
    int FindParameter(int hash) const;
    const std::vector<std::shared_ptr<StateMachineBehaviour>>& AllBehaviours() const;

    std::shared_ptr<AnimatorController> _controller;
    bool _applyRootMotion = false;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    std::shared_ptr<detail::PlayableGraphState> _playable;

    // The graph as played: built from the controller on first use.
    mutable std::unique_ptr<Runtime> _runtime;
    mutable BuiltFrom _built;  // of _runtime, changed with it

    ORVO_TYPE(Animator, Behaviour);
};

}  // namespace orvo
