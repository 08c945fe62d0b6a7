/*
 * Lends out copies of template objects and takes them back for reuse, with one pool per template.
 * SpawnObjectHelper makes the pool if needed, takes an instance, places it and activates it;
 * ReleaseObject deactivates it, frees its slot and parks it under a container object.
 * _instanceLookup ties a spawned instance to its pool, gaining an entry on spawn and losing it on
 * release. Pools are found by template address but containers by name, so templates of equal name
 * share a container.
 */
#include "assets/pool/pool_manager.h"

#include "engine/core/log.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(PoolManager) {
    type.Field("root", &PoolManager::_root);
}

std::string PoolManager::GetPoolName(const SceneObject& object) {
    std::string name = object.GetName();
    const std::string suffix = _cloneNameSuffix;
    // The search goes on from the place just erased, as the text behind it has moved there. Every
    // suffix found is removed, so an instance and its template yield the same pool name.
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    return _poolNamePrefix + name;
}

PoolManager::Pool* PoolManager::FindPool(const Template& prefab) const {
    auto found = _prefabLookup.find(prefab.get());
    return found == _prefabLookup.end() ? nullptr : found->second.get();
}

Transform* PoolManager::FindPoolContainer(const std::string& poolName) const {
    auto found = _poolsParentTransform.find(poolName);
    return found == _poolsParentTransform.end() ? nullptr : found->second.Get();
}

void PoolManager::SetupPoolContainer(const Template& prefab) {
    std::string poolName = GetPoolName(*prefab);
    if (_poolsParentTransform.count(poolName) != 0)
        return;
    Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr)
        throw std::logic_error("PoolManager " + GetSceneObject().GetName() + " is not in a scene");
    SceneObject* parent = _root ? &_root->GetSceneObject() : nullptr;
    Ref<SceneObject> container = scene->CreateObject(poolName, parent);
    _poolsParentTransform[poolName] = Ref<Transform>(&container->GetTransform());
}

void PoolManager::WarmPool(const Template& prefab, int size) {
    if (!prefab)
        throw std::invalid_argument("PoolManager.WarmPool: the template is empty");
    if (Pool* pool = FindPool(prefab)) {
        // The size is a total, not an addition: a pool of 3 warmed to 5 makes 2 more, and warmed
        // to 2 makes none.
        pool->IncreasePoolSize(size);
        return;
    }
    // The container has to exist before the pool, whose constructor already calls MakeInstance for
    // the first `size` items and parks them there.
    SetupPoolContainer(prefab);
    std::string poolName = GetPoolName(*prefab);
    _prefabsKept[prefab.get()] = prefab;
    // The key is a bare address and the factory holds a weak pointer, so neither of them keeps the
    // template alive.
    _prefabLookup[prefab.get()] =
        std::make_unique<Pool>([this, weakPrefab = std::weak_ptr<SceneObject>(prefab),
                                poolName] { return MakeInstance(weakPrefab.lock(), poolName); },
                               size);
}

std::shared_ptr<SceneObject> PoolManager::MakeInstance(const Template& prefab, const std::string& poolName) {
    std::shared_ptr<SceneObject> instance = CopyTree(*prefab);
    instance->SetName(prefab->GetName() + _cloneNameSuffix);
    // Parked inactive from the start: its behaviours wake when it is first spawned.
    instance->SetActive(false);
    if (Transform* container = FindPoolContainer(poolName)) {
        instance->SetParent(&container->GetSceneObject(), false);
    } else if (_root) {
        instance->SetParent(&_root->GetSceneObject(), false);
    } else {
        GetSceneObject().GetScene()->AddRootObject(instance);
    }
    return instance;
}

SceneObject& PoolManager::SpawnObject(const Template& prefab) {
    return SpawnObjectHelper(prefab, nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
}

SceneObject& PoolManager::SpawnObject(const Template& prefab, glm::vec3 position, glm::quat rotation) {
    return SpawnObjectHelper(prefab, nullptr, position, rotation, glm::vec3(1));
}

SceneObject& PoolManager::SpawnObject(const Template& prefab, Transform* parent) {
    return SpawnObjectHelper(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
}

SceneObject& PoolManager::SpawnObject(const Template& prefab, Transform* parent, glm::vec3 scale) {
    return SpawnObjectHelper(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), scale);
}

SceneObject& PoolManager::SpawnObjectHelper(const Template& prefab, Transform* newParent, glm::vec3 position,
                                            glm::quat rotation, glm::vec3 scale) {
    if (!prefab)
        throw std::invalid_argument("PoolManager.SpawnObject: the template is empty");
    if (FindPool(prefab) == nullptr)
        WarmPool(prefab, 1);
    Pool* pool = FindPool(prefab);
    std::shared_ptr<SceneObject> instance = pool->GetItem();
    if (instance->IsDestroyed()) {
        // Destroyed by someone else: a new instance takes its slot, so later spawns keep working.
        Log::Warning("pool", "A pooled instance of {} was destroyed outside its pool; a new one replaces it",
                     prefab->GetName());
        // The entry is keyed by the old instance's address, so it has to go while `instance` still
        // points there.
        _instanceLookup.erase(instance.get());
        instance = pool->ReplaceItem(instance);
    }
    // Without a new parent the instance stays under the object it is parked under, and the pose
    // set below is local to that parent.
    if (newParent != nullptr)
        instance->SetParent(&newParent->GetSceneObject(), false);
    Transform& transform = instance->GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    // Activation comes last so that behaviours wake with parent and pose already set.
    instance->SetActive(true);
    _instanceLookup[instance.get()] = pool;
    return *instance;
}

void PoolManager::ReleaseObject(SceneObject& object) {
    std::string poolName = GetPoolName(object);
    // This happens even for an object that is not lent out at present; such an object is only made
    // inactive and keeps its parent, so a second release changes nothing more.
    object.SetActive(false);
    auto found = _instanceLookup.find(&object);
    if (found == _instanceLookup.end())
        return;
    Pool* pool = found->second;
    _instanceLookup.erase(found);
    pool->ReleaseItem(std::static_pointer_cast<SceneObject>(object.shared_from_this()));
    ParkUnder(object, poolName, true);
}

void PoolManager::ParkUnder(SceneObject& object, const std::string& poolName, bool keepWorldPose) {
    // With neither a container nor a root, the object keeps its present parent.
    if (Transform* container = FindPoolContainer(poolName))
        object.SetParent(&container->GetSceneObject(), keepWorldPose);
    else if (_root)
        object.SetParent(&_root->GetSceneObject(), keepWorldPose);
}

}  // namespace orvo
