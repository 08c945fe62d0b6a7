// One reachable live networked behaviour per type, kept like a behaviour singleton, and also taken by the
// first object of the type whose data is written or read.
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/net/network_behaviour.h"
#include "engine/scene/application.h"

namespace orvo {

/// T derives from NetworkSingleton<T>. While playing, the newest object of T takes the slot when it awakes;
/// the slot empties when any object of T is destroyed. The serialisation handlers take an empty slot only.
/// A derived Awake or OnDestroy calls the base's. Main thread only.
template <typename T>
class NetworkSingleton : public NetworkBehaviour {
public:
    /// The recorded object, or a null handle (using it throws NullReferenceError naming T).
    static Ref<T> Instance() {
        if (m_Instance == nullptr) {
            m_Instance.Reset();  // forget a destroyed object
        }
        return m_Instance;
    }

    /// Before the object's data is written.
    void OnBeforeSerialize() { TakeEmptySlot(); }
    /// After the object's data is read.
    void OnAfterDeserialize() { TakeEmptySlot(); }

    using Super = NetworkBehaviour;
    static const TypeInfo& StaticType() {
        static const std::string name = "NetworkSingleton<" + TypeNameOf<T>() + ">";
        static detail::ClassSlot<NetworkSingleton> slot(name.c_str());
        return slot.Get();
    }
    const TypeInfo& GetType() const override { return StaticType(); }
    static void OrvoDescribe(TypeBuilder<NetworkSingleton>&) {}

protected:
    NetworkSingleton() = default;

    /// The creation handler.
    void Awake() override {
        static_assert(std::is_base_of_v<NetworkSingleton<T>, T>, "T derives from NetworkSingleton<T>");
        if (m_Instance == nullptr || Application::IsPlaying()) {
            m_Instance = Ref<T>(static_cast<T*>(this));
        }
    }

    /// The destruction handler: empties the slot whichever object of T is destroyed.
    void OnDestroy() override { m_Instance.Reset(); }

private:
    void TakeEmptySlot() {
        if (m_Instance == nullptr) {
            m_Instance = Ref<T>(static_cast<T*>(this));
        }
    }

    static inline Ref<T> m_Instance;
};

}  // namespace orvo
