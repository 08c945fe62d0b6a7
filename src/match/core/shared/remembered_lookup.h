// Networked objects and behaviours found by id once and remembered, for the questions asked many times a
// tick (a team's footballers, a player's team, the ball's holder). Finding one is a map search plus a type
// test; reading a remembered one checks that it is still the same live object: the same runner, the same
// id (ids are never reused within a session) and the object still alive and spawned. Anything else finds
// it again, so a despawn, a changed id or a new runner is seen on the next read.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/net/network_behaviour.h"
#include "engine/net/network_runner.h"

namespace orvo {

/// Where one networked property of a behaviour sits in the behaviour's state words, found once.
class NetworkedWordsOf {
public:
    /// The property's words while `owner` is spawned; empty before the spawn and after the despawn.
    std::span<const std::uint32_t> Of(const NetworkBehaviour& owner, const void* property) const {
        if (_offset == -1)
            Locate(owner, property);
        std::span<const std::uint32_t> words = owner.StateWords();
        if (_offset < 0 || words.size() < static_cast<std::size_t>(_offset) + _count)
            return {};
        return words.subspan(static_cast<std::size_t>(_offset), _count);
    }

private:
    void Locate(const NetworkBehaviour& owner, const void* property) const;
    mutable std::int32_t _offset = -1;  // -1: not looked for yet; -2: not a networked property of owner
    mutable std::uint32_t _count = 0;
};

/// A networked property's value, decoded again only when its state words change: a compare of a few
/// words instead of a decode through the type registry on every read. T's layout must fit in 8 words.
template <typename T>
class NetworkedValueCache {
public:
    /// What `property.Get()` gives (and throws, while `owner` is not spawned).
    T Read(const NetworkBehaviour& owner, const Networked<T>& property) const {
        std::span<const std::uint32_t> words = _where.Of(owner, &property);
        if (words.empty() || words.size() > _words.size())
            return property.Get();
        if (!_valid || !SameWords(words)) {
            _value = property.Get();
            std::copy(words.begin(), words.end(), _words.begin());
            _valid = true;
        }
        return _value;
    }

private:
    bool SameWords(std::span<const std::uint32_t> words) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != _words[i])
                return false;
        }
        return true;
    }

    NetworkedWordsOf _where;
    mutable std::array<std::uint32_t, 8> _words{};
    mutable T _value{};
    mutable bool _valid = false;
};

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
        if (runner != _runner || id != _id || !_object.IsLive()) {
            NetworkBehaviour* behaviour = runner->FindBehaviour(id);
            _runner = runner;
            _id = id;
            _object.Remember(behaviour != nullptr ? behaviour->Object() : nullptr);
            _typed = behaviour != nullptr ? dynamic_cast<T*>(behaviour) : nullptr;
            if (behaviour == nullptr)
                return nullptr;
        }
        return _typed;
    }
    void Forget() {
        _runner = nullptr;
        _object.Forget();
        _typed = nullptr;
    }

private:
    mutable const NetworkRunner* _runner = nullptr;
    mutable NetworkBehaviourID _id;
    mutable RememberedObject _object;
    mutable T* _typed = nullptr;
};

}  // namespace orvo
