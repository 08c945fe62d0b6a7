/*
 * Stages effect templates in front of a temporary camera so that their shaders are used before
 * play needs them. The hook starts a run when enabled; the label and all-template entry points
 * reduce their input to a list of distinct keys, and WarmupLocations builds the stage, shows the
 * copies and takes everything down again, also after an error. The keyword helper keeps its
 * combinations in static storage shared by all runs, so they must be cached before the first frame
 * changes any material.
 */
#include "assets/vfx/shader_runtime_warmup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/lighting.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ShaderRuntimeWarmupHook) {
    type.Field("warmAllTemplates", &ShaderRuntimeWarmupHook::_warmAllTemplates)
        .Field("labels", &ShaderRuntimeWarmupHook::_labels)
        .Field("warmupFrames", &ShaderRuntimeWarmupHook::_warmupFrames)
        .Field("runInBackground", &ShaderRuntimeWarmupHook::_runInBackground)
        .Field("logWhenRunning", &ShaderRuntimeWarmupHook::_logWhenRunning)
        .Field("logMaterialReport", &ShaderRuntimeWarmupHook::_logMaterialReport);
}

std::vector<std::shared_ptr<Material>> ShaderRuntimeWarmupKeywordHelper::PackMaterials(
    const std::vector<SceneObject*>& instances) {
    std::vector<std::shared_ptr<Material>> found;
    auto add = [&](const std::shared_ptr<Material>& material) {
        // Duplicates are found by pointer, so two separate materials with equal settings both stay
        // in the list.
        if (material && material->GetShader()->Name() == PackShaderName &&
            std::find(found.begin(), found.end(), material) == found.end())
            found.push_back(material);
    };
    for (SceneObject* instance : instances) {
        if (instance == nullptr)
            continue;
        for (ParticleSystem* system : instance->GetComponentsInChildren<ParticleSystem>(true))
            add(system->SharedMaterial());
        for (TrailRenderer* trail : instance->GetComponentsInChildren<TrailRenderer>(true))
            add(trail->SharedMaterial());
        for (MeshRenderer* mesh : instance->GetComponentsInChildren<MeshRenderer>(true))
            add(mesh->SharedMaterial());
    }
    return found;
}

// The comparison depends on order, so an unsorted list does not match a cached one that holds the
// same words.
bool ShaderRuntimeWarmupKeywordHelper::ContainsKeywordSet(const std::vector<std::string>& sortedKeywords) {
    return std::find(_distinctKeywordSets.begin(), _distinctKeywordSets.end(), sortedKeywords) !=
           _distinctKeywordSets.end();
}

void ShaderRuntimeWarmupKeywordHelper::CacheKeywordSets(const std::vector<SceneObject*>& instances,
                                                        bool log) {
    _distinctKeywordSets.clear();
    _hasLoggedSummary = false;
    if (instances.empty() || !Shader::Find(PackShaderName))
        return;
    // Reads the keywords the materials carry at this moment. Once ApplyKeywordsForFrame has run,
    // all pack materials share one set, and caching then would find a single combination instead
    // of the authored ones.
    for (const std::shared_ptr<Material>& material : PackMaterials(instances)) {
        // A std::set is already sorted by ordinal comparison.
        std::vector<std::string> keywords(material->Keywords().begin(), material->Keywords().end());
        // A material without keywords adds no combination.
        if (!keywords.empty() && !ContainsKeywordSet(keywords))
            _distinctKeywordSets.push_back(keywords);
    }
    if (log)
        Log::Info("render", "Shader warm-up: {} keyword combinations", _distinctKeywordSets.size());
}

void ShaderRuntimeWarmupKeywordHelper::ApplyKeywordsForFrame(const std::vector<SceneObject*>& instances,
                                                             int frameIndex, bool log) {
    if (instances.empty() || !Shader::Find(PackShaderName))
        return;
    if (_distinctKeywordSets.empty())
        CacheKeywordSets(instances, log && frameIndex == 0);  // the count is logged once, not each frame
    if (_distinctKeywordSets.empty())
        return;
    // The frame index wraps around the list: with 3 combinations, frame 4 uses index 1. Fewer
    // warm-up frames than combinations leave the last ones unshown. The index must not be
    // negative.
    const auto& combination =
        _distinctKeywordSets[static_cast<std::size_t>(frameIndex) % _distinctKeywordSets.size()];
    if (log)
        _hasLoggedSummary = true;
    // Every pack material gets the same combination in a frame, so each material is also shown
    // with keywords that came from others.
    for (const std::shared_ptr<Material>& material : PackMaterials(instances))
        material->SetKeywords(std::set<std::string>(combination.begin(), combination.end()));
}

void ShaderRuntimeWarmup::DisableAllBehaviours(SceneObject* object) {
    if (object == nullptr)
        return;
    object->ForEachInTree([](SceneObject& node) {
        for (const auto& component : node.Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // Renderers, cameras and lights can be behaviours too, so they are sorted out by type;
            // switching them off would leave nothing to draw.
            if (behaviour == nullptr || dynamic_cast<Renderer*>(behaviour) ||
                dynamic_cast<Camera*>(behaviour) || dynamic_cast<Light*>(behaviour))
                continue;
            behaviour->SetEnabled(false);
        }
    });
}

// Gathers the keys of all labels in order of first appearance, so a template found under two
// labels is shown once. Empty labels are skipped, and no stage is built when nothing is found.
Task<> ShaderRuntimeWarmup::WarmupLabels(std::shared_ptr<IWarmupAssets> assets,
                                         std::vector<std::string> labels, int warmupFrames, bool log) {
    std::vector<std::string> locations;
    for (const std::string& label : labels) {
        if (label.empty())
            continue;
        for (std::string& key : co_await assets->LoadResourceLocations(label)) {
            if (std::find(locations.begin(), locations.end(), key) == locations.end())
                locations.push_back(std::move(key));
        }
    }
    if (!locations.empty())
        co_await WarmupLocations(assets, std::move(locations), warmupFrames, log);
}

// Empty and repeated keys are dropped before the stage is built.
Task<> ShaderRuntimeWarmup::WarmupAllTemplates(std::shared_ptr<IWarmupAssets> assets, int warmupFrames,
                                               bool log) {
    std::vector<std::string> locations;
    for (std::string& key : co_await assets->AllTemplateKeys()) {
        if (!key.empty() && std::find(locations.begin(), locations.end(), key) == locations.end())
            locations.push_back(std::move(key));
    }
    if (!locations.empty())
        co_await WarmupLocations(assets, std::move(locations), warmupFrames, log);
}

Task<> ShaderRuntimeWarmup::WarmupLocations(std::shared_ptr<IWarmupAssets> assets,
                                            std::vector<std::string> locations, int warmupFrames, bool log) {
    if (locations.empty())
        co_return;
    FogSettings& fog = RenderSettings::Active().fog;
    // A copy, taken before the reference above is used to change the live fog settings.
    const FogSettings remembered = fog;
    SceneManager& manager = SceneManager::Main();
    Scene* scene = manager.ActiveScene() != nullptr ? manager.ActiveScene() : &manager.CreateScene("Warmup");
    // Everything on the stage hangs below this root, so destroying it removes all of it. It is
    // held by Ref because it may be gone by the time the awaits below return.
    Ref<SceneObject> root = scene->CreateObject("~ShaderWarmup (TEMP)");
    std::exception_ptr failure;
    try {
        SceneObject& cameraObject = *scene->CreateObject("WarmupCamera", root.Get());
        // The camera sits at z -10 and the templates at z 3 to 9, all at height 2000, so 13 to 19
        // units lie between them along z. With linear fog from 0 to 150 that is roughly a tenth of
        // full fog: the fog is at work, yet the templates stay visible.
        cameraObject.GetTransform().SetPosition({0, 2000, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetClear(ClearMode::SolidColor);
        camera.SetBackground(Color(0, 0, 0, 0));
        camera.SetCullingMask(0xFFFFFFFFu);
        SceneObject& lightObject = *scene->CreateObject("WarmupDirectionalLight", root.Get());
        lightObject.GetTransform().SetEulerAngles({50, -30, 0});
        lightObject.AddComponent<Light>().SetIntensity(1.2f);
        fog.enabled = true;
        fog.mode = FogMode::Linear;
        fog.startDistance = 0;
        fog.endDistance = 150;

        std::vector<SceneObject*> instances;
        for (const std::string& key : locations) {
            std::shared_ptr<SceneObject> prefab = co_await assets->LoadAsset(key);
            if (prefab) {
                std::shared_ptr<SceneObject> copy = CopyTree(*prefab);
                copy->SetName(prefab->GetName() + "(Clone)");
                // The copy is inactive while it joins the stage and its behaviours are turned off.
                // Activating it first would let game scripts start running on the stage.
                copy->SetActive(false);
                copy->SetParent(root.Get(), false);
                DisableAllBehaviours(copy.get());
                copy->SetActive(true);
                Random& random = Random::Main();
                copy->GetTransform().SetPosition({random.Range(-3.0f, 3.0f), 2000, random.Range(3.0f, 9.0f)});
                instances.push_back(copy.get());
            }
            // Runs for a null result too, so each load that returns is paired with one unload;
            // from here on only the copy is used.
            assets->UnloadAsset(key);
        }
        ShaderRuntimeWarmupKeywordHelper::CacheKeywordSets(instances, log);
        if (log)
            Log::Info("render", "Shader warm-up: {} of {} templates shown for {} frames", instances.size(),
                      locations.size(), warmupFrames);
        // Each pass sets the keywords and then waits, so every combination gets a frame of its
        // own. A count of zero or less shows nothing and goes straight to the cleanup.
        for (int i = 0; i < warmupFrames; ++i) {
            ShaderRuntimeWarmupKeywordHelper::ApplyKeywordsForFrame(instances, i, log);
            co_await Scheduler::NextFrame();
        }
    } catch (...) {
        // The error is held back so that success and failure share the cleanup below; it is
        // rethrown once fog and stage are dealt with.
        failure = std::current_exception();
    }
    FogSettings& after = RenderSettings::Active().fog;
    after.enabled = remembered.enabled;
    after.mode = remembered.mode;
    after.color = remembered.color;
    after.startDistance = remembered.startDistance;
    after.endDistance = remembered.endDistance;
    if (SceneObject* stage = root.Get())
        manager.Destroy(*stage);
    if (failure)
        std::rethrow_exception(failure);
}

// Turns any failure into a logged warning, so a failed warm-up does not stop its caller. Assets
// set through SetAssets take precedence over the default content.
Task<> ShaderRuntimeWarmupHook::RunWarmupSafe() {
    std::shared_ptr<IWarmupAssets> assets = _assets ? _assets : std::make_shared<ContentWarmupAssets>();
    try {
        if (_warmAllTemplates)
            co_await ShaderRuntimeWarmup::WarmupAllTemplates(assets, _warmupFrames, _logMaterialReport);
        else
            co_await ShaderRuntimeWarmup::WarmupLabels(assets, _labels, _warmupFrames, _logMaterialReport);
        if (_logWhenRunning)
            Log::Info("render", "Shader warm-up done");
    } catch (const std::exception& error) {
        Log::Warning("render", "Shader warm-up failed: {}", error.what());
    } catch (...) {
        Log::Warning("render", "Shader warm-up failed with an error that is not a std::exception");
    }
}

void ShaderRuntimeWarmupHook::OnEnable() {
    if (_isRunning)
        return;
    _isRunning = true;
    // In background mode the flag drops as soon as the task is let go, so IsRunning does not cover
    // such a run.
    if (_runInBackground) {
        RunWarmupSafe().Forget();
        _isRunning = false;
        return;
    }
    RunAndClear().Forget();
}

Task<> ShaderRuntimeWarmupHook::RunAndClear() {
    // The hook can be destroyed while the warm-up is suspended, so the flag is cleared through a
    // Ref taken beforehand and not through `this`.
    Ref<ShaderRuntimeWarmupHook> self(this);
    try {
        co_await RunWarmupSafe();
    } catch (...) {
    }
    if (ShaderRuntimeWarmupHook* hook = self.Get())
        hook->_isRunning = false;
}

}  // namespace orvo
