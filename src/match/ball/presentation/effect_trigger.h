// The ball's effect records: the host stamps each trigger with the simulation time; a rendering peer shows
// a record once, when its stamp is later than the last one that peer showed.
#pragma once
#include "engine/net/network_runner.h"

namespace orvo {

/// True (and `lastShown` moved on) when `stamp` is a record this peer has not shown yet; never while
/// the runner is resimulating.
inline bool TakeNewTrigger(const NetworkRunner* runner, float stamp, float& lastShown) {
    if (runner == nullptr || !runner->IsForward() || !(stamp > lastShown))
        return false;
    lastShown = stamp;
    return true;
}

}  // namespace orvo
