// Loads and unloads the scenes built into the application (the content folder's scenes), by name and always
// additively; remembers which it loaded and tells listeners about each load and unload. Delivered content
// scenes go through the asset manager instead.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/operation_handle.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {
class Scene;
class SceneManager;
}  // namespace orvo

/// Its own namespace: the engine's world of scenes is orvo::SceneManager.
namespace orvo::scenes {

class SceneManager final : public MonoSingleton<SceneManager> {
public:
    /// The progress of the load under way, 0 to 1; 0 when there is none.
    float LoadingProgress() const;
    /// Whether a load is under way. A load that fails ends it too.
    bool IsLoading() const { return _loadAsyncOps.has_value(); }

    void Initialize() {}
    /// Loads the scene additively; at once when this manager already loaded it (no event). Fails with
    /// "Scene <name> failed to load" when the scene is not loaded afterwards. A second load of a name whose
    /// first load is under way waits for it and then finishes as a repeat.
    Task<> LoadSceneAsync(std::string sceneName);
    /// Unloads a scene this manager loaded; does nothing for any other name.
    Task<> UnloadSceneAsync(std::string sceneName);
    /// The names of every loaded scene, in load order (also those this manager did not load).
    std::vector<std::string> CalcAllLoadedSceneNames() const;

    /// After a scene has loaded and been recorded.
    Event<std::string> SceneLoadedEvent;
    /// Before a recorded scene starts to unload: the scene is still loaded.
    Event<std::string> ScenePreUnloadedEvent;
    /// After a scene has unloaded and been forgotten.
    Event<std::string> SceneUnloadedEvent;

    /// The world it loads into: the main one unless set (tests).
    void SetWorld(orvo::SceneManager* world) { _world = world; }

private:
    orvo::SceneManager& World() const;

    std::optional<OperationHandle> _loadAsyncOps;
    std::map<std::string, Ref<Scene>> _loadedScenes;
    std::map<std::string, OperationHandle> _loadsUnderWay;
    orvo::SceneManager* _world = nullptr;

    ORVO_TYPE(SceneManager, MonoSingleton<SceneManager>);
};

}  // namespace orvo::scenes
