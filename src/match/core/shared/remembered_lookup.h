// Networked objects and behaviours found by id once and remembered, for the questions asked many times a
// tick (a team's footballers, a player's team, the ball's holder). Finding one is a map search plus a type
// test; reading a remembered one checks that it is still the same live object: the same runner, the same
// id (ids are never reused within a session) and the object still alive and spawned. Anything else finds
// it again, so a despawn, a changed id or a new runner is seen on the next read. While the runner's objects
// version is the one the check last passed at, nothing was spawned or despawned since and the check holds.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/net/network_behaviour.h"
#include "engine/net/network_runner.h"

namespace orvo {

/// An object the runner spawned, remembered with a handle that tells when it is freed.
class RememberedObject {
public:
    /// `object`, remembered; null is remembered as nothing.
    void Remember(NetworkObject* object) {
        _object = object;
        _alive = object != nullptr ? object->weak_from_this() : std::weak_ptr<const Object>();
    }
    void Forget() { Remember(nullptr); }
    NetworkObject* Get() const { return _object; }
    /// Remembers something that is still spawned: despawned (or freed) objects are found again.
    bool IsLive() const { return _object != nullptr && !_alive.expired() && _object->IsSpawned(); }

private:
    NetworkObject* _object = nullptr;
    std::weak_ptr<const Object> _alive;
};

/// A behaviour found by its networked id, as T (null when it is none or not a T), remembered until the id
/// or the runner changes or its object is despawned.
template <typename T>
class RememberedBehaviour {
public:
    T* Find(const NetworkRunner* runner, NetworkBehaviourID id) const {
        if (runner == nullptr || !id.IsValid())
            return nullptr;  // the runner finds nothing for these
        const std::uint64_t objects = runner->ObjectsVersion();
        if (runner == _runner && id == _id && objects == _checkedAt)
            return _typed;
        if (runner != _runner || id != _id || !_object.IsLive()) {
            NetworkBehaviour* behaviour = runner->FindBehaviour(id);
            _runner = runner;
            _id = id;
            _object.Remember(behaviour != nullptr ? behaviour->Object() : nullptr);
            _typed = behaviour != nullptr ? dynamic_cast<T*>(behaviour) : nullptr;
            if (behaviour == nullptr) {
                _checkedAt = 0;  // looked for again next time, as before
                return nullptr;
            }
        }
        _checkedAt = objects;
        return _typed;
    }
    void Forget() {
        _runner = nullptr;
        _checkedAt = 0;
        _object.Forget();
        _typed = nullptr;
    }

private:
    mutable const NetworkRunner* _runner = nullptr;
    mutable NetworkBehaviourID _id;
    mutable RememberedObject _object;
    mutable T* _typed = nullptr;
    mutable std::uint64_t _checkedAt = 0;  // the runner's objects version of the last passed check; 0 none
};

}  // namespace orvo
