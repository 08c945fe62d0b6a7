// A loaded scene: an ordered list of root objects. Owned by its SceneManager.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace orvo {

class SceneManager;
class SceneObject;

class Scene final : public Object {
public:
    Scene() = default;

    SceneManager& Manager() const { return *_manager; }
    /// True from load until the unload takes effect.
    bool IsLoaded() const { return _loaded; }
    /// The scene of objects kept across single loads.
    bool IsPersistent() const { return _persistent; }
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return _roots; }

    /// A new empty object at the root of this scene, or under `parent`.
    Ref<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Puts a detached object (and its tree) at the root of this scene; Awake and OnEnable run for its
    /// active behaviours.
    SceneObject& AddRootObject(std::shared_ptr<SceneObject> object);

private:
    friend class SceneManager;
    friend class SceneObject;

    SceneManager* _manager = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _roots;
    bool _loaded = true;
    bool _persistent = false;
    bool _unloadQueued = false;
    bool _unloading = false;  // its objects are being destroyed

    void RefuseIfUnloading(const SceneObject& object) const;

    ORVO_TYPE(Scene, Object);
};

}  // namespace orvo
