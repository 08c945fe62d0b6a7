#include "foundation/lifetime/disposable_container_base.h"

#include "foundation/lifetime/disposable_from_action.h"

namespace orvo {

void DisposableContainerBase::Add(std::shared_ptr<IDisposable> disposable) {
    _disposablesStack.push_back(std::move(disposable));
}

void DisposableContainerBase::Add(Disposable handle) {
    auto held = std::make_shared<Disposable>(std::move(handle));
    Add(std::make_shared<DisposableFromAction>([held] { held->Dispose(); }));
}

void DisposableContainerBase::Dispose() {
    while (!_disposablesStack.empty()) {
        std::shared_ptr<IDisposable> top = std::move(_disposablesStack.back());
        _disposablesStack.pop_back();
        if (top != nullptr) {
            top->Dispose();
        }
    }
}

}  // namespace orvo
