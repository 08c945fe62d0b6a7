// Typed front ends of a player model's engine animator: gameplay names states, parameters and layers by
// enumeration value, and the kick and throw clips' events become flags that the player's tick reads.
#pragma once
#include "engine/animation/animator.h"
#include "match/core/shared/match_enums.h"
#include "match/footballers/animation/animation_vocabulary.h"
#include "match/footballers/animation/animator_hash_cache.h"

namespace orvo {

class BasePlayerAnimator : public Behaviour {
public:
    /// The model's engine animator: the one set, else the first on this object or below it.
    Animator* GetAnimator() const;
    void SetAnimator(Animator* animator) { _animator = animator; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;

protected:
    explicit BasePlayerAnimator(const TypeInfo& states) : _states(states) {}
    void Awake() override { EnsureCached(); }
    /// Caches the names once (the start-up hook; also on first use when the object never woke).
    void EnsureCached() const;
    virtual void CacheNames() const;

    void PlayState(std::int64_t state, int layerIndex);
    virtual bool CanPlayState(std::int64_t state, int layerIndex) const { return true; }
    bool IsInState(const AnimatorStateInfo& info, std::int64_t state) const;
    void Set(const AnimatorHashCache& cache, std::int64_t parameter, float value, AnimatorParameterType type);
    float GetFloatParameter(std::int64_t parameter) const;

    const TypeInfo& _states;
    mutable Animator* _animator = nullptr;
    mutable bool _cached = false;
    mutable AnimatorHashCache _animatorStateHashCache;
    mutable AnimatorHashCache _integerParameterHashCache;
    mutable AnimatorHashCache _floatParameterHashCache;
    mutable AnimatorHashCache _boolParameterHashCache;
    mutable AnimatorHashCache _triggerParameterHashCache;

    ORVO_TYPE(BasePlayerAnimator, Behaviour);
};

class SoccerPlayerAnimator : public BasePlayerAnimator, public AnimationEventReceiver {
public:
    SoccerPlayerAnimator() : BasePlayerAnimator(TypeInfoOf<PlayerAnimationStates>()) {}

    /// Plays the state at once on the layer; Move never cuts a run start or a dribble turn short.
    void PlayAnimation(PlayerAnimationStates state, int layerIndex = 0) { PlayState(static_cast<std::int64_t>(state), layerIndex); }
    bool IsAnimatorInState(const AnimatorStateInfo& info, PlayerAnimationStates state) const {
        return IsInState(info, static_cast<std::int64_t>(state));
    }
    void SetBool(SoccerPlayerAnimationBool parameter, bool value);
    void SetFloat(SoccerPlayerAnimationFloat parameter, float value);
    void SetInteger(SoccerPlayerAnimationInteger parameter, int value);
    void SetTrigger(SoccerPlayerAnimationTrigger parameter);
    void ResetTrigger(SoccerPlayerAnimationTrigger parameter);
    float GetFloat(SoccerPlayerAnimationFloat parameter) const { return GetFloatParameter(static_cast<std::int64_t>(parameter)); }
    /// The layer whose index is the value.
    void SetLayerWeight(SoccerPlayerAnimationLayer layer, float weight);

    SoccerPlayerAnimationEventFlags EventFlags = SoccerPlayerAnimationEventFlags::None;
    void ResetEventFlags() { EventFlags = SoccerPlayerAnimationEventFlags::None; }
    /// "BallKicked" sets its flag; other names are not the footballer's.
    void TriggerEvent(const std::string& eventName) override;

protected:
    void CacheNames() const override;
    bool CanPlayState(std::int64_t state, int layerIndex) const override;

    ORVO_TYPE(SoccerPlayerAnimator, BasePlayerAnimator);
};

class GoalkeeperAnimator : public BasePlayerAnimator, public AnimationEventReceiver {
public:
    GoalkeeperAnimator() : BasePlayerAnimator(TypeInfoOf<GoalkeeperAnimationState>()) {}

    void PlayAnimation(GoalkeeperAnimationState state, int layerIndex = 0) {
        PlayState(static_cast<std::int64_t>(state), layerIndex);
    }
    bool IsAnimatorInState(const AnimatorStateInfo& info, GoalkeeperAnimationState state) const {
        return IsInState(info, static_cast<std::int64_t>(state));
    }
    void SetFloat(GoalkeeperAnimationFloat parameter, float value);
    void SetBool(GoalkeeperAnimationBool parameter, bool value);

    /// Bits: Throw 1, EndThrow 2, ThrowSFX 4; a kick sets both 1 and 2.
    std::int32_t EventFlags = 0;
    void ResetEventFlags() { EventFlags = 0; }
    void TriggerEvent(const std::string& eventName) override;

protected:
    void CacheNames() const override;

    ORVO_TYPE(GoalkeeperAnimator, BasePlayerAnimator);
};

}  // namespace orvo
