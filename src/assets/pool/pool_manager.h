// The scene's pools of object instances, one per object template. Spawning a warm pool only re-parents,
// places and activates a parked instance; releasing deactivates it and parks it again.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "assets/pool/object_pool.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class SceneObject;
class Transform;

class PoolManager : public MonoSingleton<PoolManager> {
public:
    using Template = std::shared_ptr<SceneObject>;
    using Pool = ObjectPool<std::shared_ptr<SceneObject>>;

    static constexpr const char* _poolNamePrefix = "Pool_";
    static constexpr const char* _cloneNameSuffix = "(Clone)";

    /// Makes the template's pool (and its container object) when it has none, else grows it to `size`.
    void WarmPool(const Template& prefab, int size);
    void SetupPoolContainer(const Template& prefab);

    /// At local position zero, identity rotation, scale one, under its present parent.
    SceneObject& SpawnObject(const Template& prefab);
    SceneObject& SpawnObject(const Template& prefab, glm::vec3 position, glm::quat rotation);
    /// Re-parented to `parent` (null: left where it is) at local zero.
    SceneObject& SpawnObject(const Template& prefab, Transform* parent);
    SceneObject& SpawnObject(const Template& prefab, Transform* parent, glm::vec3 scale);
    SceneObject& SpawnObjectHelper(const Template& prefab, Transform* newParent, glm::vec3 position,
                                   glm::quat rotation, glm::vec3 scale);

    /// Deactivates the object and, when a pool handed it out, parks it in that pool.
    void ReleaseObject(SceneObject& object);

    /// "Pool_" and the object's name without any "(Clone)".
    static std::string GetPoolName(const SceneObject& object);

    /// The pool of a template, or null.
    Pool* FindPool(const Template& prefab) const;
    /// The container object of a pool name, or null when none is recorded or it is gone.
    Transform* FindPoolContainer(const std::string& poolName) const;
    Transform* Root() const { return _root.Get(); }
    void SetRoot(Transform* root) { _root = root ? Ref<Transform>(root) : Ref<Transform>(); }
    bool IsPooledAndInUse(const SceneObject& object) const { return _instanceLookup.count(&object) != 0; }

private:
    std::shared_ptr<SceneObject> MakeInstance(const Template& prefab, const std::string& poolName);
    void ParkUnder(SceneObject& object, const std::string& poolName, bool keepWorldPose);

    Ref<Transform> _root;
    std::map<std::string, Ref<Transform>> _poolsParentTransform;
    std::map<const SceneObject*, std::unique_ptr<Pool>> _prefabLookup;
    std::map<const SceneObject*, Pool*> _instanceLookup;
    std::map<const SceneObject*, Template> _prefabsKept;  // the templates stay alive with their pools

    ORVO_TYPE(PoolManager, MonoSingleton<PoolManager>);
};

}  // namespace orvo
