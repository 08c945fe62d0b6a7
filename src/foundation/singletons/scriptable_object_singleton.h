// One settings asset per type, loaded on first read from the settings at "Singleton/<Type>".
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "foundation/singletons/scriptable_object_singleton_destroyer.h"

namespace orvo {

/// T derives from ScriptableObjectSingleton<T> and is registered (ORVO_TYPE); its asset is authored at
/// settings "Singleton/" + T's registered name without namespace. The first read loads it and registers it
/// for clearing at quit; a missing asset reads as null, quietly, and is looked for again on every read (a
/// malformed one throws ContentError naming the file). Destroying or unloading any asset of T empties the
/// slot and unregisters the asset that was in it. Main thread only.
template <typename T>
class ScriptableObjectSingleton : public Object, public IScriptableObjectSingletonDestroyer {
public:
    /// The asset of T, or a null handle.
    static Ref<T> Instance() {
        std::shared_ptr<T> current = Current();
        if (current == nullptr) {
            current = Content::Main().LoadSettings<T>(ResourcePath());
            m_Instance = current;
            ++m_SlotChanges;
            if (current != nullptr) {
                ScriptableObjectSingletonDestroyer::Instance().AddInstanceToDestroy(
                    std::shared_ptr<IScriptableObjectSingletonDestroyer>(current, current.get()));
            }
        }
        return current == nullptr ? Ref<T>() : Ref<T>(current);
    }

    /// Counts every filling and emptying of the slot: a caller that remembers the asset it was given may
    /// keep using it while this count stays the same and the asset is alive and not destroyed.
    static std::uint64_t SlotChanges() { return m_SlotChanges; }

    /// "Singleton/" followed by T's name without namespace.
    static std::string ResourcePath() {
        std::string name = TypeInfoOf<T>().Name();
        if (auto colons = name.rfind("::"); colons != std::string::npos) {
            name.erase(0, colons + 2);
        }
        return "Singleton/" + name;
    }

    /// The destruction handler (the engine destroyed or unloaded an asset of T, or the application quits):
    /// unregisters the asset in the slot, which need not be this one, and empties the slot.
    void OnDestroy() override {
        if (auto inSlot = m_Instance.lock()) {
            ScriptableObjectSingletonDestroyer::Instance().RemoveInstanceToDestroy(inSlot.get());
        }
        m_Instance.reset();
        ++m_SlotChanges;
    }

    /// Serialisation handlers: an asset whose data is written or read takes an empty slot, unregistered.
    void OnBeforeSerialize() { TakeEmptySlot(); }
    void OnAfterDeserialize() { TakeEmptySlot(); }

    using Super = Object;
    static const TypeInfo& StaticType() {
        static const std::string name = "ScriptableObjectSingleton<" + TypeNameOf<T>() + ">";
        static detail::ClassSlot<ScriptableObjectSingleton> slot(name.c_str());
        return slot.Get();
    }
    const TypeInfo& GetType() const override { return StaticType(); }
    static void OrvoDescribe(TypeBuilder<ScriptableObjectSingleton>&) {}

protected:
    ScriptableObjectSingleton() {
        _destroyRegistration = GetDestroyCancellationToken().Register([this] { OnDestroy(); });
    }

private:
    /// The live asset in the slot, or null.
    static std::shared_ptr<T> Current() {
        std::shared_ptr<T> current = m_Instance.lock();
        return current != nullptr && !current->IsDestroyed() ? current : nullptr;
    }

    void TakeEmptySlot() {
        static_assert(std::is_base_of_v<ScriptableObjectSingleton<T>, T>,
                      "T derives from ScriptableObjectSingleton<T>");
        if (Current() == nullptr) {
            if (std::shared_ptr<Object> self = weak_from_this().lock()) {
                m_Instance = std::shared_ptr<T>(self, static_cast<T*>(this));
                ++m_SlotChanges;
            }
        }
    }

    // Weak: the content keeps its loaded assets. Unlike a Ref it still names an asset that is being
    // destroyed, which the destruction handler needs.
    static inline std::weak_ptr<T> m_Instance;
    static inline std::uint64_t m_SlotChanges = 0;
    CancellationRegistration _destroyRegistration;
};

}  // namespace orvo
