// Ref<T>: a weak handle to an Object. Equal to null once the target is destroyed; using it then throws.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace orvo {

class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : _target(target), _raw(target.get()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& target) : _target(std::shared_ptr<T>(target)), _raw(target.get()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        std::shared_ptr<T> locked = other.Lock();
        _raw = locked.get();
        _target = std::move(locked);
    }
    /// From a live object that is owned by a shared_ptr (any Object a scene made).
    Ref(T* target) {
        if (target != nullptr) {
            _target = std::shared_ptr<T>(target->shared_from_this(), target);
            _raw = target;
        }
    }

    /// The target, or nullptr when there is none or it was destroyed.
    /// Asked many times a frame: whether the target still lives is read from the count (no lock, which would
    /// take and drop a reference), and the pointer is the one the reference was made with. Main thread only,
    /// as the objects are.
    T* Get() const {
        if (!_target.expired() && !_raw->IsDestroyed()) {
            return _raw;
        }
        return nullptr;
    }

    /// A strong reference to a live target, or null.
    std::shared_ptr<T> Lock() const {
        auto locked = _target.lock();
        return locked && !locked->IsDestroyed() ? locked : nullptr;
    }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    /// Forgets the target without destroying it.
    void Reset() {
        _target.reset();
        _raw = nullptr;
    }

private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw NullReferenceError("Use of a " + TypeNameOf<T>() + " that is missing or was destroyed.");
        }
        return *target;
    }

    std::weak_ptr<T> _target;
    T* _raw = nullptr;  // what _target points to: read only while it has not expired
};

}  // namespace orvo
