// Callbacks registered by id and called in registration order, safe against changes during a call.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace orvo {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    /// Calls a snapshot: listeners added during the call wait for the next; removed ones are skipped.
    void Notify(Args... args) {
        auto snapshot = _listeners;
        for (auto& [id, listener] : snapshot) {
            if (Contains(id)) {
                listener(args...);
            }
        }
    }
    bool Empty() const { return _listeners.empty(); }

private:
    bool Contains(int id) const {
        return std::any_of(_listeners.begin(), _listeners.end(),
                           [id](const auto& entry) { return entry.first == id; });
    }

    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace orvo
