/*
 * Connects a behaviour's enabled flag and routines to the SceneManager that drives its callbacks.
 * SetEnabled stores the flag, then asks the manager to enter or leave the behaviour; StartRoutine
 * relies on the resulting active state.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scene_manager.h"

namespace orvo {

Behaviour::~Behaviour() {
    if (_updatingIn != nullptr) {
        _updatingIn->Forget(*this);  // freed without its destruction (its object dropped): no dangling entry
    }
}

SceneManager* Behaviour::Manager() const {
    return _owner != nullptr ? _owner->Manager() : nullptr;
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored even without a manager or after destruction, when no callbacks follow. Enabling under
    // an inactive object also only records the flag.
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

void Behaviour::StopRoutines() {
    _routines.StopAll();
}

Routine Behaviour::StartRoutine(Task<> task) {
    if (!IsActiveAndEnabled()) {
        // The task is handed to the set first, so that Stop can dispose of it before the throw.
        Routine refused = _routines.Start(std::move(task));
        refused.Stop();  // destroys the suspended frame before anything can resume it
        throw std::logic_error("Cannot start a routine on " + GetType().Name() + " of " +
                               GetSceneObject().GetName() + ": it is not active and enabled.");
    }
    return _routines.Start(std::move(task));
}

ORVO_REGISTER(Behaviour) {
    type.Field("enabled", &Behaviour::_enabled);
}

}  // namespace orvo
