// Small generic operations on sequences and lists: emptiness tests, index search, folding and shuffling.
#pragma once
#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace orvo {

/// A required argument that was null.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string_view parameter)
        : std::invalid_argument(fmt::format("The argument \"{}\" must not be null.", parameter)) {}
};

namespace detail {

/// Elements that can be null: pointers, shared_ptr, unique_ptr and Ref (not texts, whose comparison with
/// nullptr would read through a null pointer).
template <typename T>
struct IsNullableElement : std::is_pointer<T> {};
template <typename U>
struct IsNullableElement<std::shared_ptr<U>> : std::true_type {};
template <typename U, typename D>
struct IsNullableElement<std::unique_ptr<U, D>> : std::true_type {};
template <typename U>
struct IsNullableElement<Ref<U>> : std::true_type {};

template <typename T>
concept NullableElement = IsNullableElement<std::remove_cv_t<T>>::value;

template <typename T>
bool IsNullElement(const T& value) {
    if constexpr (NullableElement<T>) {
        return value == nullptr;
    } else {
        return false;
    }
}

}  // namespace detail

namespace CollectionExtensions {

/// Whether the sequence has no element: by its size where it knows one, otherwise by reading at most one
/// element.
template <std::ranges::range R>
bool IsEmpty(R&& source) {
    if constexpr (std::ranges::sized_range<R>) {
        return std::ranges::size(source) == 0;
    } else {
        return std::ranges::begin(source) == std::ranges::end(source);
    }
}

/// As above for a sequence that may be absent; a null source throws ArgumentNullError naming "source".
template <std::ranges::range R>
bool IsEmpty(R* source) {
    if (source == nullptr) {
        throw ArgumentNullError("source");
    }
    return IsEmpty(*source);
}

template <std::ranges::range R>
bool IsNullOrEmpty(R* source) {
    return source == nullptr || IsEmpty(*source);
}
template <std::ranges::range R>
bool IsNullOrEmpty(R&& source) {
    return IsEmpty(std::forward<R>(source));
}
inline bool IsNullOrEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

/// The first index whose element equals `value` by the element's own equality, or -1. A null element
/// never matches. The count is read again at every step.
template <typename List, typename Value>
    requires(!std::predicate<const Value&, const std::ranges::range_value_t<List>&>)
std::int32_t IndexOf(const List& list, const Value& value) {
    for (std::size_t i = 0; i < std::size(list); ++i) {
        const auto& element = list[i];
        if (!detail::IsNullElement(element) && element == value) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

/// The first index whose element satisfies the predicate, or -1; the predicate sees each element in order
/// until the first match.
template <typename List, typename Predicate>
    requires std::predicate<const Predicate&, const std::ranges::range_value_t<List>&>
std::int32_t IndexOf(const List& list, const Predicate& predicate) {
    for (std::size_t i = 0; i < std::size(list); ++i) {
        if (std::invoke(predicate, list[i])) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

/// Folds the sequence from the left, starting from `initialValue`.
template <std::ranges::range R, typename Operation, typename T = std::ranges::range_value_t<R>>
T Reduce(R&& source, Operation operation, T initialValue = T{}) {
    T accumulator = std::move(initialValue);
    for (auto&& element : source) {
        accumulator = std::invoke(operation, std::move(accumulator), element);
    }
    return accumulator;
}

/// Shuffles in place (Fisher-Yates from the end) with draws from Random::Main(), and returns the same
/// list. A list of fewer than two elements draws nothing.
template <std::ranges::random_access_range List>
List& Shuffle(List& list) {
    auto first = std::ranges::begin(list);
    auto n = static_cast<int>(std::ranges::size(list));
    while (n > 1) {
        int k = Random::Main().Range(0, n);
        --n;
        std::ranges::iter_swap(first + k, first + n);
    }
    return list;
}

}  // namespace CollectionExtensions
}  // namespace orvo
