/*
 * Carries one effect instance from activation to its release to the effects manager. Awake finds
 * the main particle system and subscribes to its stop, OnEnable applies the authored overrides,
 * and Initialize gives the instance its key and any parameters waiting on the blackboard. With a
 * main system, its stop triggers the release; without one, a timer does so, and only if the
 * duration override is on. Rotation holds act in LateUpdate and are cleared by Deinit before the
 * release.
 */
#include "assets/vfx/vfx_component.h"

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_parameters.h"
#include "engine/core/scheduler.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"

namespace orvo {

ORVO_REGISTER(VFXComponent) {
    type.Field("mainParticleSystem", &VFXComponent::m_MainParticleSystem)
        .Field("particleSystems", &VFXComponent::m_ParticleSystems)
        .Field("ribbonTrails", &VFXComponent::_ribbonTrails)
        .Field("trailRenderers", &VFXComponent::_trailRenderers)
        .Field("isOverrideDuration", &VFXComponent::m_IsOverrideDuration)
        .Field("duration", &VFXComponent::m_Duration)
        .Field("isOverrideStartLifeTime", &VFXComponent::m_IsOverrideStartLifeTime)
        .Field("startLifeTime", &VFXComponent::m_StartLifeTime)
        .Field("isOverrideStartDelay", &VFXComponent::m_IsOverrideStartDelay)
        .Field("startDelay", &VFXComponent::m_StartDelay)
        .Field("isOverrideScale", &VFXComponent::m_IsOverrideScale)
        .Field("localScale", &VFXComponent::m_LocalScale)
        .Field("isOverrideRotation", &VFXComponent::m_IsOverrideRotation)
        .Field("localRotation", &VFXComponent::m_LocalRotation)
        .Field("followRotationTransform", &VFXComponent::_followRotationTransform)
        .Field("isFollowingTransformRotation", &VFXComponent::_isFollowingTransformRotation)
        .Field("isOverrideGlobalRotation", &VFXComponent::_isOverrideGlobalRotation)
        .Field("globalRotation", &VFXComponent::_globalRotation)
        .Field("poolSize", &VFXComponent::m_PoolSize)
        .Field("isReuseObject", &VFXComponent::m_IsReuseObject);
}

void VFXComponent::Awake() {
    // An authored reference wins; otherwise a particle system found through GetComponent is used.
    if (!m_MainParticleSystem) {
        if (ParticleSystem* own = GetComponent<ParticleSystem>())
            m_MainParticleSystem = Ref<ParticleSystem>(own);
    }
    // Subscribing here and not in OnEnable keeps a reused instance from handling one stop several
    // times.
    if (ParticleSystem* main = m_MainParticleSystem.Get())
        _mainStoppedSubscription = main->Stopped().Subscribe(*this, [this] { OnMainSystemStopped(); });
}

void VFXComponent::OnEnable() {
    ParticleSystem* main = m_MainParticleSystem.Get();
    if (main != nullptr) {
        // The release in OnMainSystemStopped depends on the main system reporting its stop, hence
        // the Callback action.
        main->SetStopAction(ParticleStopAction::Callback);
        if (m_IsOverrideDuration)
            main->SetDuration(m_Duration);
        if (m_IsOverrideStartLifeTime)
            main->SetStartLifetime(m_StartLifeTime);
        if (m_IsOverrideStartDelay)
            main->SetStartDelay(m_StartDelay);
    } else if (m_IsOverrideDuration) {
        // No main system means no stop event, so a timer has to end the effect. The lifetime and
        // delay overrides have no target in this case.
        StartRoutine(DespawnAfterDuration());
    }
    if (m_IsOverrideScale)
        GetTransform().SetLocalScale(m_LocalScale);
    if (m_IsOverrideRotation)
        GetTransform().SetLocalRotation(m_LocalRotation);
}

void VFXComponent::OnDisable() {
    // Routines of a behaviour stop when it is disabled: a pending timed despawn is cancelled.
}

void VFXComponent::Initialize(FXKey key) {
    // The key and the new generation are set before the manager is told, so whatever it reads from
    // the instance already belongs to this spawn.
    m_Id = key;
    ++_spawnGeneration;
    FXManager::Instance()->OnVfxComponentSpawned(*this);
    ApplyBlackboardParameters();
}

void VFXComponent::ApplyBlackboardParameters() {
    FXManager& manager = *FXManager::Instance();
    Blackboard& blackboard = manager.GetBlackboard();
    const std::string entry = FXKeyName(m_Id);
    const BlackboardValue* stored = blackboard.Find(entry);
    if (stored == nullptr)
        return;
    // The listed systems are stopped while their values change and played again by the last loop.
    // Without a blackboard entry the method has already returned and leaves them alone.
    for (const Ref<ParticleSystem>& system : m_ParticleSystems) {
        if (system)
            system->Stop(true);
    }
    VfxParameters parameters;
    if (!stored->Read(parameters)) {
        throw std::invalid_argument("The effect parameters of " + entry +
                                    " on the blackboard are not a list of (name, value) pairs");
    }
    for (const VfxParameter& parameter : parameters) {
        if (parameter.name == kParticleLifetimeParameter) {
            // This cast throws std::bad_any_cast unless the value holds exactly a float; a stored
            // int or double is not converted.
            float lifetime = std::any_cast<float>(parameter.value);
            for (const Ref<ParticleSystem>& system : m_ParticleSystems) {
                if (system) {
                    // Duration and particle lifetime get the same value: a parameter of 2 makes
                    // each listed system emit for 2 seconds with particles that live 2 seconds.
                    system->SetDuration(lifetime);
                    system->SetStartLifetime(lifetime);
                }
            }
        } else if (parameter.name == kParticleScaleParameter) {
            ParticleSystem* main = m_MainParticleSystem.Get();
            if (main == nullptr)
                throw std::invalid_argument("The effect " + entry + " has no main particle system to scale");
            // The pointer form of any_cast returns null for another type instead of throwing, and
            // the scale then becomes zero.
            const glm::vec3* scale = std::any_cast<glm::vec3>(&parameter.value);
            main->GetTransform().SetLocalScale(scale != nullptr ? *scale : glm::vec3(0));
        }
    }
    for (const Ref<ParticleSystem>& system : m_ParticleSystems) {
        if (system)
            system->Play(true);
    }
    // The parameters are meant for one instance, so they are cleared once used and the next spawn
    // of this key does not inherit them.
    manager.ClearVfxBlackboardParameters(m_Id);
}

Task<> VFXComponent::DespawnAfterDuration() {
    co_await Scheduler::Seconds(m_Duration);
    // If a main system is present by now, stopping it is enough: its stop event leads to the
    // release, and releasing here as well would do it twice.
    if (ParticleSystem* main = m_MainParticleSystem.Get()) {
        main->Stop(true);
        co_return;
    }
    Deinit();
    if (auto manager = FXManager::Instance())
        manager->ReleaseVFXComponent(this);
}

// The holds are cleared first and the release comes last, so callbacks run before the instance is
// handed back. Callbacks stay registered afterwards and run again at the next stop unless they are
// removed or replaced.
void VFXComponent::OnMainSystemStopped() {
    Deinit();
    auto callbacks = m_OnParticleSystemStoppedEvent;  // a callback may add or remove callbacks
    for (auto& [id, callback] : callbacks)
        callback();
    if (auto manager = FXManager::Instance())
        manager->ReleaseVFXComponent(this);
}

void VFXComponent::LateUpdate() {
    if (_isOverrideGlobalRotation)
        GetTransform().SetRotation(_globalRotation);
    // With both holds on, the followed rotation wins because it is written second. If the followed
    // transform is gone, the global rotation stands.
    if (_isFollowingTransformRotation) {
        if (Transform* followed = _followRotationTransform.Get())
            GetTransform().SetRotation(followed->Rotation());
    }
}

void VFXComponent::Deinit() {
    _followRotationTransform = Ref<Transform>();
    _isFollowingTransformRotation = false;
    _isOverrideGlobalRotation = false;
}

void VFXComponent::SetFollowRotationTransform(Transform* transform) {
    // A null transform still turns the hold on, but LateUpdate then finds nothing to follow and
    // leaves the rotation as it is.
    _followRotationTransform = transform ? Ref<Transform>(transform) : Ref<Transform>();
    _isFollowingTransformRotation = true;
}

void VFXComponent::SetGlobalRotationOverride(glm::quat rotation) {
    _globalRotation = rotation;
    _isOverrideGlobalRotation = true;
}

void VFXComponent::SetTrailRendererWidthMultiplier(float multiplier) {
    for (const Ref<TrailRenderer>& trail : _trailRenderers) {
        if (trail)
            trail->SetWidthMultiplier(multiplier);
    }
}

// Clearing removes live particles that still have the old colour. The false arguments limit this
// to the main system, without its children.
void VFXComponent::SetParticleColor(Color color) {
    ParticleSystem* main = m_MainParticleSystem.Get();
    if (main == nullptr)
        return;
    main->Stop(false);
    main->Clear(false);
    main->SetStartColor(color);
    main->Play(false);
}

void VFXComponent::ForceStopParticleSystem() {
    if (ParticleSystem* main = m_MainParticleSystem.Get())
        main->Stop(true);
}

void VFXComponent::SetParticleSystemCallback(StoppedCallback callback) {
    m_OnParticleSystemStoppedEvent.clear();
    AddParticleSystemStoppedCallback(std::move(callback));
}

int VFXComponent::AddParticleSystemStoppedCallback(StoppedCallback callback) {
    // An empty callback uses up an id but is not stored, so removing that id later simply finds
    // nothing.
    int id = _nextCallbackId++;
    if (callback)
        m_OnParticleSystemStoppedEvent.emplace_back(id, std::move(callback));
    return id;
}

void VFXComponent::RemoveParticleSystemStoppedCallback(int id) {
    std::erase_if(m_OnParticleSystemStoppedEvent, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace orvo
