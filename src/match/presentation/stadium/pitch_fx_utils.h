// Finding the one component of a kind that each loaded pitch scene carries, by the scene's name: how the
// match finds the local and the rival pitch's PitchFX, and how a screen outside the match finds the music
// of the pitch it shows.
#pragma once
#include <map>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

struct PitchFXUtils {
    /// Fills each key of `found` (a scene name) with the T on an active object of the loaded scene of that
    /// name. Inactive objects are not searched; when a scene holds several, the last one visited is kept;
    /// a key whose scene holds none keeps what it had. An empty map searches nothing.
    template <typename T>
    static void FindPitchSingletonComponents(std::map<std::string, T*>& found,
                                             const SceneManager& scenes = SceneManager::Main()) {
        if (found.empty())
            return;
        for (T* component : scenes.FindObjectsOfType<T>(false)) {
            const Scene* scene = component->GetSceneObject().GetScene();
            if (scene == nullptr)
                continue;
            if (auto entry = found.find(scene->GetName()); entry != found.end())
                entry->second = component;
        }
    }
};

}  // namespace orvo
