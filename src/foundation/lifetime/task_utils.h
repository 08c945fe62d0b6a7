// Helpers for the cancellation of work that restarts.
#pragma once
#include <memory>

#include "engine/core/cancellation.h"

namespace orvo::TaskUtils {

namespace detail {
void CancelReplaced(std::shared_ptr<CancellationSource> old);
}

/// Puts a new source into the caller's slot and returns it, then cancels and drops the source that was
/// there (when any). The new source is linked to `tokens` when some are given, so it is also cancelled
/// with them (pass an object's destroy token to stop the work with its owner). The slot already holds the
/// new source when the old one's cancellation callbacks run. A failure while cancelling the old source is
/// logged and never reaches the caller.
template <typename... Tokens>
std::shared_ptr<CancellationSource> RefreshCancellationTokenSource(std::shared_ptr<CancellationSource>& slot,
                                                                   const Tokens&... tokens) {
    std::shared_ptr<CancellationSource> old = std::move(slot);
    if constexpr (sizeof...(Tokens) > 0) {
        slot = std::make_shared<CancellationSource>(
            CancellationSource::CreateLinked({static_cast<CancellationToken>(tokens)...}));
    } else {
        slot = std::make_shared<CancellationSource>();
    }
    std::shared_ptr<CancellationSource> fresh = slot;
    detail::CancelReplaced(std::move(old));
    return fresh;
}

}  // namespace orvo::TaskUtils
