// A dictionary that can live in authored data: stored as parallel key and value lists, worked with as a
// hash table rebuilt from them.
#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"
#include "foundation/collections/collection_extensions.h"
#include "foundation/collections/key_name.h"

namespace orvo {

/// A key that is not in the dictionary.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The stored form is `m_Keys` and `m_Values` as the designer entered them (and `m_IsKeyDuplicated`, marks
/// an authoring tool may leave). The table is rebuilt from them after loading: on first use after
/// construction or copying, and by OnAfterDeserialize. The first entry with a given key wins; null keys
/// and entries beyond the shorter list are dropped without a message. Every dictionary operation works on
/// the table only: run-time changes never reach the lists, so a copy or reload of the owner discards them.
///
/// Keys compare with K's own equality and std::hash (enumerations and integers by value, strings exactly,
/// pointers by identity). The table enumerates in insertion order, so after a rebuild in authored order.
/// Copying copies the stored form; FromTableOf copies the table instead. Main thread only.
template <typename K, typename V, typename Hash = std::hash<K>>
class MonoDictionary {
public:
    using Entry = std::pair<K, V>;

    MonoDictionary() = default;
    MonoDictionary(const MonoDictionary& other)
        : _keys(other._keys), _values(other._values), _isKeyDuplicated(other._isKeyDuplicated) {}
    MonoDictionary& operator=(const MonoDictionary& other) {
        if (this != &other) {
            _keys = other._keys;
            _values = other._values;
            _isKeyDuplicated = other._isKeyDuplicated;
            _entries.clear();
            _index.clear();
            _needsRebuild = true;
        }
        return *this;
    }
    MonoDictionary(MonoDictionary&&) noexcept = default;
    MonoDictionary& operator=(MonoDictionary&&) noexcept = default;

    /// A dictionary whose stored lists and table are both the other's table, in its enumeration order.
    static MonoDictionary FromTableOf(const MonoDictionary& other) {
        other.EnsureBuilt();
        MonoDictionary copy;
        for (const auto& [key, value] : other._entries) {
            copy._keys.push_back(key);
            copy._values.push_back(value);
        }
        copy._entries = other._entries;
        copy._index = other._index;
        copy._needsRebuild = false;
        return copy;
    }

    // The stored form, for loaders and for code that authors a table.
    std::vector<K>& StoredKeys() { return _keys; }
    const std::vector<K>& StoredKeys() const { return _keys; }
    std::vector<V>& StoredValues() { return _values; }
    const std::vector<V>& StoredValues() const { return _values; }
    const std::optional<std::vector<std::uint8_t>>& StoredDuplicateMarks() const { return _isKeyDuplicated; }
    std::optional<std::vector<std::uint8_t>>& StoredDuplicateMarks() { return _isKeyDuplicated; }

    /// Nothing: the lists are not refreshed from the table.
    void OnBeforeSerialize() {}
    /// Rebuilds the table from the stored lists and drops the duplicate marks.
    void OnAfterDeserialize() { Rebuild(); }

    /// The value of a present key; throws KeyNotFoundError naming the key otherwise.
    const V& operator[](const K& key) const { return At(key); }
    const V& At(const K& key) const {
        EnsureBuilt();
        auto found = _index.find(key);
        if (found == _index.end()) {
            throw KeyNotFoundError(fmt::format("The key {} is not in the dictionary.", KeyName(key)));
        }
        return _entries[found->second].second;
    }
    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

    /// Adds the entry or replaces its value (the item write).
    void Set(const K& key, V value) {
        EnsureBuilt();
        if (auto found = _index.find(key); found != _index.end()) {
            _entries[found->second].second = std::move(value);
        } else {
            Append(key, std::move(value));
        }
    }

    /// Adds an entry; throws std::invalid_argument naming the key when it is already present.
    void Add(const K& key, V value) {
        EnsureBuilt();
        if (_index.contains(key)) {
            throw std::invalid_argument(
                fmt::format("An entry with the key {} is already in the dictionary.", KeyName(key)));
        }
        Append(key, std::move(value));
    }
    void Add(const Entry& entry) { Add(entry.first, entry.second); }

    bool ContainsKey(const K& key) const {
        EnsureBuilt();
        return _index.contains(key);
    }

    /// True when an entry was removed.
    bool Remove(const K& key) {
        EnsureBuilt();
        auto found = _index.find(key);
        if (found == _index.end()) {
            return false;
        }
        std::size_t position = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [ignored, index] : _index) {
            if (index > position) {
                --index;
            }
        }
        return true;
    }

    /// Removes the entry only when its key and value both match.
    bool Remove(const Entry& entry) { return Contains(entry) && Remove(entry.first); }

    /// Whether the key is present with a value equal to the entry's.
    bool Contains(const Entry& entry) const {
        EnsureBuilt();
        auto found = _index.find(entry.first);
        return found != _index.end() && _entries[found->second].second == entry.second;
    }

    /// The value when the key is present (returns true); V's default otherwise.
    bool TryGetValue(const K& key, V& value) const {
        EnsureBuilt();
        auto found = _index.find(key);
        if (found == _index.end()) {
            value = V{};
            return false;
        }
        value = _entries[found->second].second;
        return true;
    }

    std::int32_t Count() const {
        EnsureBuilt();
        return static_cast<std::int32_t>(_entries.size());
    }
    bool IsReadOnly() const { return false; }

    void Clear() {
        EnsureBuilt();
        _entries.clear();
        _index.clear();
    }

    /// Copies the entries into `array` from `index` on; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<Entry> array, std::int32_t index) const {
        EnsureBuilt();
        if (index < 0 || static_cast<std::size_t>(index) > array.size() ||
            array.size() - static_cast<std::size_t>(index) < _entries.size()) {
            throw std::out_of_range(fmt::format("{} entries do not fit into an array of {} from index {}.",
                                                _entries.size(), array.size(), index));
        }
        std::ranges::copy(_entries, array.begin() + index);
    }

    /// Live views of the table's keys and values.
    auto Keys() const {
        EnsureBuilt();
        return std::views::keys(_entries);
    }
    auto Values() const {
        EnsureBuilt();
        return std::views::values(_entries);
    }

    auto begin() const {
        EnsureBuilt();
        return _entries.cbegin();
    }
    auto end() const {
        EnsureBuilt();
        return _entries.cend();
    }

    // Described for content: the stored form only.
    using OrvoSuper = void;
    static const TypeInfo& StaticType() {
        static const std::string name =
            "MonoDictionary<" + TypeInfoOf<K>().Name() + ", " + TypeInfoOf<V>().Name() + ">";
        static detail::ClassSlot<MonoDictionary> slot(name.c_str());
        return slot.Get();
    }
    static void OrvoDescribe(TypeBuilder<MonoDictionary>& type) {
        type.Field("m_Keys", &MonoDictionary::_keys)
            .Field("m_Values", &MonoDictionary::_values)
            .Field("m_IsKeyDuplicated", &MonoDictionary::_isKeyDuplicated);
    }

private:
    void Append(const K& key, V value) {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    void EnsureBuilt() const {
        if (_needsRebuild) {
            const_cast<MonoDictionary*>(this)->Rebuild();
        }
    }

    void Rebuild() {
        _needsRebuild = false;
        _entries.clear();
        _index.clear();
        std::size_t count = std::min(_keys.size(), _values.size());
        _isKeyDuplicated.reset();
        for (std::size_t i = 0; i < count; ++i) {
            const K& key = _keys[i];
            if (detail::IsNullElement(key) || _index.contains(key)) {
                continue;
            }
            Append(key, _values[i]);
        }
    }

    std::vector<K> _keys;
    std::vector<V> _values;
    std::optional<std::vector<std::uint8_t>> _isKeyDuplicated;
    std::vector<Entry> _entries;                      // the table, in insertion order
    std::unordered_map<K, std::size_t, Hash> _index;  // key -> position in _entries
    bool _needsRebuild = true;
};

}  // namespace orvo
