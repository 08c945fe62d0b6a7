#include "match/footballers/goalkeeper/goalkeeper_passing.h"

namespace orvo {

void ReleaseQueuedThrow(GoalkeeperQueuedPassData& queued, float speed, IGoalkeeperThrowSink& sink) {
    if (!queued.IsCreated)
        return;
    const GoalkeeperQueuedPassData pass = queued;
    queued = {};
    if (!sink.GoalkeeperHasBall())
        return;
    if (pass.TargetID.IsValid())
        sink.PassTo(pass.TargetID, speed);
    else
        sink.KickBall(pass.PassDirection * speed);
}

}  // namespace orvo
