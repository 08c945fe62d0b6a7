// Prepares shaders, materials and particle buffers before a match: every effect template of one label is
// loaded, shown hidden for a frame in front of a private camera that draws into a small texture after its
// particles ran a little, and thrown away. Main thread, frame by frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reactive.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace orvo {

class Behaviour;
class Camera;
class RenderTexture;
class SceneObject;
class Scene;

/// What the warm-up needs of the asset layer: locations of a label, and one load and unload per key.
class IWarmupAssets {
public:
    virtual ~IWarmupAssets() = default;
    /// The primary keys of the object templates under `label`; empty when there are none.
    virtual Task<std::vector<std::string>> LoadResourceLocations(std::string label) = 0;
    virtual Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) = 0;
    virtual void UnloadAsset(const std::string& key) = 0;
    /// Every object template the catalogs hold; by default those of the "VFX" label.
    virtual Task<std::vector<std::string>> AllTemplateKeys() { return LoadResourceLocations("VFX"); }
};

/// The effect templates of content: the label "VFX" holds every template under templates/effects/.
class ContentWarmupAssets : public IWarmupAssets {
public:
    Task<std::vector<std::string>> LoadResourceLocations(std::string label) override;
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override;
    void UnloadAsset(const std::string& key) override {}
};

class VfxWarmupRunner {
public:
    static constexpr const char* StatusLocKey = "Boot/PreparingShaders";

    struct Settings {
        std::string vfxLabel = "VFX";
        int defaultPoolSize = 1;
        std::string warmupLayerName = "Warmup";
        int rtSize = 128;
        int itemsPerFrame = 6;
        int renderFramesPerItem = 1;
        float particleSimSeconds = 0.15f;
        int extraFlushFrames = 1;
    };

    struct BehaviourToggle {
        Behaviour* behaviour = nullptr;
        Ref<Behaviour> handle;
        bool WasEnabled = false;
    };

    /// Loads every template of the label and shows up to `itemsPerFrame` of them at a time, hidden, for
    /// `renderFramesPerItem` renders; a template that fails to load or prepare is skipped, and each is given
    /// back once its batch was drawn. Throws std::invalid_argument naming "runner" or "assetManager" when
    /// either is missing.
    static Task<> RunAsync(Behaviour* runner, Subject<std::string>* status,
                           std::shared_ptr<IWarmupAssets> assetManager, Settings settings);

    static SceneObject& CreateWarmupCameraGo(Scene& scene, const Settings& settings, int layer,
                                             Camera*& camera, std::shared_ptr<RenderTexture>& texture);
    static void PrepareInstance(SceneObject& instance, int layer);
    static void TouchRenderers(SceneObject& instance);
    static void WarmParticles(SceneObject& instance, float seconds);
    static void ClearTrails(SceneObject& instance);
    /// Every sound-event emitter in the tree, turned off; one toggle per emitter, in order.
    static std::vector<BehaviourToggle> DisableAudioEmittersOnPrefab(SceneObject& prefab);
    static void RestorePrefabToggles(const std::vector<BehaviourToggle>* toggles);
    static void DisableAudioEmittersByName(SceneObject& instance);
    static void SafeDestroy(SceneObject* cameraObject, std::shared_ptr<RenderTexture>& texture,
                            Camera* camera);

    /// Renders made by the warm-up camera in the last run (tests).
    static int RendersInLastRun();
    /// Templates that stood in front of the camera at a render of the last run, counted once per render.
    static int TemplatesDrawnInLastRun();

private:
    /// One template standing in front of the warm-up camera.
    struct WarmedTemplate {
        std::string key;
        Ref<SceneObject> instance;
        std::vector<BehaviourToggle> toggles;
    };
    /// Loads the template and puts a hidden, silent copy of it in front of the camera, its particles run;
    /// a failure leaves no copy and is logged.
    static Task<> ShowHidden(IWarmupAssets& assets, Scene& scene, int layer, float particleSeconds,
                             WarmedTemplate& item);
    static void DropInstance(WarmedTemplate& item);
    /// Destroys the copy, restores the template's emitters and gives the key's use back.
    static void GiveBack(IWarmupAssets& assets, WarmedTemplate& item);
};

}  // namespace orvo
