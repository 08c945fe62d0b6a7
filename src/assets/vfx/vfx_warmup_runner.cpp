/*
 * Renders effect templates ahead of time with a temporary camera, so that they have been loaded,
 * copied, simulated and drawn before play needs them. RunAsync gets the keys and works in batches:
 * ShowHidden loads a template, silences its sound emitters and puts a copy in the scene, the batch
 * is rendered to an off-screen texture, and GiveBack undoes this item by item. Each WarmedTemplate
 * carries what has to be undone, so the same clean-up serves success, failure and cancellation.
 */
#include "assets/vfx/vfx_warmup_runner.h"

#include <algorithm>
#include <filesystem>

#include "assets/vfx/effect_template_source.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

namespace {

// The count is shared by the whole process: starting a run zeroes it, and runs that overlap add to
// the same number.
int& Renders() {
    static int renders = 0;
    return renders;
}

// Compares the type name without its namespaces, so "audio::StudioEventEmitter" matches and this
// code needs no header for the emitter type.
bool IsSoundEmitter(const Behaviour& behaviour) {
    std::string name = behaviour.GetType().Name();
    if (auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name == "StudioEventEmitter";
}

template <typename F>
void ForEachBehaviour(SceneObject& root, F&& visit) {
    root.ForEachInTree([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour && !behaviour->IsDestroyed())
                visit(*behaviour);
        }
    });
}

int& TemplatesDrawn() {
    static int drawn = 0;
    return drawn;
}

// Templates are counted per render, not once each: 3 templates shown for 2 renders add 6.
void RenderOnce(Camera* camera, int templatesInFront = 0) {
    if (camera != nullptr) {
        camera->Render();
        ++Renders();
        TemplatesDrawn() += templatesInFront;
    }
}

}  // namespace

Task<std::vector<std::string>> ContentWarmupAssets::LoadResourceLocations(std::string label) {
    std::vector<std::string> keys;
    if (label != "VFX")
        co_return keys;
    std::filesystem::path folder = Content::Main().Root() / ContentEffectTemplates::kFolder;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened yields an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".yaml")
            keys.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the warm-up order repeatable.
    std::sort(keys.begin(), keys.end());
    co_return keys;
}

Task<std::shared_ptr<SceneObject>> ContentWarmupAssets::LoadAsset(std::string key) {
    co_return Content::Main().Prototype(ContentEffectTemplates::kFolder + key);
}

int VfxWarmupRunner::RendersInLastRun() {
    return Renders();
}

int VfxWarmupRunner::TemplatesDrawnInLastRun() {
    return TemplatesDrawn();
}

Task<> VfxWarmupRunner::ShowHidden(IWarmupAssets& assets, Scene& scene, int layer, float particleSeconds,
                                   WarmedTemplate& item) {
    try {
        std::shared_ptr<SceneObject> prefab = co_await assets.LoadAsset(item.key);
        if (!prefab)
            co_return;
        // Emitters are switched off on the prefab before it is copied, so the copy is not created
        // with them enabled. The old states go straight into the item, where GiveBack finds them
        // even if a later step throws.
        item.toggles = DisableAudioEmittersOnPrefab(*prefab);
        std::shared_ptr<SceneObject> copy = CopyTree(*prefab);
        copy->SetName(prefab->GetName() + "(Clone)");
        scene.AddRootObject(copy);
        // Recorded before the steps that may throw, so that DropInstance can find the copy.
        item.instance = Ref<SceneObject>(copy);
        PrepareInstance(*copy, layer);
        DisableAudioEmittersByName(*copy);
        TouchRenderers(*copy);
        WarmParticles(*copy, particleSeconds);
        ClearTrails(*copy);
    } catch (const OperationCancelled&) {
        // Cancellation has to end the run, so it is passed on before the handlers that merely skip
        // one template.
        throw;
    } catch (const std::exception& error) {
        Log::Warning("effects", "The warm-up skipped {}: {}", item.key, error.what());
        // Only the copy goes here; the prefab's emitters and the loaded asset are dealt with when
        // the batch is given back.
        DropInstance(item);
    } catch (...) {
        Log::Warning("effects", "The warm-up skipped {}: an error that is not a std::exception", item.key);
        DropInstance(item);
    }
}

// Clearing the reference makes a second call harmless, which happens when a failed item later
// reaches GiveBack.
void VfxWarmupRunner::DropInstance(WarmedTemplate& item) {
    if (SceneObject* made = item.instance.Get())
        made->Manager()->Destroy(*made);
    item.instance = {};
}

// The toggles point into the prefab, so they are restored before the asset is unloaded. The unload
// is also requested for a key whose load failed.
void VfxWarmupRunner::GiveBack(IWarmupAssets& assets, WarmedTemplate& item) {
    DropInstance(item);
    RestorePrefabToggles(&item.toggles);
    item.toggles.clear();
    assets.UnloadAsset(item.key);
}

SceneObject& VfxWarmupRunner::CreateWarmupCameraGo(Scene& scene, const Settings& settings, int layer,
                                                   Camera*& camera, std::shared_ptr<RenderTexture>& texture) {
    SceneObject& object = *scene.CreateObject("WarmupCamera_Runtime");
    int size = std::max(32, settings.rtSize);
    texture = std::make_shared<RenderTexture>(size, size, 16);
    camera = &object.AddComponent<Camera>();
    // The component stays disabled because RenderOnce renders the camera explicitly.
    camera->SetEnabled(false);
    camera->SetClear(ClearMode::SolidColor);
    camera->SetBackground(Color(0, 0, 0, 1));
    camera->SetClipPlanes(0.1f, 100);
    camera->SetFieldOfView(40);
    camera->SetTargetTexture(texture);
    // Layer 5 gives the mask 1 << 5 = 32, so only that layer is drawn. A negative layer gives an
    // empty mask.
    camera->SetCullingMask(layer >= 0 ? 1u << layer : 0u);
    return object;
}

void VfxWarmupRunner::PrepareInstance(SceneObject& instance, int layer) {
    instance.GetTransform().SetPosition({0, 0, 5});
    instance.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    instance.GetTransform().SetLocalScale(glm::vec3(1));
    if (layer >= 0)
        instance.SetLayerRecursively(layer);
    if (!instance.IsActiveSelf())
        instance.SetActive(true);
}

// The copy's renderers are all enabled, so parts the template keeps switched off are drawn too.
void VfxWarmupRunner::TouchRenderers(SceneObject& instance) {
    for (Renderer* renderer : instance.GetComponentsInChildren<Renderer>(true))
        renderer->SetEnabled(true);
}

// Starting from a cleared system, the simulation runs ahead so that particles can already exist at
// the first render. Negative times count as 0.
void VfxWarmupRunner::WarmParticles(SceneObject& instance, float seconds) {
    for (ParticleSystem* system : instance.GetComponentsInChildren<ParticleSystem>(true)) {
        system->StopAndClear(true);
        system->Simulate(std::max(0.0f, seconds), true, true, true);
        system->Play(true);
    }
}

// Runs after PrepareInstance has moved the copy, so no trail is left from its earlier position.
void VfxWarmupRunner::ClearTrails(SceneObject& instance) {
    for (TrailRenderer* trail : instance.GetComponentsInChildren<TrailRenderer>(true))
        trail->Clear();
}

std::vector<VfxWarmupRunner::BehaviourToggle> VfxWarmupRunner::DisableAudioEmittersOnPrefab(
    SceneObject& prefab) {
    std::vector<BehaviourToggle> toggles;
    ForEachBehaviour(prefab, [&](Behaviour& behaviour) {
        if (IsSoundEmitter(behaviour)) {
            // The state is noted before the change, so an emitter that was already off stays off
            // after the restore.
            toggles.push_back({&behaviour, Ref<Behaviour>(&behaviour), behaviour.IsEnabled()});
            behaviour.SetEnabled(false);
        }
    });
    return toggles;
}

void VfxWarmupRunner::RestorePrefabToggles(const std::vector<BehaviourToggle>* toggles) {
    if (toggles == nullptr)
        return;
    for (const BehaviourToggle& toggle : *toggles) {
        // Goes through the handle, so a behaviour destroyed in the meantime is skipped.
        if (Behaviour* behaviour = toggle.handle.Get())
            behaviour->SetEnabled(toggle.WasEnabled);
    }
}

void VfxWarmupRunner::DisableAudioEmittersByName(SceneObject& instance) {
    ForEachBehaviour(instance, [](Behaviour& behaviour) {
        if (IsSoundEmitter(behaviour))
            behaviour.SetEnabled(false);
    });
}

void VfxWarmupRunner::SafeDestroy(SceneObject* cameraObject, std::shared_ptr<RenderTexture>& texture,
                                  Camera* camera) {
    // The camera lets go of the texture before the caller's reference is dropped and the camera
    // object is destroyed.
    if (camera != nullptr && !camera->IsDestroyed())
        camera->SetTargetTexture(nullptr);
    texture.reset();
    if (cameraObject != nullptr && !cameraObject->IsDestroyed()) {
        if (SceneManager* manager = cameraObject->Manager())
            manager->Destroy(*cameraObject);
    }
}

Task<> VfxWarmupRunner::RunAsync(Behaviour* runner, Subject<std::string>* status,
                                 std::shared_ptr<IWarmupAssets> assetManager, Settings s) {
    if (runner == nullptr)
        throw std::invalid_argument("runner");
    if (!assetManager)
        throw std::invalid_argument("assetManager");
    Renders() = 0;
    TemplatesDrawn() = 0;
    if (status != nullptr)
        status->OnNext(StatusLocKey);
    const int layer = LayerNames::NameToLayer(s.warmupLayerName);
    Scene* scene = runner->GetSceneObject().GetScene();
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    // The object is held through a Ref because it may be destroyed while the run is waiting.
    Ref<SceneObject> cameraObject(&CreateWarmupCameraGo(*scene, s, layer, camera, texture));
    std::exception_ptr failure;
    std::vector<WarmedTemplate> batch;
    try {
        std::vector<std::string> locations = co_await assetManager->LoadResourceLocations(s.vfxLabel);
        // Up to itemsPerFrame templates stand in front of the camera together: they are drawn in the same
        // renders and given back together, so a label of n templates takes n / itemsPerFrame frames
        // (times renderFramesPerItem) rather than one frame each.
        const std::size_t perBatch = static_cast<std::size_t>(std::max(1, s.itemsPerFrame));
        batch.reserve(perBatch);
        // Seven keys with itemsPerFrame 3 form batches of 3, 3 and 1; with renderFramesPerItem 2
        // that takes 6 render frames.
        for (std::size_t next = 0; next < locations.size();) {
            while (next < locations.size() && batch.size() < perBatch) {
                const std::string& key = locations[next++];
                if (key.empty())
                    continue;
                // Added before loading starts, so that a cancellation during the load still leaves
                // the item in the batch for the final clean-up.
                batch.push_back(WarmedTemplate{key, {}, {}});
                co_await ShowHidden(*assetManager, *scene, layer, s.particleSimSeconds, batch.back());
            }
            if (!batch.empty()) {
                // Templates that failed to load have no instance and are not counted; a batch with
                // none to show uses no frames.
                const int shown = static_cast<int>(std::count_if(
                    batch.begin(), batch.end(), [](const WarmedTemplate& item) { return item.instance; }));
                for (int i = 0; shown > 0 && i < std::max(1, s.renderFramesPerItem); ++i) {
                    co_await Scheduler::NextFrame();
                    RenderOnce(camera, shown);
                }
            }
            for (WarmedTemplate& item : batch)
                GiveBack(*assetManager, item);
            // Emptying the batch keeps the clean-up after the try block from giving the same items
            // back twice.
            batch.clear();
        }
        // These renders have no templates in front of the camera, so they raise only the render
        // count. A negative setting means none.
        for (int i = 0; i < std::max(0, s.extraFlushFrames); ++i) {
            co_await Scheduler::NextFrame();
            RenderOnce(camera);
        }
    } catch (...) {
        // The exception is kept until the batch, camera and texture are cleaned up, then rethrown,
        // so the caller still sees the failure or cancellation.
        failure = std::current_exception();
    }
    for (WarmedTemplate& item : batch)  // a run stopped half-way gives back what stood in front of the camera
        GiveBack(*assetManager, item);
    // The plain camera pointer is passed on only while its object still exists, since it would
    // dangle otherwise.
    SafeDestroy(cameraObject.Get(), texture, camera != nullptr && cameraObject ? camera : nullptr);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace orvo
