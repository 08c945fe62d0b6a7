// The fixed set of states of one machine, by key, in the order they were added.
#pragma once
#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/collections/key_name.h"
#include "foundation/state_machine/state.h"

namespace orvo {

/// A key that names no state of the machine.
class StateNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <typename T>
class StateTable {
public:
    using Entry = std::pair<T, std::unique_ptr<State<T>>>;

    /// Adds a state under a key; a key may be added once.
    StateTable& Add(T key, std::unique_ptr<State<T>> state) {
        if (state == nullptr) {
            throw std::invalid_argument(fmt::format("The state {} is empty.", KeyName(key)));
        }
        if (_index.contains(key)) {
            throw std::invalid_argument(fmt::format("The state {} is added twice.", KeyName(key)));
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(state));
        return *this;
    }

    template <typename S, typename... Args>
    StateTable& Emplace(T key, Args&&... args) {
        return Add(key, std::make_unique<S>(std::forward<Args>(args)...));
    }

    bool Contains(const T& key) const { return _index.contains(key); }

    /// The state under the key, or nullptr.
    State<T>* Find(const T& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : _entries[found->second].second.get();
    }

    /// The state under the key; throws StateNotFoundError naming the key when there is none.
    State<T>& At(const T& key) const {
        if (State<T>* state = Find(key)) {
            return *state;
        }
        throw StateNotFoundError(fmt::format("The state machine has no state {}.", KeyName(key)));
    }

    std::size_t Size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<T, std::size_t> _index;
};

}  // namespace orvo
