// A value of any type as a blackboard stores it; the empty value stands for null.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace orvo {

namespace detail {

template <typename T>
struct IsSharedObjectPointer : std::false_type {};
template <typename U>
struct IsSharedObjectPointer<std::shared_ptr<U>> : std::is_base_of<Object, U> {
    using Element = U;
};

template <typename T>
struct IsObjectRef : std::false_type {};
template <typename U>
struct IsObjectRef<Ref<U>> : std::true_type {
    using Element = U;
};

}  // namespace detail

/// Holds one value by copy. A shared_ptr or Ref to a live Object also reads as a shared_ptr or Ref to the
/// object's own type or any of its bases, as a reference would; every other type reads only as itself. Null
/// pointers and handles become the null value.
class BlackboardValue {
public:
    BlackboardValue() = default;
    BlackboardValue(std::nullptr_t) {}

    template <typename T>
    static BlackboardValue Of(T value) {
        using V = std::decay_t<T>;
        BlackboardValue boxed;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            boxed._value = value == nullptr ? std::any() : std::any(std::string(value));
        } else if constexpr (std::is_same_v<V, std::string_view>) {
            boxed._value = std::string(value);
        } else if constexpr (detail::IsSharedObjectPointer<V>::value) {
            if (value != nullptr) {
                boxed._object = value;
                boxed._value = std::move(value);
            }
        } else if constexpr (detail::IsObjectRef<V>::value) {
            if (value != nullptr) {
                boxed._handle = Ref<Object>(value);
                boxed._value = std::move(value);
            }
        } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        } else {
            boxed._value = std::move(value);
        }
        return boxed;
    }

    bool IsNull() const { return !_value.has_value(); }

    /// Whether the value is a T. The null value is no type.
    template <typename T>
    bool Is() const {
        if constexpr (detail::IsSharedObjectPointer<T>::value || detail::IsObjectRef<T>::value) {
            T ignored;
            return Read(ignored);
        } else {
            return std::any_cast<T>(&_value) != nullptr;
        }
    }

    /// Copies the value into `out` when it is a T and returns true; otherwise leaves `out` alone.
    template <typename T>
    bool Read(T& out) const {
        if (const T* stored = std::any_cast<T>(&_value)) {
            out = *stored;  // also a Ref whose target has gone since: it reads as null
            return true;
        }
        if constexpr (detail::IsSharedObjectPointer<T>::value || detail::IsObjectRef<T>::value) {
            using U = typename std::conditional_t<detail::IsObjectRef<T>::value, detail::IsObjectRef<T>,
                                                  detail::IsSharedObjectPointer<T>>::Element;
            if (auto cast = std::dynamic_pointer_cast<U>(ObjectTarget())) {
                out = T(cast);
                return true;
            }
        }
        return false;
    }

    /// The stored value as it was given.
    const std::any& Raw() const { return _value; }

private:
    std::shared_ptr<Object> ObjectTarget() const { return _object ? _object : _handle.Lock(); }

    std::any _value;
    std::shared_ptr<Object> _object;  // set for shared_ptr values, for reading them as a base
    Ref<Object> _handle;              // set for Ref values, for the same reason
};

}  // namespace orvo
