// Searches up the parent chain of a scene object.
#pragma once
#include "engine/scene/scene_object.h"

namespace orvo::UIExtensions {

/// Walks from the object's parent (not the object itself) up to the top; true with the first component of
/// type T found, false with null at the top.
template <typename T>
bool TryFindComponentInParentChain(const SceneObject& object, T*& component) {
    for (SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (T* found = parent->GetComponent<T>()) {
            component = found;
            return true;
        }
    }
    component = nullptr;
    return false;
}

}  // namespace orvo::UIExtensions
