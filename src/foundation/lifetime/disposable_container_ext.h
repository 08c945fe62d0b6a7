// Registers a disposable with a container in the expression that creates it.
#pragma once
#include <memory>
#include <type_traits>

#include "foundation/lifetime/disposable_container_base.h"

namespace orvo::DisposableContainerExt {

/// Adds the disposable to the container and hands the same disposable back:
///   auto monitor = AddTo(std::make_shared<PerformanceMonitor>(...), session);
template <typename D>
    requires std::is_base_of_v<IDisposable, D>
std::shared_ptr<D> AddTo(std::shared_ptr<D> disposable, DisposableContainerBase& container) {
    container.Add(std::static_pointer_cast<IDisposable>(disposable));
    return disposable;
}

}  // namespace orvo::DisposableContainerExt
