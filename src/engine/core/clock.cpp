/*
 * Keeps frame time in two forms, scaled and unscaled, advanced together by BeginFrame. Real time
 * comes from the steady clock, or in virtual mode from the sum of the frame deltas, so it moves
 * only when a frame begins.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace orvo {
Clock::Clock(Mode mode) : _mode(mode), _start(std::chrono::steady_clock::now()) {}

Clock& Clock::Own() {
    static Clock own(Mode::Real);
    return own;
}

void Clock::SetMain(Clock* clock) {
    _injected = clock;
}

double Clock::RealTime() const {
    if (_mode == Mode::Virtual) {
        return _virtualRealTime;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void Clock::SetTimeScale(float scale) {
    // NaN passes a plain comparison with 0, hence the finite test. A scale of 0 is allowed and
    // stops scaled time.
    if (!std::isfinite(scale) || scale < 0) {
        throw std::invalid_argument(
            fmt::format("A time scale must be a finite number of at least 0, not {}.", scale));
    }
    _timeScale = scale;
}

void Clock::BeginFrame(double realDeltaSeconds) {
    // Checked before any field changes, so a refused delta leaves the clock as it was.
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) {
        throw std::invalid_argument(
            fmt::format("A frame's delta time must be a finite number of seconds of at least 0, not {}.",
                        realDeltaSeconds));
    }
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    // With a delta of 0.02 and a scale of 0.5, scaled time gains 0.01 and unscaled time 0.02.
    _deltaTime = static_cast<float>(realDeltaSeconds * _timeScale);
    _unscaledTime += realDeltaSeconds;
    _time += realDeltaSeconds * _timeScale;
    _virtualRealTime += realDeltaSeconds;
}

}  // namespace orvo
