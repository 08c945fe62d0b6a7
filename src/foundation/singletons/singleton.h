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
        if (_instance == nullptr) {
            _instance = std::make_unique<T>();
        }
        return *_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace orvo
