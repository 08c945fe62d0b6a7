// A string-keyed store of values of any type, with typed lookup and per-key change listeners.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "foundation/blackboard/blackboard_value.h"

namespace orvo {

/// Values are found by key ignoring ASCII letter case; listeners are kept per exact key. So "Reward" and
/// "reward" name one value but two sets of listeners. Nothing is authored or saved: a blackboard starts
/// empty. Main thread only. A listener may call back into the blackboard; it sees the new value already
/// stored.
class Blackboard : public Object {
public:
    using EntryChangedCallback = std::function<void(const std::string& key, const BlackboardValue& oldValue,
                                                    const BlackboardValue& newValue)>;
    /// A listener is known by this handle: adding one handle twice calls it twice per change.
    using EntryChangedListener = std::shared_ptr<const EntryChangedCallback>;

    static EntryChangedListener MakeListener(EntryChangedCallback callback);

    /// Stores the value (adding or replacing) and then calls the key's listeners in the order they were
    /// added, with the old value (null when there was none) and the new one; also when nothing changed. A
    /// listener that throws stops the notification; the value stays stored.
    void SetValue(const std::string& key, BlackboardValue value);
    template <typename T>
    void SetValue(const std::string& key, T value) {
        SetValue(key, BlackboardValue::Of(std::move(value)));
    }

    /// True whenever a value is stored under the key, null included. `value` gets the stored value when
    /// it is a T and T's default otherwise (also when the key is absent, which returns false).
    template <typename T>
    bool TryGetValue(const std::string& key, T& value) const {
        value = T{};
        const BlackboardValue* stored = Find(key);
        if (stored == nullptr) {
            return false;
        }
        stored->Read(value);
        return true;
    }

    /// The stored value, or nullptr when the key is absent; valid until the blackboard next changes.
    const BlackboardValue* Find(const std::string& key) const;
    bool ContainsKey(const std::string& key) const;

    /// Forgets the value and every listener of the key, without calling any.
    void Remove(const std::string& key);

    void AddListener(const std::string& key, const EntryChangedListener& listener);
    /// Wraps the callback in a new listener, adds it and returns it for RemoveListener.
    EntryChangedListener AddListener(const std::string& key, EntryChangedCallback callback);
    /// Removes the last occurrence of the listener under exactly this key; nothing when it is not there.
    void RemoveListener(const std::string& key, const EntryChangedListener& listener);

private:
    struct CaseInsensitiveHash {
        std::size_t operator()(const std::string& key) const;
    };
    struct CaseInsensitiveEqual {
        bool operator()(const std::string& left, const std::string& right) const;
    };

    std::unordered_map<std::string, BlackboardValue, CaseInsensitiveHash, CaseInsensitiveEqual> _entries;
    std::unordered_map<std::string, std::vector<EntryChangedListener>> _entryChangedEvent;

    ORVO_TYPE(Blackboard, Object);
};

}  // namespace orvo
