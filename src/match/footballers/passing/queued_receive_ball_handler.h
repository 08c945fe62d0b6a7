// What a footballer tells when the ball it waits for arrives: a queued first-time pass or shot.
#pragma once

namespace orvo {

class IQueuedReceiveBallHandler {
public:
    virtual ~IQueuedReceiveBallHandler() = default;
    /// The ball has arrived: the queued kick goes off now.
    virtual void OnPerformQueuedReceiveBallAction() = 0;
    virtual void OnQueuedReceiveBallActionCancelled() = 0;
};

}  // namespace orvo
