// Operations on stacks of references.
#pragma once
#include <stack>

#include "foundation/collections/collection_extensions.h"

namespace orvo::StackExtensions {

/// Removes every occurrence of `element` and every null entry; the others keep their order.
template <typename T, typename Container>
    requires detail::NullableElement<T>
void RemoveElement(std::stack<T, Container>& stack, const T& element) {
    std::stack<T, Container> kept;  // top of the original ends up at the bottom
    while (!stack.empty()) {
        T entry = std::move(stack.top());
        stack.pop();
        if (!(entry == nullptr) && !(entry == element)) {
            kept.push(std::move(entry));
        }
    }
    while (!kept.empty()) {
        stack.push(std::move(kept.top()));
        kept.pop();
    }
}

}  // namespace orvo::StackExtensions
