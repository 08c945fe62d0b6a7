// An event whose listeners may be added and removed from any thread.
#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/disposable.h"

namespace orvo {

/// Each subscribe or unsubscribe swaps in a new listener list under a lock; raising takes the list current
/// at that moment and calls it outside the lock, so a listener may subscribe or unsubscribe. A listener
/// added during a raise waits for the next; one removed during a raise is not called any more.
template <typename... Args>
class LockedEvent {
public:
    using Listener = std::function<void(Args...)>;

    LockedEvent() : _state(std::make_shared<State>()) {}
    LockedEvent(const LockedEvent&) = delete;
    LockedEvent& operator=(const LockedEvent&) = delete;

    /// The listener stays until the returned handle is disposed or destroyed (from any thread).
    [[nodiscard]] Disposable Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->listener = std::move(listener);
        {
            std::lock_guard lock(_state->mutex);
            auto list = std::make_shared<List>(*_state->list);
            list->push_back(entry);
            _state->list = std::move(list);
        }
        std::weak_ptr<State> weak = _state;
        return Disposable([weak, entry] {
            entry->active = false;
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                auto list = std::make_shared<List>(*state->list);
                std::erase(*list, entry);
                state->list = std::move(list);
            }
        });
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = Current();
        for (const std::shared_ptr<Entry>& entry : *list) {
            if (entry->active) {
                entry->listener(args...);
            }
        }
    }

    std::size_t ListenerCount() const { return Current()->size(); }

private:
    struct Entry {
        Listener listener;
        std::atomic<bool> active{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State {
        std::mutex mutex;
        std::shared_ptr<const List> list = std::make_shared<const List>();
    };

    std::shared_ptr<const List> Current() const {
        std::lock_guard lock(_state->mutex);
        return _state->list;
    }

    std::shared_ptr<State> _state;
};

}  // namespace orvo
