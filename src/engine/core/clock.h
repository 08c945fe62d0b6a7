// The one clock of the process: scaled game time, unscaled time and real time, advanced once per frame.
#pragma once
#include <chrono>
#include <cstdint>

namespace orvo {

/// Real mode measures real time with the monotonic clock; virtual mode counts only what BeginFrame is given,
/// so a run under a virtual clock repeats exactly and goes as fast as the machine allows.
class Clock {
public:
    enum class Mode { Real, Virtual };

    explicit Clock(Mode mode = Mode::Real);

    /// The injected clock, or the process's own real clock when none is injected (asked many times a
    /// frame: answered here).
    static Clock& Main() { return _injected != nullptr ? *_injected : Own(); }
    /// Injects `clock` (tests, headless runs); nullptr restores the process's own clock. Not owned.
    static void SetMain(Clock* clock);

    Mode GetMode() const { return _mode; }

    /// Seconds of scaled game time since start.
    double Time() const { return _time; }
    /// Seconds of game time since start, ignoring the time scale.
    double UnscaledTime() const { return _unscaledTime; }
    /// Seconds since the clock was made: monotonic in real mode, the sum of frame deltas in virtual mode.
    double RealTime() const;

    /// Scaled seconds of the current frame.
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }

    float TimeScale() const { return _timeScale; }
    /// Throws std::invalid_argument for a negative or non-finite scale.
    void SetTimeScale(float scale);

    /// Frames begun so far; 1 during the first frame.
    std::int64_t FrameCount() const { return _frameCount; }

    /// Starts a frame `realDeltaSeconds` after the previous one. Throws std::invalid_argument for a negative
    /// or non-finite delta.
    void BeginFrame(double realDeltaSeconds);

private:
    static Clock& Own();
    static inline Clock* _injected = nullptr;  // set by SetMain

    Mode _mode;
    std::chrono::steady_clock::time_point _start;
    double _time = 0;
    double _unscaledTime = 0;
    double _virtualRealTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    std::int64_t _frameCount = 0;
};

}  // namespace orvo
