/*
 * Carries effect instances from template to pool and back. Initialize fills the template map and
 * opens a live list for each key it reaches; the PlayVfx overloads all funnel into PlayVfxHelper,
 * which throws for a key that has no template yet. A live list grows in OnVfxComponentSpawned, not
 * in PlayVfxHelper, and shrinks in ReleaseVFXComponent, where the delayed and the bulk release
 * both end.
 */
#include "assets/vfx/fx_manager.h"

#include "assets/asset_management/asset_management_facade.h"
#include "assets/pool/pool_manager.h"
#include "assets/vfx/facade_sources.h"
#include "assets/vfx/particle_attractor.h"
#include "assets/vfx/vfx_component.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"

namespace orvo {

ORVO_REGISTER(FXManager) {
    type.Field("blackboard", &FXManager::_blackboard);
}

namespace {

// An exception_ptr shows its content only when rethrown, so the text is built inside the handlers:
// type name and message for a std::exception, the type name alone for anything else.
std::string InnerText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& inner) {
        return detail::ExceptionTypeName(error) + ": " + inner.what();
    } catch (...) {
        return detail::ExceptionTypeName(error);
    }
}

}  // namespace

void FXManager::Awake() {
    MonoSingleton<FXManager>::Awake();
    if (!_blackboard)
        _blackboard = std::make_shared<Blackboard>();
    // A source given through SetTemplateSource before Awake is kept; the default only fills a gap.
    if (!_source)
        _source = DefaultTemplateSource();
}

std::shared_ptr<IEffectTemplateSource> FXManager::DefaultTemplateSource() {
    // Through the facade, so that every template's use is counted with the other users of the asset.
    return std::make_shared<FacadeEffectTemplates>(AssetManagementFacade::Instance());
}

// Creates the blackboard on demand, so parameters can be set before Awake has run.
Blackboard& FXManager::GetBlackboard() {
    if (!_blackboard)
        _blackboard = std::make_shared<Blackboard>();
    return *_blackboard;
}

Task<> FXManager::Initialize() {
    if (!_source)
        _source = DefaultTemplateSource();
    _inUseVfxDict.clear();
    _templates.clear();
    // The local shared_ptr keeps this source alive across the awaits below, even if
    // SetTemplateSource replaces the member meanwhile.
    std::shared_ptr<IEffectTemplateSource> source = _source;
    std::vector<Task<std::shared_ptr<SceneObject>>> loads;
    loads.reserve(kFXKeyCount);
    for (FXKey key : AllFXKeys())
        loads.push_back(source->LoadAsset(FXKeyName(key)));
    // Results are taken in key order whatever order the loads finish in. If ShotScored (5) fails,
    // keys 0 to 4 stay loaded and playable, and the loads of 6 to 78 are let go.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const FXKey key = AllFXKeys()[i];
        const std::string name = FXKeyName(key);
        std::exception_ptr failure;
        try {
            // Opens an empty live list before the await. PlayVfxHelper looks this list up without
            // creating it, so a key without one could not be played.
            _inUseVfxDict[key];
            std::shared_ptr<SceneObject> prefab = co_await loads[i];
            if (!prefab)
                throw std::runtime_error("Asset loaded for VFX Key " + name + " is null");
            VFXComponent* component = prefab->GetComponent<VFXComponent>();
            if (component == nullptr)
                throw std::runtime_error("Asset loaded for VFX Key " + name + " has no VFX Component");
            PoolManager::Instance()->WarmPool(prefab, component->PoolSize());
            _templates[key] = prefab;  // loaded only once it passed every check
        } catch (const OperationCancelled&) {
            // Cancellation passes through unwrapped, so callers can still tell it from a failed
            // load.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The loads already started for later keys run to their end unused.
            for (std::size_t j = i + 1; j < loads.size(); ++j)
                loads[j].Forget();
            throw std::runtime_error("Exception while loading VFX " + name +
                                     ", Actual exception: " + InnerText(failure));
        }
    }
}

// The returned reference points into the map, whose nodes do not move on insertion; it holds until
// Initialize clears the templates.
const std::shared_ptr<SceneObject>& FXManager::TemplateOrThrow(FXKey key) const {
    auto found = _templates.find(key);
    if (found == _templates.end())
        throw std::out_of_range("The effect " + FXKeyName(key) +
                                " is not loaded: FXManager.Initialize has not reached it");
    return found->second;
}

VFXComponent& FXManager::EffectOf(SceneObject& instance, FXKey key) {
    VFXComponent* component = instance.GetComponent<VFXComponent>();
    if (component == nullptr)
        throw std::logic_error("The instance " + instance.GetName() + " of the effect " + FXKeyName(key) +
                               " has no VFX Component");
    return *component;
}

std::shared_ptr<SceneObject> FXManager::Template(FXKey key) const {
    auto found = _templates.find(key);
    return found == _templates.end() ? nullptr : found->second;
}

// An entry is null when its instance was destroyed without being released, so callers must check
// each pointer.
std::vector<VFXComponent*> FXManager::InUse(FXKey key) const {
    std::vector<VFXComponent*> live;
    if (auto found = _inUseVfxDict.find(key); found != _inUseVfxDict.end()) {
        for (const Ref<VFXComponent>& component : found->second)
            live.push_back(component.Get());
    }
    return live;
}

VFXComponent& FXManager::PlayVfx(FXKey key, Transform* parent) {
    return PlayVfxHelper(key, parent, std::nullopt, std::nullopt, nullptr);
}

VFXComponent& FXManager::PlayVfx(FXKey key, Transform* parent, Transform* particleTarget) {
    return PlayVfxHelper(key, parent, std::nullopt, std::nullopt, particleTarget);
}

VFXComponent& FXManager::PlayVfx(FXKey key, glm::vec3 position) {
    return PlayVfxHelper(key, nullptr, position, std::nullopt, nullptr);
}

VFXComponent& FXManager::PlayVfx(FXKey key, glm::vec3 position, glm::quat rotation) {
    return PlayVfxHelper(key, nullptr, position, rotation, nullptr);
}

// A parent takes precedence over a position: with a parent, or with neither, the instance is
// spawned under `parent` (possibly null) and the rotation is not used. Only a position without a
// parent reaches the lower half.
VFXComponent& FXManager::PlayVfxHelper(FXKey key, Transform* parent, std::optional<glm::vec3> position,
                                       std::optional<glm::quat> rotation, Transform* particleTarget) {
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is the identity: no turn.
    const glm::quat turn = rotation.value_or(glm::quat(1, 0, 0, 0));
    const std::shared_ptr<SceneObject>& prefab = TemplateOrThrow(key);
    auto live = _inUseVfxDict.find(key);
    if (live == _inUseVfxDict.end())
        throw std::out_of_range("The effect " + FXKeyName(key) + " has no list of live instances");
    // Spawns are appended, so the front is the oldest instance. If it is marked for reuse it goes
    // back before the new spawn, at most one per call. The release erases from this vector but not
    // from the map, so `live` stays valid.
    if (!live->second.empty()) {
        VFXComponent* oldest = live->second.front().Get();
        if (oldest != nullptr && oldest->IsReuseObject())
            ReleaseVFXComponent(oldest);
    }
    PoolManager& pool = *PoolManager::Instance();
    if (parent != nullptr || !position) {
        SceneObject& instance = pool.SpawnObject(prefab, parent);
        VFXComponent& component = EffectOf(instance, key);
        component.Initialize(key);
        // Particles fly to the explicit target when there is one, otherwise to the parent. With
        // neither, SetTarget receives null, which also removes a target left from an earlier use
        // of the pooled instance.
        if (auto* attractor = instance.GetComponentInChildren<ParticleAttractor>())
            attractor->SetTarget(particleTarget != nullptr ? particleTarget : parent);
        return component;
    }
    glm::vec3 at = *position;
    // The two goal effects are moved to a lower corner of the screen, home left and away right.
    // Without a main camera they play at the position given.
    if (key == FXKey::GoalHome || key == FXKey::GoalAway) {
        if (Camera* camera = Camera::Main()) {
            at = key == FXKey::GoalHome ? GetScreenBottomLeftWorld(*camera, at)
                                        : GetScreenBottomRightWorld(*camera, at);
        }
    }
    SceneObject& instance = pool.SpawnObject(prefab, at, turn);
    VFXComponent& component = EffectOf(instance, key);
    component.Initialize(key);
    return component;
}

// The list is chosen by Id(), so the component must already carry its key here. Appending keeps
// the list oldest first, which the reuse check in PlayVfxHelper relies on.
void FXManager::OnVfxComponentSpawned(VFXComponent& component) {
    _inUseVfxDict[component.Id()].push_back(Ref<VFXComponent>(&component));
}

bool FXManager::IsLive(const VFXComponent& component) const {
    auto found = _inUseVfxDict.find(component.Id());
    if (found == _inUseVfxDict.end())
        return false;
    for (const Ref<VFXComponent>& live : found->second) {
        if (live.Get() == &component)
            return true;
    }
    return false;
}

void FXManager::ReleaseVFXComponent(VFXComponent* component) {
    if (component == nullptr || component->IsDestroyed())
        return;
    // Trails are emptied before the instance is parked, or its next use could start with the old
    // ribbon still showing.
    for (const Ref<TrailRenderer>& trail : component->RibbonTrails()) {
        if (trail)
            trail->Clear();
    }
    if (auto pool = PoolManager::Instance())
        pool->ReleaseObject(component->GetSceneObject());
    // Id() is read after the object went back to the pool, so parking must leave it unchanged for
    // the entry to be found. The sweep also drops references whose instance no longer exists.
    if (auto found = _inUseVfxDict.find(component->Id()); found != _inUseVfxDict.end())
        std::erase_if(found->second, [component](const Ref<VFXComponent>& live) {
            return live.Get() == component || live == nullptr;
        });
}

void FXManager::ReleaseVFXComponentDelayed(VFXComponent* component, float delay) {
    if (component == nullptr || component->IsDestroyed())
        return;
    // The spawn generation is taken now, not when the delay ends; it identifies the use that this
    // release belongs to.
    StartRoutine(ReleaseAfter(Ref<VFXComponent>(component), component->SpawnGeneration(), delay));
}

// Two checks cover an instance released early. If it was spawned again, its generation differs
// from the stored one; if it still sits in the pool, the generation can match, but IsLive no
// longer finds it.
Task<> FXManager::ReleaseAfter(Ref<VFXComponent> component, std::uint64_t generation, float delay) {
    co_await Scheduler::Seconds(delay);
    VFXComponent* target = component.Get();
    // The same instance may have been released and handed to a new caller meanwhile: that spawn is not ours.
    if (target != nullptr && target->SpawnGeneration() == generation && IsLive(*target))
        ReleaseVFXComponent(target);
}

void FXManager::ReleaseAllInUseVfx() {
    // Works on a copy, because ReleaseVFXComponent erases from the very lists that would be
    // iterated.
    std::vector<Ref<VFXComponent>> all;
    for (const auto& [key, live] : _inUseVfxDict)
        all.insert(all.end(), live.begin(), live.end());
    for (const Ref<VFXComponent>& component : all)
        ReleaseVFXComponent(component.Get());
}

void FXManager::SetVfxBlackboardParameters(FXKey key, VfxParameters parameters) {
    const std::string entry = FXKeyName(key);
    // To replace parameters that are already set, call ClearVfxBlackboardParameters first.
    if (GetBlackboard().ContainsKey(entry))
        return;
    GetBlackboard().SetValue(entry, std::move(parameters));
}

void FXManager::ClearVfxBlackboardParameters(FXKey key) {
    GetBlackboard().Remove(FXKeyName(key));
}

namespace {
// Shifts the projected centre by half the screen's width and height, keeping its screen z. On a
// 1920 by 1080 screen a centre at (960, 540) goes to (0, 0) for side -1 and to (1920, 0) for side
// 1. A centre that is not mid-screen is shifted by the same amount and so misses the corner.
glm::vec3 ScreenCornerWorld(const Camera& camera, glm::vec3 centre, float side) {
    glm::vec3 screen = camera.WorldToScreenPoint(centre);
    glm::vec2 size = camera.PixelSize();
    screen.x += side * size.x * 0.5f;
    screen.y -= size.y * 0.5f;
    return camera.ScreenToWorldPoint(screen);
}
}  // namespace

glm::vec3 FXManager::GetScreenBottomLeftWorld(const Camera& camera, glm::vec3 centre) {
    return ScreenCornerWorld(camera, centre, -1);
}

glm::vec3 FXManager::GetScreenBottomRightWorld(const Camera& camera, glm::vec3 centre) {
    return ScreenCornerWorld(camera, centre, 1);
}

}  // namespace orvo
