/*
 * Measures the time between consecutive frames of a running match; a pause forgets the last frame.
 */
#include "match/client/view/frame_stall_watch.h"

namespace orvo {

std::optional<double> FrameStallWatch::Frame(std::int64_t frame, double seconds, bool running) {
    if (!running) {
        _lastFrame.reset();
        return std::nullopt;
    }
    std::optional<double> stall;
    // Frames 10 and 11 at 5.0 and 7.0 seconds give 2.0; frames 10 and 12 give nothing.
    if (_lastFrame && frame == *_lastFrame + 1 && seconds - _lastSeconds >= kStallSeconds)
        stall = seconds - _lastSeconds;
    _lastFrame = frame;
    _lastSeconds = seconds;
    return stall;
}

}  // namespace orvo
