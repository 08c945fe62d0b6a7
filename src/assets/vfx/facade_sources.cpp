/*
 * Passes effect loads and unloads on to the asset facade, wrapping each string in an AssetKey.
 * Nothing is counted or cached here, so the caller has to pair each load with an unload of the
 * same key.
 */
#include "assets/vfx/facade_sources.h"

#include "engine/scene/scene_object.h"

namespace orvo {

Task<std::shared_ptr<SceneObject>> FacadeEffectTemplates::LoadAsset(std::string key) {
    co_return co_await _facade.LoadAsset<SceneObject>(AssetKey(key));
}

void FacadeEffectTemplates::UnloadAsset(const std::string& key) {
    _facade.UnloadAsset(AssetKey(key));
}

Task<std::vector<std::string>> FacadeWarmupAssets::LoadResourceLocations(std::string label) {
    LocationList locations = co_await _facade.GetLocationsForLabel<SceneObject>(label);
    std::vector<std::string> keys;
    // A null location gives an empty key, so the result keeps the length and order of the
    // locations.
    for (const auto& location : locations)
        keys.push_back(location ? location->PrimaryKey : std::string());
    co_return keys;
}

Task<std::shared_ptr<SceneObject>> FacadeWarmupAssets::LoadAsset(std::string key) {
    co_return co_await _facade.LoadAsset<SceneObject>(AssetKey(key));
}

void FacadeWarmupAssets::UnloadAsset(const std::string& key) {
    _facade.UnloadAsset(AssetKey(key));
}

}  // namespace orvo
