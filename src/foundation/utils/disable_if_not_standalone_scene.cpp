#include "foundation/utils/disable_if_not_standalone_scene.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(DisableIfNotStandaloneScene) {}

void DisableIfNotStandaloneScene::OnEnable() {
    if (SceneManager* manager = Manager()) {
        _sceneLoaded = manager->SceneLoaded.Subscribe(*this, [this](Scene&) { OnSceneLoaded(); });
    }
}

void DisableIfNotStandaloneScene::OnDisable() {
    _sceneLoaded.Dispose();
}

void DisableIfNotStandaloneScene::OnSceneLoaded() {
    // A single load replaces the other scenes only at the end of the frame: count at the next frame start.
    Ref<DisableIfNotStandaloneScene> self(this);
    Scheduler::Main().Post([self] {
        if (self == nullptr || self->_sceneLoaded.IsDisposed()) {
            return;
        }
        if (SceneManager* manager = self->Manager()) {
            self->GetSceneObject().SetActive(manager->Scenes().size() == 1);
        }
    });
}

}  // namespace orvo
