// Showing and hiding the optional parts of the shop's layouts: a part the layout left out is skipped.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace orvo::ShopVisibility {

inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

template <typename T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component)
        component->GetSceneObject().SetActive(shown);
}

}  // namespace orvo::ShopVisibility
