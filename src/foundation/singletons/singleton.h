// A plain service object made on first use and kept for the rest of the process.
#pragma once
#include <memory>
#include <type_traits>

namespace orvo {

/// T derives from Singleton<T> and has a public parameterless constructor. Main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static_assert(std::is_default_constructible_v<T>,
                      "a Singleton needs a public parameterless constructor");
        if (m_Instance == nullptr) {
            m_Instance = new T();
        }
        return *m_Instance;
    }

protected:
    Singleton() = default;

private:
    // Never deleted: kept until the process ends, so statics torn down at exit may still use it.
    static inline T* m_Instance = nullptr;
};

}  // namespace orvo
