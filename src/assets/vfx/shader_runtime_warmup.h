// A scene-driven shader warm-up: effect templates are shown for some frames far above the scene, before a
// temporary camera and light with fog on, while the effect shader's materials cycle through their keyword
// combinations, one a frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "assets/vfx/vfx_warmup_runner.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Material;

class ShaderRuntimeWarmupKeywordHelper {
public:
    /// The effect shader whose materials take keyword lists.
    static constexpr const char* PackShaderName = "Orvo/Particle";

    static void CacheKeywordSets(const std::vector<SceneObject*>& instances, bool log);
    static void ApplyKeywordsForFrame(const std::vector<SceneObject*>& instances, int frameIndex, bool log);
    /// True when a cached combination equals `sortedKeywords` exactly.
    static bool ContainsKeywordSet(const std::vector<std::string>& sortedKeywords);
    static const std::vector<std::vector<std::string>>& DistinctKeywordSets() { return _distinctKeywordSets; }
    /// The pack materials on and below the instances, inactive ones included, each once.
    static std::vector<std::shared_ptr<Material>> PackMaterials(const std::vector<SceneObject*>& instances);

private:
    static inline std::vector<std::vector<std::string>> _distinctKeywordSets;
    static inline bool _hasLoggedSummary = false;
};

class ShaderRuntimeWarmup {
public:
    static Task<> WarmupLabels(std::shared_ptr<IWarmupAssets> assets, std::vector<std::string> labels,
                               int warmupFrames, bool log);
    static Task<> WarmupAllTemplates(std::shared_ptr<IWarmupAssets> assets, int warmupFrames, bool log);
    static Task<> WarmupLocations(std::shared_ptr<IWarmupAssets> assets, std::vector<std::string> locations,
                                  int warmupFrames, bool log);
    /// Turns off every game behaviour on the object and below (renderers, cameras and lights stay on).
    static void DisableAllBehaviours(SceneObject* object);
};

class ShaderRuntimeWarmupHook : public Behaviour {
public:
    /// Runs the configured warm-up; completes normally whatever it throws.
    Task<> RunWarmupSafe();
    bool IsRunning() const { return _isRunning; }
    void SetAssets(std::shared_ptr<IWarmupAssets> assets) { _assets = std::move(assets); }

protected:
    void OnEnable() override;

private:
    Task<> RunAndClear();

    bool _warmAllTemplates = false;
    std::vector<std::string> _labels{"VFX"};
    int _warmupFrames = 60;
    bool _runInBackground = false;
    bool _logWhenRunning = true;
    bool _logMaterialReport = true;
    bool _isRunning = false;
    std::shared_ptr<IWarmupAssets> _assets;

    ORVO_TYPE(ShaderRuntimeWarmupHook, Behaviour);
};

}  // namespace orvo
