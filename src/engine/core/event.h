// Multicast events: listeners run in subscription order over a snapshot taken when the event is raised.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/object.h"

namespace orvo {

/// A listener added while the event is being raised waits for the next raise; one removed (or whose owner is
/// destroyed) while it is being raised is not called any more, not even by the raise in progress.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    /// The moved-from event is empty and usable.
    Event(Event&& other) noexcept : _state(std::exchange(other._state, std::make_shared<State>())) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            _state = std::exchange(other._state, std::make_shared<State>());
        }
        return *this;
    }
    /// Destroying the event drops its listeners; their handles then dispose nothing.
    ~Event() { _state->alive = false; }

    /// The listener stays until the returned handle is disposed or destroyed.
    [[nodiscard]] Disposable Subscribe(Listener listener) { return Add(std::move(listener), nullptr); }

    /// As Subscribe, and the listener is dropped once `owner` is destroyed.
    [[nodiscard]] Disposable Subscribe(const Object& owner, Listener listener) {
        return Add(std::move(listener), &owner);
    }

    /// A listener may destroy the event: the dispatch then ends, and the later listeners are not called.
    void Invoke(Args... args) const {
        std::shared_ptr<State> state = _state;  // kept: `this` may be gone after any listener
        std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        for (const std::shared_ptr<Entry>& entry : snapshot) {
            if (!state->alive) {
                return;
            }
            if (!entry->active) {
                continue;
            }
            std::shared_ptr<const Object> owner;
            if (entry->hasOwner) {
                owner = entry->owner.lock();
                if (entry->ownerGone.IsCancellationRequested() || (!entry->ownerUnmanaged && !owner)) {
                    RemoveFrom(*state, entry->id);
                    continue;
                }
            }
            entry->listener(args...);
        }
    }

    /// Listeners that would run now (owners already gone are counted until the next raise).
    std::size_t ListenerCount() const { return _state->entries.size(); }

    void Clear() {
        for (const std::shared_ptr<Entry>& entry : _state->entries) {
            entry->active = false;
        }
        _state->entries.clear();
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Listener listener;
        bool active = true;
        bool hasOwner = false;
        bool ownerUnmanaged = false;  // not held by a shared_ptr: only its destroy token tells
        std::weak_ptr<const Object> owner;
        CancellationToken ownerGone;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        bool alive = true;  // false once the event is destroyed
    };

    Disposable Add(Listener listener, const Object* owner) {
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->listener = std::move(listener);
        if (owner) {
            entry->hasOwner = true;
            entry->owner = owner->weak_from_this();
            entry->ownerUnmanaged = entry->owner.expired();
            entry->ownerGone = owner->GetDestroyCancellationToken();
        }
        _state->entries.push_back(entry);
        std::weak_ptr<State> weak = _state;
        return Disposable([weak, id = entry->id] {
            if (auto state = weak.lock()) {
                RemoveFrom(*state, id);
            }
        });
    }

    static void RemoveFrom(State& state, std::uint64_t id) {
        auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [id](const std::shared_ptr<Entry>& entry) { return entry->id == id; });
        if (it != state.entries.end()) {
            (*it)->active = false;
            state.entries.erase(it);
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace orvo
