// The manager's guarded call of one behaviour callback, shared by its lifecycle passes and its destruction:
// a callback that throws is logged against its behaviour and object, and the pass goes on.
#pragma once
#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

template <typename F>
void SceneManager::Call(Behaviour& behaviour, const char* callback, std::int64_t& counter, F&& call) {
    ++counter;
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("scene", "{}.{} on {} failed: {}: {}", behaviour.GetType().Name(), callback,
                   behaviour.GetSceneObject().Path(), DemangledName(typeid(error)), error.what());
    }
}

}  // namespace orvo
