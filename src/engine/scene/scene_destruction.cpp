// The scene manager's destruction: deferred and immediate destruction of objects and components, scene
// unloading, and the quit notices.
#include "engine/scene/scene_manager_call.h"

namespace orvo {

void SceneManager::FlushDestroyed() {
    // A callback may destroy more: keep going until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<std::weak_ptr<Object>> batch;
        batch.swap(_destroyQueue);
        for (auto& weak : batch) {
            std::shared_ptr<Object> target = weak.lock();
            if (!target || target->IsDestroyed()) {
                continue;
            }
            if (auto* scene = dynamic_cast<Scene*>(target.get())) {
                UnloadNow(*scene);
            } else if (auto* object = dynamic_cast<SceneObject*>(target.get())) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target.get())) {
                DestroyComponentNow(*component);
            }
        }
        SweepDestroyed();
    }
    if (_startedHasGaps) {
        auto gone = [](const Started& s) { return s.behaviour == nullptr; };
        std::erase_if(_started, gone);
        std::erase_if(_updating, gone);
        std::erase_if(_lateUpdating, gone);
        _startedHasGaps = false;
    }
}

void SceneManager::DestroyNow(SceneObject& object) {
    auto keep = std::static_pointer_cast<SceneObject>(object.shared_from_this());
    const bool live = object.IsLive();
    // From here the tree takes no new components or children and moves nowhere: anything added now would
    // miss its OnDisable and OnDestroy.
    object.ForEachInTree([](SceneObject& node) { node._dying = true; });
    if (live) {
        Leave(object);
    }
    // Leaves its parent's list (or the scene's) in one sweep after the batch: many siblings may go at once.
    if (object._parent != nullptr) {
        _sweepParents.push_back(std::static_pointer_cast<SceneObject>(object._parent->shared_from_this()));
    } else if (object._scene != nullptr) {
        _sweepScenes.push_back(std::static_pointer_cast<Scene>(object._scene->shared_from_this()));
    }
    MarkTreeDestroyed(object);
}

void SceneManager::SweepDestroyed() {
    auto destroyed = [](const std::shared_ptr<SceneObject>& o) { return o->IsDestroyed(); };
    for (auto& weak : _sweepParents) {
        if (auto parent = weak.lock()) {
            std::erase_if(parent->_children, destroyed);
        }
    }
    for (auto& weak : _sweepScenes) {
        if (auto scene = weak.lock()) {
            std::erase_if(scene->_roots, destroyed);
        }
    }
    _sweepParents.clear();
    _sweepScenes.clear();
}

void SceneManager::MarkTreeDestroyed(SceneObject& object) {
    // Children before parents, components in reverse order of addition.
    for (std::size_t i = object._children.size(); i-- > 0;) {
        if (i < object._children.size()) {
            std::shared_ptr<SceneObject> child = object._children[i];
            MarkTreeDestroyed(*child);
        }
    }
    for (std::size_t i = object._components.size(); i-- > 0;) {
        std::shared_ptr<Component> component = object._components[i];
        if (auto* behaviour = component->AsBehaviour()) {
            LeaveBehaviour(*behaviour);
            if (behaviour->_awoken && !behaviour->IsDestroyed()) {
                Call(*behaviour, "OnDestroy", _counts.onDestroy, [&] { behaviour->OnDestroy(); });
            }
            Forget(*behaviour);
            behaviour->StopRoutines();
        }
        component->MarkDestroyed();
    }
    object.MarkDestroyed();
    // A destroyed object may outlive its parent and scene (a routine holding it): it points at neither.
    object._parent = nullptr;
    object.GetTransform()._parent = nullptr;
    object._scene = nullptr;
}

void SceneManager::DestroyComponentNow(Component& component) {
    auto keep = component.shared_from_this();
    if (auto* behaviour = component.AsBehaviour()) {
        LeaveBehaviour(*behaviour);
        if (behaviour->_awoken) {
            Call(*behaviour, "OnDestroy", _counts.onDestroy, [&] { behaviour->OnDestroy(); });
        }
        Forget(*behaviour);
        behaviour->StopRoutines();
    }
    component.MarkDestroyed();
    std::erase(component.GetSceneObject()._components, keep);
    component.GetSceneObject().ComponentsChanged();
}

void SceneManager::UnloadNow(Scene& scene) {
    auto keep = std::static_pointer_cast<Scene>(scene.shared_from_this());
    scene._unloading = true;  // new roots are refused: they would be dropped with the list below
    SceneUnloading.Invoke(scene);
    for (std::size_t i = scene._roots.size(); i-- > 0;) {
        if (i < scene._roots.size()) {
            std::shared_ptr<SceneObject> root = scene._roots[i];
            DestroyNow(*root);
        }
    }
    scene._roots.clear();
    scene._loaded = false;
    scene.MarkDestroyed();
    std::erase(_scenes, keep);
    if (_active == &scene) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

void SceneManager::Quit() {
    QuitBehaviours();
    UnloadAll();
}

void SceneManager::QuitBehaviours() {
    std::vector<std::shared_ptr<Behaviour>> awake;
    VisitLive(true, [&](SceneObject& object) {
        for (const auto& component : object._components) {
            if (auto behaviour = std::dynamic_pointer_cast<Behaviour>(component);
                behaviour && behaviour->_awoken) {
                awake.push_back(behaviour);
            }
        }
        return true;
    });
    for (auto& behaviour : awake) {
        Call(*behaviour, "OnApplicationQuit", _counts.onApplicationQuit,
             [&] { behaviour->OnApplicationQuit(); });
    }
}

void SceneManager::UnloadAll() {
    for (auto& scene : std::vector<std::shared_ptr<Scene>>(_scenes)) {
        UnloadNow(*scene);
    }
    if (_persistent) {
        UnloadNow(*_persistent);
        _persistent.reset();
    }
    FlushDestroyed();
}

}  // namespace orvo
