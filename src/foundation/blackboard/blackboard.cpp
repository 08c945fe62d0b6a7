/*
 * Keeps values in one map, keyed without regard to ASCII letter case, and listeners in another,
 * keyed by exact spelling. A write stores first, then notifies the listeners of the spelling it
 * was given, so writing "reward" replaces the value of "Reward" without calling listeners added
 * under "Reward".
 */
#include "foundation/blackboard/blackboard.h"

namespace orvo {

namespace {

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Must fold exactly as CaseInsensitiveEqual does: equal keys need equal hashes, or "Reward" and
// "reward" could land in different buckets and miss each other.
std::size_t Blackboard::CaseInsensitiveHash::operator()(const std::string& key) const {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a over the folded bytes
    for (char c : key) {
        hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211ull;
    }
    return hash;
}

bool Blackboard::CaseInsensitiveEqual::operator()(const std::string& left, const std::string& right) const {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

Blackboard::EntryChangedListener Blackboard::MakeListener(EntryChangedCallback callback) {
    return std::make_shared<const EntryChangedCallback>(std::move(callback));
}

void Blackboard::SetValue(const std::string& key, BlackboardValue value) {
    BlackboardValue oldValue;
    auto [entry, added] = _entries.try_emplace(key);
    if (!added) {
        oldValue = std::move(entry->second);
    }
    // Copied, not moved, so the listeners get an intact new value even if one of them replaces or
    // removes the entry meanwhile.
    entry->second = value;
    // A snapshot: listeners added or removed by a callback take effect from the next change on.
    std::vector<EntryChangedListener> listeners = _entryChangedEvent[key];
    for (const EntryChangedListener& listener : listeners) {
        (*listener)(key, oldValue, value);
    }
}

const BlackboardValue* Blackboard::Find(const std::string& key) const {
    auto entry = _entries.find(key);
    return entry == _entries.end() ? nullptr : &entry->second;
}

bool Blackboard::ContainsKey(const std::string& key) const {
    return _entries.contains(key);
}

void Blackboard::Remove(const std::string& key) {
    _entries.erase(key);
    _entryChangedEvent.erase(key);
}

void Blackboard::AddListener(const std::string& key, const EntryChangedListener& listener) {
    std::vector<EntryChangedListener>& listeners = _entryChangedEvent[key];
    // SetValue calls through each stored handle unchecked, so null must not enter the list.
    if (listener != nullptr) {
        listeners.push_back(listener);
    }
}

Blackboard::EntryChangedListener Blackboard::AddListener(const std::string& key,
                                                         EntryChangedCallback callback) {
    EntryChangedListener listener = MakeListener(std::move(callback));
    AddListener(key, listener);
    return listener;
}

void Blackboard::RemoveListener(const std::string& key, const EntryChangedListener& listener) {
    std::vector<EntryChangedListener>& listeners = _entryChangedEvent[key];
    auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) {
        // The base() of a reverse iterator lies one element further on, hence the next: with A, B,
        // A and listener A this erases index 2 and leaves A, B.
        listeners.erase(std::next(last).base());
    }
}

ORVO_REGISTER(Blackboard) {}

}  // namespace orvo
