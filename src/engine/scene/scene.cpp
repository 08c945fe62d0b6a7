/*
 * Adds objects to a scene, either under a parent or as a root. A root is first checked, so a
 * refused object leaves the root list unchanged.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_manager.h"

namespace orvo {

Ref<SceneObject> Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = SceneObject::MakeDetached(std::move(name));
    if (parent != nullptr) {
        object->SetParent(parent, false);
    } else {
        AddRootObject(object);
    }
    return object;
}

SceneObject& Scene::AddRootObject(std::shared_ptr<SceneObject> object) {
    if (object->Parent() != nullptr || object->GetScene() != nullptr) {
        throw std::invalid_argument("The object " + object->GetName() + " is already in a scene.");
    }
    if (!_loaded) {
        throw std::logic_error("The scene " + GetName() + " is unloaded: nothing can be added to it.");
    }
    // `_loaded` stays true while the roots are being destroyed, so the check above would not stop
    // a callback from adding one then.
    RefuseIfUnloading(*object);
    object->RefuseIfDying("enter the scene " + GetName());
    object->SetSceneRecursively(this);
    _roots.push_back(object);
    // Comes last because Awake and OnEnable run inside it, and by then the tree has its scene and
    // is listed.
    _manager->Enter(*object);
    return *object;
}

void Scene::RefuseIfUnloading(const SceneObject& object) const {
    if (_unloading) {
        throw std::logic_error("Cannot add " + object.GetName() + " to the scene " + GetName() +
                               ": it is being unloaded.");
    }
}

ORVO_REGISTER(Scene) {}

}  // namespace orvo
