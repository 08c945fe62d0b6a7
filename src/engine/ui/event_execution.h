// Delivering an event to the components of an object that take it. Every live, enabled component of the
// object with the handler hears it, in the object's component order, from a snapshot: a handler may
// destroy the object, its siblings or the event system.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace orvo::UiEvents {

template <typename H>
H* Live(const std::shared_ptr<Component>& component) {
    auto* handler = dynamic_cast<H*>(component.get());
    if (!handler || component->IsDestroyed())
        return nullptr;
    if (Behaviour* behaviour = component->AsBehaviour(); behaviour && !behaviour->IsActiveAndEnabled())
        return nullptr;
    return handler;
}

/// Whether some component of `object` would take the event now.
template <typename H>
bool CanHandle(const SceneObject* object) {
    if (!object || !object->IsActiveInHierarchy())
        return false;
    for (const auto& component : object->Components()) {
        if (Live<H>(component))
            return true;
    }
    return false;
}

/// Calls `call(handler)` on each component of `object` that takes the event; false when none did.
template <typename H, typename F>
bool Execute(SceneObject* object, F&& call) {
    if (!object || !object->IsActiveInHierarchy())
        return false;
    std::shared_ptr<const Object> keep = object->KeepAlive();
    std::vector<std::shared_ptr<Component>> components = object->Components();
    bool handled = false;
    for (const auto& component : components) {
        if (H* handler = Live<H>(component)) {
            handled = true;
            call(*handler);
        }
    }
    return handled;
}

/// The first object from `start` up its parents that takes the event, or null.
template <typename H>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* at = start; at != nullptr; at = at->Parent()) {
        if (CanHandle<H>(at))
            return at;
    }
    return nullptr;
}

/// Executes the event on the first object from `start` up that takes it; that object, or null.
template <typename H, typename F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
    SceneObject* target = FindHandler<H>(start);
    if (target)
        Execute<H>(target, call);
    return target;
}

}  // namespace orvo::UiEvents
