// The component on the root of every effect template: pool size and reuse rule, particle overrides applied
// at each activation, parameters from the effects manager's blackboard, rotation holds, and the return of
// the instance to its pool when its particles have stopped or its fixed duration has run out.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "assets/vfx/fx_key.h"
#include "engine/core/disposable.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ParticleSystem;
class TrailRenderer;

class VFXComponent : public Behaviour {
public:
    using StoppedCallback = std::function<void()>;

    virtual void Initialize(FXKey key);
    /// Forgets the follow transform and turns both rotation holds off.
    virtual void Deinit();

    void SetFollowRotationTransform(Transform* transform);
    void SetGlobalRotationOverride(glm::quat rotation);
    void SetTrailRendererWidthMultiplier(float multiplier);
    /// Stops and clears the main system, gives it that constant start colour and plays it again.
    void SetParticleColor(Color color);
    /// Stops emission of the main system and its children; live particles finish.
    void ForceStopParticleSystem();
    /// Replaces every stopped callback with this one.
    void SetParticleSystemCallback(StoppedCallback callback);
    /// Returns an id for RemoveParticleSystemStoppedCallback.
    int AddParticleSystemStoppedCallback(StoppedCallback callback);
    void RemoveParticleSystemStoppedCallback(int id);

    const std::vector<Ref<TrailRenderer>>& RibbonTrails() const { return _ribbonTrails; }
    const std::vector<Ref<TrailRenderer>>& TrailRenderers() const { return _trailRenderers; }
    FXKey Id() const { return m_Id; }
    int PoolSize() const { return m_PoolSize; }
    bool IsReuseObject() const { return m_IsReuseObject; }
    ParticleSystem* MainParticleSystem() const { return m_MainParticleSystem.Get(); }
    /// Counts spawns of this instance: a handle taken at one spawn can tell a later one apart.
    std::uint64_t SpawnGeneration() const { return _spawnGeneration; }
    bool IsFollowingTransformRotation() const { return _isFollowingTransformRotation; }
    bool IsOverridingGlobalRotation() const { return _isOverrideGlobalRotation; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyOverrides();
    void ApplyBlackboardParameters();
    Task<> DespawnAfterDuration();
    void OnMainSystemStopped();

    Ref<ParticleSystem> m_MainParticleSystem;
    std::vector<Ref<ParticleSystem>> m_ParticleSystems;
    std::vector<Ref<TrailRenderer>> _ribbonTrails;
    std::vector<Ref<TrailRenderer>> _trailRenderers;
    bool m_IsOverrideDuration = false;
    float m_Duration = 1;
    bool m_IsOverrideStartLifeTime = false;
    float m_StartLifeTime = 1;
    bool m_IsOverrideStartDelay = false;
    float m_StartDelay = 0;
    bool m_IsOverrideScale = false;
    glm::vec3 m_LocalScale{1};
    bool m_IsOverrideRotation = false;
    glm::quat m_LocalRotation{1, 0, 0, 0};
    Ref<Transform> _followRotationTransform;
    bool _isFollowingTransformRotation = false;
    bool _isOverrideGlobalRotation = false;
    glm::quat _globalRotation{1, 0, 0, 0};
    int m_PoolSize = 1;
    bool m_IsReuseObject = false;
    FXKey m_Id = FXKey::SelectedPlayer;

    std::vector<std::pair<int, StoppedCallback>> m_OnParticleSystemStoppedEvent;
    int _nextCallbackId = 1;
    Disposable _mainStoppedSubscription;
    std::uint64_t _spawnGeneration = 0;

    ORVO_TYPE(VFXComponent, Behaviour);
};

}  // namespace orvo
