/*
 * Keeps a stack of disposables; handles are wrapped as callbacks, so both kinds share one list and
 * one teardown order.
 */
#include "foundation/lifetime/disposable_container_base.h"

#include "foundation/lifetime/disposable_from_action.h"

namespace orvo {

void DisposableContainerBase::Add(std::shared_ptr<IDisposable> disposable) {
    m_DisposablesStack.push_back(std::move(disposable));
}

void DisposableContainerBase::Add(Disposable handle) {
    // std::function needs a copyable callable; the shared pointer lets the lambda be copied
    // without copying the handle.
    auto held = std::make_shared<Disposable>(std::move(handle));
    Add(std::make_shared<DisposableFromAction>([held] { held->Dispose(); }));
}

void DisposableContainerBase::Dispose() {
    while (!m_DisposablesStack.empty()) {
        // Popped before it is disposed, so an entry that calls Add or Dispose on this container
        // finds the stack consistent.
        std::shared_ptr<IDisposable> top = std::move(m_DisposablesStack.back());
        m_DisposablesStack.pop_back();
        if (top != nullptr) {
            top->Dispose();
        }
    }
}

}  // namespace orvo
