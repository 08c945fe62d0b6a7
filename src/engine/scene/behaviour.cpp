#include "engine/scene/behaviour.h"

#include "engine/scene/scene_manager.h"

namespace orvo {

SceneManager* Behaviour::Manager() const {
    return GetSceneObject().Manager();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    SceneManager* manager = Manager();
    if (manager == nullptr || IsDestroyed()) {
        return;
    }
    if (enabled && GetSceneObject().IsActiveInHierarchy()) {
        manager->EnterBehaviour(*this);
    } else if (!enabled) {
        manager->LeaveBehaviour(*this);
    }
}

void Behaviour::StopRoutines() {}

ORVO_REGISTER(Behaviour) {
    type.Field("enabled", &Behaviour::_enabled);
}

}  // namespace orvo
