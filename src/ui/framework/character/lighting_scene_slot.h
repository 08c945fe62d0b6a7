// A menu's lighting scene for a footballer model: loaded additively over the front end and made the active
// scene while a screen shows it, then unloaded with the previous scene made active again. A load waits for
// an unload still running; a later load or an unload cancels a load in flight, which ends quietly. The
// front end's pitch is hidden while the scene is up (the owner says how).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace orvo {

class Camera;
class IAssetManagementFacade;
class Scene;
class SceneManager;
class SceneObject;

class LightingSceneSlot {
public:
    /// `showFrontEnd(false)` hides the front end's pitch once the scene is up, `(true)` shows it again.
    LightingSceneSlot(std::string sceneName, std::function<void(bool)> showFrontEnd = {});
    ~LightingSceneSlot();
    LightingSceneSlot(const LightingSceneSlot&) = delete;
    LightingSceneSlot& operator=(const LightingSceneSlot&) = delete;

    /// Loads the scene; completes when it is up (or did not load: then IsLoaded is false). Throws
    /// OperationCancelled when `lifetime` ends or a later Load or Unload supersedes it.
    Task<> Load(SceneManager& scenes, IAssetManagementFacade& assets, CancellationToken lifetime);
    /// Makes the previous scene active again, starts the unload and shows the front end.
    void Unload(SceneManager& scenes, IAssetManagementFacade& assets);

    bool IsLoaded() const;
    /// The scene's root object of that name; null when none or not loaded.
    SceneObject* Root(const std::string& name) const;
    /// The first camera of the scene; null when none.
    Camera* FindCamera() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace orvo
