// One reachable live behaviour per type: recorded when it is created, forgotten when any behaviour of the
// type is destroyed.
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/scene/application.h"
#include "engine/scene/behaviour.h"

namespace orvo {

/// T derives from MonoSingleton<T> and is placed in a scene by content; the base never creates, searches
/// for or keeps alive an object. While playing, the newest object of T takes the slot when it awakes; the
/// slot empties when any object of T is destroyed, an older one included. So a scene change that creates
/// the new object before destroying the old one leaves no instance, and one that destroys first leaves
/// the new one. A derived Awake or OnDestroy calls the base's. Main thread only.
template <typename T>
class MonoSingleton : public Behaviour {
public:
    /// The recorded object, or a null handle (using it throws NullReferenceError naming T).
    static Ref<T> Instance() {
        if (m_Instance == nullptr) {
            m_Instance.Reset();  // forget a destroyed object
        }
        return m_Instance;
    }

    using Super = Behaviour;
    static const TypeInfo& StaticType() {
        static const std::string name = "MonoSingleton<" + TypeNameOf<T>() + ">";
        static detail::ClassSlot<MonoSingleton> slot(name.c_str());
        return slot.Get();
    }
    const TypeInfo& GetType() const override { return StaticType(); }
    static void OrvoDescribe(TypeBuilder<MonoSingleton>&) {}

protected:
    MonoSingleton() = default;

    /// The creation handler.
    void Awake() override {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T derives from MonoSingleton<T>");
        if (m_Instance == nullptr || Application::IsPlaying()) {
            m_Instance = Ref<T>(static_cast<T*>(this));
        }
    }

    /// The destruction handler: empties the slot whichever object of T is destroyed.
    void OnDestroy() override { m_Instance.Reset(); }

private:
    static inline Ref<T> m_Instance;
};

}  // namespace orvo
