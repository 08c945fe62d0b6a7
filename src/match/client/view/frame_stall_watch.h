// Names the stalls of a running match's frames: the wall time from one frame to the next. A peer's link
// gives up on a peer it has not heard from for a few seconds, so a stall is what a lost link looks for.
#pragma once
#include <cstdint>
#include <optional>

namespace orvo {

class FrameStallWatch {
public:
    /// Wall seconds between two frames from which a stall is named.
    static constexpr double kStallSeconds = 1.5;

    /// Frame `frame` of the clock, `seconds` of real time since it started; `running` whether the match
    /// runs. The gap since the frame before when it is a stall. Only two frames in a row of a running match
    /// measure one: a watch not asked for a while (its scene not updated, between scenes) or a match not
    /// yet or no longer running measures nothing.
    std::optional<double> Frame(std::int64_t frame, double seconds, bool running);

private:
    std::optional<std::int64_t> _lastFrame;
    double _lastSeconds = 0;
};

}  // namespace orvo
