// Templates, spawning and despawning, and finding objects, behaviours and player objects.
#include "engine/net/network_runner.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"
#include "engine/net/player_object_changes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

using namespace runner_detail;

// The table is built on the first call and shared by every later one.
NetworkPrefabTable& NetworkPrefabTable::Global() {
    static NetworkPrefabTable table;
    return table;
}

// Only the factory is stored here. The path is copied into it and the template is built anew each
// time the factory runs, so a path that cannot be built shows up at the spawn and not at
// registration.
NetworkPrefabRef NetworkPrefabTable::RegisterTemplate(const std::string& path) {
    NetworkPrefabRef ref = NetworkPrefabRef::FromKey(path);
    Register(ref, [path] { return Content::Main().BuildTemplate(path); });
    return ref;
}

// ---------------------------------------------------------------------------------------------- objects

std::shared_ptr<NetworkObject> NetworkRunner::MakeObject(const NetworkPrefabRef& prefab,
                                                         std::shared_ptr<SceneObject>& root) {
    // Null comes back in two cases: no factory is known for the prefab, or its tree has no
    // NetworkObject at the root. Spawn turns both into the same exception; the log entry below
    // tells the second apart.
    const NetworkPrefabTable::Factory* factory = _prefabs ? _prefabs->Find(prefab) : nullptr;
    if (factory == nullptr)
        return nullptr;
    root = (*factory)();
    NetworkObject* found = root ? root->GetComponent<NetworkObject>() : nullptr;
    if (found == nullptr) {
        PeerLog(LogLevel::Error, "The template of network prefab {} has no NetworkObject at its root",
                prefab.ToString());
        root = nullptr;
        return nullptr;
    }
    auto object = std::static_pointer_cast<NetworkObject>(found->shared_from_this());
    object->_prefab = prefab;
    object->_runner = this;
    object->_authority = &_authority;
    // The position in this list is the behaviour's number: Spawn passes it to CreateState and
    // FindBehaviour indexes with it. Reordering the list would make existing behaviour ids point
    // at other behaviours.
    object->_behaviours.clear();
    for (NetworkBehaviour* behaviour : root->GetComponentsInChildren<NetworkBehaviour>(true)) {
        object->_behaviours.push_back(
            std::static_pointer_cast<NetworkBehaviour>(behaviour->shared_from_this()));
    }
    return object;
}

void NetworkRunner::Adopt(std::uint32_t id, const std::shared_ptr<SceneObject>& root) {
    // The root is kept even when no loaded scene can take it. It then stays detached, which
    // DespawnLocally handles in a branch of its own.
    _roots[id] = root;
    Scene* scene = SpawnScene();
    if (scene != nullptr && scene->IsLoaded() && root->GetScene() == nullptr) {
        scene->AddRootObject(root);  // Awake and OnEnable run here, before the state exists
    }
}

NetworkObject* NetworkRunner::Spawn(const NetworkPrefabRef& prefab, glm::vec3 position, glm::quat rotation,
                                    PlayerRef inputAuthority, const BeforeSpawned& beforeSpawned) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server spawns networked objects.");
    }
    std::shared_ptr<SceneObject> root;
    auto object = MakeObject(prefab, root);
    if (!object) {
        throw InvalidOperationError(
            fmt::format("No template is registered for the network prefab {}.", prefab.ToString()));
    }
    // The id is taken only after the template was made, so a failed spawn uses none up.
    object->_id = NetworkId{_nextObjectId++};
    object->_inputAuthority = inputAuthority;
    root->GetTransform().SetPositionAndRotation(position, rotation);
    for (std::size_t b = 0; b < object->_behaviours.size(); ++b) {
        object->_behaviours[b]->_runner = this;
        object->_behaviours[b]->CreateState(*object, static_cast<int>(b));
    }
    Adopt(object->_id._raw, root);  // Awake and OnEnable, with the state in place as on a client
    // Registered before the callback, so that beforeSpawned can already find the object by its id.
    // SpawnLocally registers it again, which only writes the same entries over.
    AddObject(object);
    if (beforeSpawned)
        beforeSpawned(*this, *object);
    SpawnLocally(object);
    // The pointer does not own the object: _objects holds it, and after a despawn _graveyard does
    // until that is cleared.
    return object.get();
}

// The spawn runs to its end inside this call and the task returned is already complete. Errors
// that Spawn throws travel in the task instead of reaching the caller directly.
Task<NetworkObject*> NetworkRunner::SpawnAsync(const NetworkPrefabRef& prefab, glm::vec3 position,
                                               glm::quat rotation, PlayerRef inputAuthority,
                                               BeforeSpawned beforeSpawned) {
    try {
        return Task<NetworkObject*>::FromResult(
            Spawn(prefab, position, rotation, inputAuthority, beforeSpawned));
    } catch (...) {
        return Task<NetworkObject*>::FromException(std::current_exception());
    }
}

void NetworkRunner::AddObject(const std::shared_ptr<NetworkObject>& object) {
    const std::uint32_t id = object->_id._raw;
    _objects[id] = object;
    // Low ids are also kept in a flat array that lookups index directly. With an empty array, id 5
    // grows it to 6 slots, 0 to 4 being null.
    if (id < kObjectsByIdBelow) {
        if (id >= _objectsById.size())
            _objectsById.resize(id + 1, nullptr);
        _objectsById[id] = object.get();
    }
    OrderChanged();
}

void NetworkRunner::SpawnLocally(const std::shared_ptr<NetworkObject>& object) {
    AddObject(object);
    object->_spawned = true;
    // All flags go up before the first Spawned runs, so a hook that looks at a sibling behaviour
    // finds it spawned already.
    for (auto& behaviour : object->_behaviours)
        behaviour->_spawned = true;
    for (auto& behaviour : object->_behaviours) {
        if (!object->_spawned)
            break;  // despawned by an earlier behaviour's Spawned
        behaviour->Spawned();
    }
}

void NetworkRunner::Despawn(NetworkObject& object) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server despawns networked objects.");
    }
    // A repeated despawn, an object of another runner and one still inside its beforeSpawned
    // callback are ignored without an error.
    if (object._runner != this || !object._spawned)
        return;
    DespawnLocally(object);
}

void NetworkRunner::DespawnLocally(NetworkObject& object) {
    auto found = _objects.find(object._id._raw);
    if (found == _objects.end())
        return;
    std::shared_ptr<NetworkObject> keep = found->second;  // alive until the end of the frame
    OrderChanged();  // before any flag goes down: a walk that trusts its list asks again from here
    // Lowered before the hooks, so that a Despawned that calls Despawn on its own object returns
    // at once instead of recursing.
    object._spawned = false;
    // The object is still registered and its state still exists during these hooks. The state is
    // released in a second loop, so each hook can still read that of its siblings.
    for (auto& behaviour : object._behaviours)
        behaviour->Despawned(*this, true);
    for (auto& behaviour : object._behaviours)
        behaviour->ReleaseState();
    _objects.erase(object._id._raw);
    if (object._id._raw < _objectsById.size())
        _objectsById[object._id._raw] = nullptr;
    // A hook above may have had the order rebuilt while the object was still in _objects. This
    // second change makes such a list stale too.
    OrderChanged();
    // Every player that pointed at this object loses the entry.
    std::erase_if(_playerObjects, [&](const auto& entry) { return entry.second == object._id._raw; });
    PlayerObjectChanges::Note();
    auto root = _roots.find(object._id._raw);
    if (root != _roots.end()) {
        if (root->second->GetScene() != nullptr) {
            // Gone at once, as a detached tree is: nothing that runs after the despawn (the rest of this
            // tick, the shutdown's listeners, the next physics step) meets a despawned object alive.
            root->second->Manager()->DestroyImmediately(*root->second);
        } else {
            root->second->ForEachInTree([](SceneObject& node) {
                for (const auto& component : node.Components())
                    component->MarkDestroyed();
                node.MarkDestroyed();
            });
        }
        // Moved to the graveyard rather than freed, because a walk in progress holds plain
        // pointers to the behaviours in this tree.
        _rootGraveyard.push_back(std::move(root->second));
        _roots.erase(root);
    }
    _graveyard.push_back(std::move(keep));
}

void NetworkRunner::DespawnAll() {
    // The first entry is looked up afresh each round, since DespawnLocally erases from the map and
    // its hooks may remove further objects.
    while (!_objects.empty())
        DespawnLocally(*_objects.begin()->second);
    if (_walking)
        return;  // the walk in progress still holds the despawned behaviours; RenderAll frees them
    _graveyard.clear();
    _rootGraveyard.clear();
}

NetworkObject* NetworkRunner::FindObject(NetworkId id) const {
    // For low ids the array alone answers and the map is not asked, so AddObject and
    // DespawnLocally must keep the two in step.
    if (id._raw < kObjectsByIdBelow)
        return id._raw < _objectsById.size() ? _objectsById[id._raw] : nullptr;
    auto found = _objects.find(id._raw);
    return found == _objects.end() ? nullptr : found->second.get();
}

bool NetworkRunner::TryFindObject(NetworkId id, NetworkObject*& object) const {
    object = FindObject(id);
    return object != nullptr;
}

NetworkBehaviour* NetworkRunner::FindBehaviour(NetworkBehaviourID id) const {
    if (!id.IsValid())
        return nullptr;
    const std::uint32_t raw = id._objectId;
    NetworkObject* object = raw >= kObjectsByIdBelow ? FindObject(id.Object())
                            : raw < _objectsById.size() ? _objectsById[raw]
                                                        : nullptr;
    // With 3 behaviours the numbers 0 to 2 pass and 3 gives null. A negative number would become
    // huge in the cast and fail the same test.
    if (object == nullptr || static_cast<std::size_t>(id.Behaviour()) >= object->_behaviours.size())
        return nullptr;
    return object->_behaviours[static_cast<std::size_t>(id.Behaviour())].get();
}

bool NetworkRunner::TryFindBehaviour(NetworkBehaviourID id, NetworkBehaviour*& behaviour) const {
    behaviour = FindBehaviour(id);
    return behaviour != nullptr;
}

// A null object clears the player's entry. The id is stored rather than a pointer, so
// GetPlayerObject resolves it on each call and yields null once the object is gone.
void NetworkRunner::SetPlayerObject(PlayerRef player, NetworkObject* object) {
    if (!IsServer()) {
        throw InvalidOperationError("Only the server sets a player's object.");
    }
    if (object == nullptr) {
        _playerObjects.erase(player._raw);
    } else {
        _playerObjects[player._raw] = object->_id._raw;
    }
    PlayerObjectChanges::Note();
}

NetworkObject* NetworkRunner::GetPlayerObject(PlayerRef player) const {
    auto found = _playerObjects.find(player._raw);
    return found == _playerObjects.end() ? nullptr : FindObject(NetworkId{found->second});
}

bool NetworkRunner::TryGetPlayerObject(PlayerRef player, NetworkObject*& object) const {
    object = GetPlayerObject(player);
    return object != nullptr;
}

void NetworkRunner::AddGlobal(const std::shared_ptr<SimulationBehaviour>& behaviour) {
    // Removing first keeps a behaviour that is added twice listed once, now at the end. The list
    // holds weak references, so the caller must keep the behaviour alive.
    RemoveGlobal(*behaviour);
    behaviour->_runner = this;
    _globals.push_back(behaviour);
    OrderChanged();
}

void NetworkRunner::RemoveGlobal(SimulationBehaviour& behaviour) {
    // Entries whose behaviour has already been destroyed are swept out along with the one asked
    // for.
    std::erase_if(_globals, [&](const auto& global) {
        auto locked = global.lock();
        return !locked || locked.get() == &behaviour;
    });
    OrderChanged();
}

}  // namespace orvo
