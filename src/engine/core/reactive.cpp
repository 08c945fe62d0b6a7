/*
 * Builds streams of numbers on the scheduler's frame callbacks: Interval counts ticks of game
 * time, FrameStream passes on the frame count. The function given to each Observable registers a
 * callback with Scheduler::Main() and returns the resulting handle.
 */
#include "engine/core/reactive.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/scheduler.h"

namespace orvo {
namespace {
constexpr double kTimeTolerance = 1e-9;  // see the scheduler's: summed frame deltas round
}

Observable<std::int64_t> Interval(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        throw std::invalid_argument(
            fmt::format("An interval must be a positive number of seconds, not {}.", seconds));
    }
    return Observable<std::int64_t>([seconds](Observable<std::int64_t>::OnNext next, std::function<void()>) {
        Scheduler* scheduler = &Scheduler::Main();
        struct State {
            std::int64_t index = 0;
            double due = 0;
        };
        auto state = std::make_shared<State>();
        state->due = scheduler->GetClock().Time() + seconds;
        // Tick 0 goes out before the frame callback is registered; the callback's first tick is 1.
        next(0);
        return scheduler->OnFrameStart([state, seconds, next, scheduler] {
            const double now = scheduler->GetClock().Time();
            // Ten deltas of 0.1 sum to just under 1.0; without the tolerance a one-second tick
            // would slip to the next frame.
            if (now + kTimeTolerance < state->due) {
                return;
            }
            // Stepping from `due` rather than `now` stops lateness adding up: a one-second tick
            // due at 1 and run at 1.02 is next due at 2.
            state->due += seconds;
            if (state->due <= now) {
                state->due = now + seconds;  // a long frame skips the ticks it missed
            }
            next(++state->index);
        });
    });
}

namespace {
Observable<std::int64_t> FrameStream(bool endOfFrame) {
    return Observable<std::int64_t>(
        [endOfFrame](Observable<std::int64_t>::OnNext next, std::function<void()>) {
            Scheduler* scheduler = &Scheduler::Main();
            auto tick = [next, scheduler] { next(scheduler->GetClock().FrameCount()); };
            return endOfFrame ? scheduler->OnEndOfFrame(tick) : scheduler->OnFrameStart(tick);
        });
}
}  // namespace

Observable<std::int64_t> EveryFrame() {
    return FrameStream(false);
}

Observable<std::int64_t> EndOfFrameStream() {
    return FrameStream(true);
}

}  // namespace orvo
