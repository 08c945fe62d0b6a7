// The one object of a kind that each runner has (a host and its clients may share a process), asked for
// by runner many times a tick: a flat list, as a process runs one or two.
#pragma once
#include <utility>
#include <vector>

namespace orvo {

class NetworkRunner;

template <typename T>
class PerRunner {
public:
    T* Find(const NetworkRunner* runner) const {
        for (const auto& [owner, value] : _entries) {
            if (owner == runner)
                return value;
        }
        return nullptr;
    }
    void Set(const NetworkRunner* runner, T* value) {
        for (auto& [owner, held] : _entries) {
            if (owner == runner) {
                held = value;
                return;
            }
        }
        _entries.emplace_back(runner, value);
    }
    /// Forgets `runner`'s entry when it is still `value` (a newer one may have replaced it).
    void Forget(const NetworkRunner* runner, const T* value) {
        std::erase_if(_entries, [&](const auto& entry) { return entry.first == runner && entry.second == value; });
    }

private:
    std::vector<std::pair<const NetworkRunner*, T*>> _entries;
};

}  // namespace orvo
