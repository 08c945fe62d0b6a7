/*
 * Holds one unowned pointer to the current overlay, null until registered; it must be cleared
 * before the overlay is destroyed.
 */
#include "foundation/logging/debug_build_info.h"

namespace orvo::DebugBuildInfo {
namespace {
IDebugBuildInfoPresenter* presenter = nullptr;  // main thread only
}

IDebugBuildInfoPresenter* Presenter() {
    return presenter;
}

void SetPresenter(IDebugBuildInfoPresenter* live) {
    presenter = live;
}

}  // namespace orvo::DebugBuildInfo
