/*
 * Turns enumeration values into calls on the engine animator, using name hashes that are cached on
 * first use. Parameter writes that cannot take the header's direct route end up in Set, which
 * fills the caches and finds the animator first. ResolveValues prepares the quicker route, where
 * values are stored straight into the graph for as long as its stamp stays the same. In the other
 * direction, clip events arrive by name and gather as flag bits until they are reset.
 */
#include "match/footballers/animation/player_animator.h"

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(BasePlayerAnimator) {}
ORVO_REGISTER(SoccerPlayerAnimator) {}
ORVO_REGISTER(GoalkeeperAnimator) {}

// ---------------------------------------------------------------------------------------------- base

Animator* BasePlayerAnimator::FindAnimator() const {
    // A failed search leaves the pointer null, so the next GetAnimator searches again.
    _animator = GetSceneObject().GetComponentInChildren<Animator>(true);
    return _animator;
}

AnimatorStateInfo BasePlayerAnimator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    Animator* animator = GetAnimator();
    return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(layerIndex) : AnimatorStateInfo{};
}

void BasePlayerAnimator::CacheOnce() const {
    // Set before the virtual call, so that an EnsureCached reached from inside CacheNames returns
    // instead of recursing.
    _cached = true;
    CacheNames();
}

void BasePlayerAnimator::CacheNames() const {
    _animatorStateHashCache.CacheHashes(_states);
}

void BasePlayerAnimator::PlayState(std::int64_t state, int layerIndex) {
    EnsureCached();
    int hash = 0;
    Animator* animator = GetAnimator();
    // A refused or unknown state is dropped, not queued; the caller has to ask again.
    if (animator == nullptr || !CanPlayAnimation(state, layerIndex) || !_animatorStateHashCache.TryGetParameterHash(state, hash))
        return;
    animator->Play(hash, layerIndex);
}

void BasePlayerAnimator::Set(const AnimatorHashCache& cache, std::int64_t parameter, float value,
                             AnimatorParameterType type) {
    // Must come before the lookup: `cache` refers to one of this object's own caches, which may
    // still be empty.
    EnsureCached();
    int hash = 0;
    Animator::ParameterHandle* handle = nullptr;
    Animator* animator = GetAnimator();
    if (animator == nullptr || !cache.TryGetParameter(parameter, hash, handle))
        return;
    // Every frame sets the same few parameters: those of the cache's array go by their handle.
    switch (type) {
    case AnimatorParameterType::Float:
        if (handle != nullptr)
            animator->SetFloat(*handle, hash, value);
        else
            animator->SetFloat(hash, value);
        break;
    // The value travels as a float, so integers stay exact only up to 2^24.
    case AnimatorParameterType::Int:
        if (handle != nullptr)
            animator->SetInteger(*handle, hash, static_cast<int>(value));
        else
            animator->SetInteger(hash, static_cast<int>(value));
        break;
    case AnimatorParameterType::Bool:
        if (handle != nullptr)
            animator->SetBool(*handle, hash, value != 0);
        else
            animator->SetBool(hash, value != 0);
        break;
    // Triggers have no value to store: non-zero raises one and zero clears it, by hash even when a
    // handle exists.
    case AnimatorParameterType::Trigger:
        if (value != 0)
            animator->SetTrigger(hash);
        else
            animator->ResetTrigger(hash);
        break;
    }
}

// Reached when the names are not cached, the animator is not yet found or the value has no handle.
// An unknown parameter reads as 0, just like one that holds 0.
float BasePlayerAnimator::GetFloatParameterSlowly(std::int64_t parameter) const {
    EnsureCached();
    int hash = 0;
    Animator::ParameterHandle* handle = nullptr;
    Animator* animator = GetAnimator();
    if (animator == nullptr || !_floatParameterHashCache.TryGetParameter(parameter, hash, handle))
        return 0;
    return handle != nullptr ? animator->GetFloat(*handle, hash) : animator->GetFloat(hash);
}

bool BasePlayerAnimator::ResolveValues() const {
    EnsureCached();
    Animator* animator = GetAnimator();
    // Cleared first, so that a failure leaves no old stamp for ValuesCurrent to match.
    _valuesStamp = 0;
    if (animator == nullptr)
        return false;
    // Triggers are left out because ParameterValues has no writer for them.
    _integerParameterHashCache.ResolveValues(*animator, AnimatorParameterType::Int);
    _floatParameterHashCache.ResolveValues(*animator, AnimatorParameterType::Float);
    _boolParameterHashCache.ResolveValues(*animator, AnimatorParameterType::Bool);
    _valuesStamp = animator->CurrentGraphStamp();  // 0 when no cache named a parameter: never direct
    return _valuesStamp != 0;
}

// ---------------------------------------------------------------------------------------------- footballer

void SoccerPlayerAnimator::CacheNames() const {
    BasePlayerAnimator::CacheNames();
    CacheIntegerParameters<SoccerPlayerAnimationInteger>();
    CacheFloatParameters<SoccerPlayerAnimationFloat>();
    CacheBoolParameters<SoccerPlayerAnimationBool>();
    CacheTriggerParameters<SoccerPlayerAnimationTrigger>();
    if (Animator* animator = GetAnimator())
        animator->SetApplyRootMotion(false);  // the simulation moves the footballer, not the clips
}

bool SoccerPlayerAnimator::CanPlayAnimation(std::int64_t state, int layerIndex) const {
    // Only Move is held back, so a kick or tackle can still interrupt a run start.
    if (state != static_cast<std::int64_t>(PlayerAnimationStates::Move))
        return true;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    return !IsAnimatorInState(info, PlayerAnimationStates::RunStart) &&
           !IsAnimatorInState(info, PlayerAnimationStates::RunStartTurn) &&
           !IsAnimatorInState(info, PlayerAnimationStates::DribbleTurn);
}

void SoccerPlayerAnimator::SetTrigger(SoccerPlayerAnimationTrigger parameter) {
    Set(_triggerParameterHashCache, static_cast<std::int64_t>(parameter), 1.0f, AnimatorParameterType::Trigger);
}

void SoccerPlayerAnimator::ResetTrigger(SoccerPlayerAnimationTrigger parameter) {
    Set(_triggerParameterHashCache, static_cast<std::int64_t>(parameter), 0.0f, AnimatorParameterType::Trigger);
}

void SoccerPlayerAnimator::SetLayerWeight(SoccerPlayerAnimationLayer layer, float weight) {
    // The enumerator is itself the layer index (RaisedHand is layer 1), so no cached hash is
    // needed.
    if (Animator* animator = GetAnimator())
        animator->SetLayerWeight(static_cast<int>(layer), weight);
}

void SoccerPlayerAnimator::TriggerEvent(const std::string& eventName) {
    if (eventName == "BallKicked") {
        // Or-ing keeps the flag up until ResetEventFlags, however many ticks pass before it is
        // read.
        EventFlags = static_cast<SoccerPlayerAnimationEventFlags>(static_cast<std::int32_t>(EventFlags) |
                                                                  static_cast<std::int32_t>(SoccerPlayerAnimationEventFlags::BallKicked));
    }
}

// ---------------------------------------------------------------------------------------------- goalkeeper

void GoalkeeperAnimator::CacheNames() const {
    // A goalkeeper has no integer or trigger enumeration; those caches stay empty and
    // ResolveValues finds nothing to do in the integer one.
    BasePlayerAnimator::CacheNames();
    CacheFloatParameters<GoalkeeperAnimationFloat>();
    CacheBoolParameters<GoalkeeperAnimationBool>();
}

void GoalkeeperAnimator::TriggerEvent(const std::string& eventName) {
    // Bits add up between resets: Throw followed by ThrowSFX gives 1 | 4 = 5. Throw followed by
    // EndThrow gives 3, the same value as a single Kick, so readers should test bits with that
    // overlap in mind.
    if (eventName == "Throw")
        EventFlags |= static_cast<std::int32_t>(GoalkeeperEventFlags::Throw);
    else if (eventName == "EndThrow")
        EventFlags |= static_cast<std::int32_t>(GoalkeeperEventFlags::EndThrow);
    else if (eventName == "ThrowSFX")
        EventFlags |= static_cast<std::int32_t>(GoalkeeperEventFlags::ThrowSFX);
    else if (eventName == "Kick")
        EventFlags |= static_cast<std::int32_t>(GoalkeeperEventFlags::Kick);
}

}  // namespace orvo
