// Typed front ends of a player model's engine animator: gameplay names states, parameters and layers by
// enumeration value, and the kick and throw clips' events become flags that the player's tick reads.
#pragma once
#include "engine/animation/animator.h"
#include "match/core/shared/match_enums.h"
#include "match/footballers/animation/animation_vocabulary.h"
#include "match/footballers/animation/animator_hash_cache.h"

namespace orvo {

/// The footballer's animator as its gameplay code sees it.
class ISoccerPlayerAnimator {
public:
    virtual ~ISoccerPlayerAnimator() = default;
    virtual SoccerPlayerAnimationEventFlags GetEventFlags() const = 0;
    virtual void PlayAnimation(PlayerAnimationStates state, int layerIndex = 0) = 0;
    virtual void SetBool(SoccerPlayerAnimationBool parameter, bool value) = 0;
    virtual void SetFloat(SoccerPlayerAnimationFloat parameter, float value) = 0;
    virtual void SetInteger(SoccerPlayerAnimationInteger parameter, int value) = 0;
    virtual void SetTrigger(SoccerPlayerAnimationTrigger parameter) = 0;
    virtual void ResetTrigger(SoccerPlayerAnimationTrigger parameter) = 0;
    virtual void SetLayerWeight(SoccerPlayerAnimationLayer layer, float weight) = 0;
    virtual void ResetEventFlags() = 0;
};

/// The goalkeeper's animator as its gameplay code sees it.
class IGoalkeeperAnimator {
public:
    virtual ~IGoalkeeperAnimator() = default;
    virtual void PlayAnimation(GoalkeeperAnimationState state, int layerIndex = 0) = 0;
    virtual void SetFloat(GoalkeeperAnimationFloat parameter, float value) = 0;
    virtual void SetBool(GoalkeeperAnimationBool parameter, bool value) = 0;
    virtual void ResetEventFlags() = 0;
};

class BasePlayerAnimator : public Behaviour {
public:
    /// The model's engine animator: the one set, else the first on this object or below it.
    Animator* GetAnimator() const { return _animator != nullptr ? _animator : FindAnimator(); }
    void SetAnimator(Animator* animator) { _animator = animator; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    /// The short name hash of the layer's current state (what GetCurrentAnimatorStateInfo's info holds).
    int CurrentStateHash(int layerIndex) const {
        Animator* animator = GetAnimator();
        return animator != nullptr ? animator->CurrentStateHash(layerIndex) : 0;
    }
    bool IsInTransition(int layerIndex) const {
        Animator* animator = GetAnimator();
        return animator != nullptr && animator->IsInTransition(layerIndex);
    }

    /// A frame's parameters written in one go on `Owner`, an animator of this kind: the graph's values are
    /// found once (again after the graph was built anew), then each write is a store; without them each write
    /// goes through the animator's own setter. For one call's writes: nothing between them may change the
    /// controller. A parameter is of the animator's own enumerations (its setters take no other).
    template <typename Owner>
    class ParameterValues {
    public:
        explicit ParameterValues(Owner& animator) : _animator(animator), _direct(animator.ValuesCurrent()) {}
        template <typename E>
        [[gnu::always_inline]] void SetFloat(E parameter, float value) {
            if (!_direct)
                return _animator.SetFloat(parameter, value);
            if (auto* found = _animator._floatParameterHashCache.ResolvedValue(Index(parameter)))
                found->floatValue = value;
        }
        template <typename E>
        [[gnu::always_inline]] float GetFloat(E parameter) const {
            if (!_direct)
                return _animator.GetFloat(parameter);
            const auto* found = _animator._floatParameterHashCache.ResolvedValue(Index(parameter));
            return found != nullptr ? found->floatValue : 0.0f;
        }
        template <typename E>
        [[gnu::always_inline]] void SetBool(E parameter, bool value) {
            if (!_direct)
                return _animator.SetBool(parameter, value);
            if (auto* found = _animator._boolParameterHashCache.ResolvedValue(Index(parameter)))
                found->boolValue = value;
        }
        template <typename E>
        [[gnu::always_inline]] void SetInteger(E parameter, int value) {
            if (!_direct)
                return _animator.SetInteger(parameter, value);
            if (auto* found = _animator._integerParameterHashCache.ResolvedValue(Index(parameter)))
                found->intValue = value;
        }

    private:
        template <typename E>
        static std::size_t Index(E value) {
            return static_cast<std::size_t>(static_cast<std::uint32_t>(value));
        }
        Owner& _animator;
        const bool _direct;
    };

protected:
    explicit BasePlayerAnimator(const TypeInfo& states) : _states(states) {}
    void Awake() override { EnsureCached(); }
    /// Caches the names once (the start-up hook; also on first use when the object never woke).
    void EnsureCached() const {
        if (!_cached)
            CacheOnce();
    }
    void CacheOnce() const;
    virtual void CacheNames() const;

    void PlayState(std::int64_t state, int layerIndex);
    virtual bool CanPlayAnimation(std::int64_t state, int layerIndex) const { return true; }
    bool IsInState(const AnimatorStateInfo& info, std::int64_t state) const {
        return IsInState(info.shortNameHash, state);
    }
    /// `currentHash`: a current state's short name hash (CurrentStateHash).
    bool IsInState(int currentHash, std::int64_t state) const {
        EnsureCached();
        int hash = 0;
        return _animatorStateHashCache.TryGetParameterHash(state, hash) && hash == currentHash;
    }
    Animator* FindAnimator() const;
    /// Sets the Float, Int or Bool parameter of that enumeration value: at once by its handle once the
    /// names are cached and the animator found, else (and for values outside the cache's array) by Set.
    template <AnimatorParameterType Type>
    [[gnu::always_inline]] void SetValue(const AnimatorHashCache& cache, std::int64_t parameter,
                                         float value) {
        static_assert(Type != AnimatorParameterType::Trigger);
        int hash = 0;
        Animator::ParameterHandle* handle = nullptr;
        if (!_cached || _animator == nullptr || !cache.TryGetParameter(parameter, hash, handle) ||
            handle == nullptr) {
            Set(cache, parameter, value, Type);
        } else if constexpr (Type == AnimatorParameterType::Float) {
            _animator->SetFloat(*handle, hash, value);
        } else if constexpr (Type == AnimatorParameterType::Int) {
            _animator->SetInteger(*handle, hash, static_cast<int>(value));
        } else {
            _animator->SetBool(*handle, hash, value != 0);
        }
    }
    void Set(const AnimatorHashCache& cache, std::int64_t parameter, float value, AnimatorParameterType type);
    [[gnu::always_inline]] float GetFloatParameter(std::int64_t parameter) const {
        int hash = 0;
        Animator::ParameterHandle* handle = nullptr;
        if (_cached && _animator != nullptr &&
            _floatParameterHashCache.TryGetParameter(parameter, hash, handle) && handle != nullptr)
            return _animator->GetFloat(*handle, hash);
        return GetFloatParameterSlowly(parameter);
    }
    float GetFloatParameterSlowly(std::int64_t parameter) const;
    /// Whether every cached parameter's value is found on the graph as played (ResolvedValue of each
    /// cache may then be written directly until the graph is built anew); false without an animator.
    [[gnu::always_inline]] bool ValuesCurrent() const {
        if (_valuesStamp != 0 && _animator != nullptr && _animator->CurrentGraphStamp() == _valuesStamp)
            return true;
        return ResolveValues();
    }
    bool ResolveValues() const;
    template <typename T>
    void CacheIntegerParameters() const { _integerParameterHashCache.CacheHashes<T>(); }
    template <typename T>
    void CacheFloatParameters() const { _floatParameterHashCache.CacheHashes<T>(); }
    template <typename T>
    void CacheBoolParameters() const { _boolParameterHashCache.CacheHashes<T>(); }
    template <typename T>
    void CacheTriggerParameters() const { _triggerParameterHashCache.CacheHashes<T>(); }

    const TypeInfo& _states;
    mutable Animator* _animator = nullptr;
    mutable bool _cached = false;
    mutable AnimatorHashCache _animatorStateHashCache;
    mutable AnimatorHashCache _integerParameterHashCache;
    mutable AnimatorHashCache _floatParameterHashCache;
    mutable AnimatorHashCache _boolParameterHashCache;
    mutable AnimatorHashCache _triggerParameterHashCache;
    mutable std::uint64_t _valuesStamp = 0;  // the graph the caches' values were found on; 0: none

    ORVO_TYPE(BasePlayerAnimator, Behaviour);
};

class SoccerPlayerAnimator final : public BasePlayerAnimator,
                                   public ISoccerPlayerAnimator,
                                   public AnimationEventReceiver {
public:
    SoccerPlayerAnimator() : BasePlayerAnimator(TypeInfoOf<PlayerAnimationStates>()) {}

    /// Plays the state at once on the layer; Move never cuts a run start or a dribble turn short.
    void PlayAnimation(PlayerAnimationStates state, int layerIndex = 0) override {
        PlayState(static_cast<std::int64_t>(state), layerIndex);
    }
    bool IsAnimatorInState(const AnimatorStateInfo& info, PlayerAnimationStates state) const {
        return IsInState(info, static_cast<std::int64_t>(state));
    }
    bool IsAnimatorInState(int currentHash, PlayerAnimationStates state) const {
        return IsInState(currentHash, static_cast<std::int64_t>(state));
    }
    [[gnu::always_inline]] void SetBool(SoccerPlayerAnimationBool parameter, bool value) override {
        SetValue<AnimatorParameterType::Bool>(_boolParameterHashCache, static_cast<std::int64_t>(parameter),
                                              value ? 1.0f : 0.0f);
    }
    [[gnu::always_inline]] void SetFloat(SoccerPlayerAnimationFloat parameter, float value) override {
        SetValue<AnimatorParameterType::Float>(_floatParameterHashCache, static_cast<std::int64_t>(parameter),
                                               value);
    }
    [[gnu::always_inline]] void SetInteger(SoccerPlayerAnimationInteger parameter, int value) override {
        SetValue<AnimatorParameterType::Int>(_integerParameterHashCache, static_cast<std::int64_t>(parameter),
                                             static_cast<float>(value));
    }
    void SetTrigger(SoccerPlayerAnimationTrigger parameter) override;
    void ResetTrigger(SoccerPlayerAnimationTrigger parameter) override;
    float GetFloat(SoccerPlayerAnimationFloat parameter) const { return GetFloatParameter(static_cast<std::int64_t>(parameter)); }
    /// The layer whose index is the value.
    void SetLayerWeight(SoccerPlayerAnimationLayer layer, float weight) override;

    /// A frame's parameters written in one go (ParameterValues).
    using Values = ParameterValues<SoccerPlayerAnimator>;

    SoccerPlayerAnimationEventFlags EventFlags = SoccerPlayerAnimationEventFlags::None;
    SoccerPlayerAnimationEventFlags GetEventFlags() const override { return EventFlags; }
    void ResetEventFlags() override { EventFlags = SoccerPlayerAnimationEventFlags::None; }
    /// "BallKicked" sets its flag; other names are not the footballer's.
    void TriggerEvent(const std::string& eventName) override;

protected:
    void CacheNames() const override;
    bool CanPlayAnimation(std::int64_t state, int layerIndex) const override;

    ORVO_TYPE(SoccerPlayerAnimator, BasePlayerAnimator);
};

class GoalkeeperAnimator final : public BasePlayerAnimator,
                                 public IGoalkeeperAnimator,
                                 public AnimationEventReceiver {
public:
    GoalkeeperAnimator() : BasePlayerAnimator(TypeInfoOf<GoalkeeperAnimationState>()) {}

    void PlayAnimation(GoalkeeperAnimationState state, int layerIndex = 0) override {
        PlayState(static_cast<std::int64_t>(state), layerIndex);
    }
    bool IsAnimatorInState(const AnimatorStateInfo& info, GoalkeeperAnimationState state) const {
        return IsInState(info, static_cast<std::int64_t>(state));
    }
    [[gnu::always_inline]] void SetFloat(GoalkeeperAnimationFloat parameter, float value) override {
        SetValue<AnimatorParameterType::Float>(_floatParameterHashCache, static_cast<std::int64_t>(parameter),
                                               value);
    }
    [[gnu::always_inline]] void SetBool(GoalkeeperAnimationBool parameter, bool value) override {
        SetValue<AnimatorParameterType::Bool>(_boolParameterHashCache, static_cast<std::int64_t>(parameter),
                                              value ? 1.0f : 0.0f);
    }

    /// A frame's parameters written in one go (ParameterValues).
    using Values = ParameterValues<GoalkeeperAnimator>;

    /// Bits: Throw 1, EndThrow 2, ThrowSFX 4; a kick sets both 1 and 2.
    std::int32_t EventFlags = 0;
    void ResetEventFlags() override { EventFlags = 0; }
    void TriggerEvent(const std::string& eventName) override;

protected:
    void CacheNames() const override;

    ORVO_TYPE(GoalkeeperAnimator, BasePlayerAnimator);
};

}  // namespace orvo
