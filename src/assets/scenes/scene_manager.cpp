/*
 * Runs loads and unloads of built-in scenes as coroutines and keeps the handles under way and the
 * loaded scenes by name. A load moves from the first map to the second before its event is raised,
 * so listeners find it recorded.
 */
#include "assets/scenes/scene_manager.h"

#include "engine/assets/scene_operations.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace orvo::scenes {

ORVO_REGISTER(SceneManager) {}

orvo::SceneManager& SceneManager::World() const {
    return _world ? *_world : orvo::SceneManager::Main();
}

float SceneManager::LoadingProgress() const {
    return _loadAsyncOps ? _loadAsyncOps->PercentComplete() : 0.0f;
}

Task<> SceneManager::LoadSceneAsync(std::string sceneName) {
    if (auto underWay = _loadsUnderWay.find(sceneName); underWay != _loadsUnderWay.end()) {
        // Copied out of the map, since the first load erases its entry when it finishes.
        OperationHandle first = underWay->second;
        co_await first.ToTask();
    }
    // A repeat that waited ends here if the first load recorded the scene; otherwise it goes on to
    // load the scene itself.
    if (_loadedScenes.contains(sceneName)) {
        co_return;
    }
    OperationHandle load = LoadBuiltInSceneAsync(World(), sceneName);
    _loadAsyncOps = load;
    _loadsUnderWay[sceneName] = load;
    co_await load.ToTask();
    _loadsUnderWay.erase(sceneName);
    Scene* scene = World().GetScene(sceneName);
    if (scene == nullptr || !scene->IsLoaded()) {
        // The failed load is over: a loading view must not wait for it for ever.
        if (_loadAsyncOps && *_loadAsyncOps == load) {
            // Only this load's own handle is cleared; a load of another name begun meanwhile has
            // put its own handle there.
            _loadAsyncOps.reset();
        }
        throw std::runtime_error("Scene " + sceneName + " failed to load");
    }
    _loadedScenes[sceneName] = Ref<Scene>(scene);
    _loadAsyncOps.reset();
    SceneLoadedEvent.Invoke(sceneName);
}

Task<> SceneManager::UnloadSceneAsync(std::string sceneName) {
    auto recorded = _loadedScenes.find(sceneName);
    // The record can outlive the scene, so the reference and the loaded state are checked too.
    if (recorded == _loadedScenes.end() || recorded->second == nullptr || !recorded->second->IsLoaded()) {
        co_return;
    }
    ScenePreUnloadedEvent.Invoke(sceneName);
    OperationHandle unload = UnloadBuiltInSceneAsync(World(), sceneName);
    co_await unload.ToTask();
    // Erased by name, because the map may have changed during the wait and `recorded` may no
    // longer be valid.
    _loadedScenes.erase(sceneName);
    SceneUnloadedEvent.Invoke(sceneName);
}

std::vector<std::string> SceneManager::CalcAllLoadedSceneNames() const {
    std::vector<std::string> names;
    for (Scene* scene : World().Scenes()) {
        names.push_back(scene->GetName());
    }
    return names;
}

}  // namespace orvo::scenes
