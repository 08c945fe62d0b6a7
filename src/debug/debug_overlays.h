// The small development aids the debug menu switches: the FPS counter with its memory line, and the line
// that shows where log files are written. Each is a scene singleton, absent when no scene holds one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class Label;

struct MemoryStats {
    /// The process's resident memory (0 where the platform cannot tell).
    static std::uint64_t PhysFootprintBytes();
    static std::uint64_t ResidentBytes() { return PhysFootprintBytes(); }
    /// The machine's free physical memory (0 where the platform cannot tell).
    static std::uint64_t AvailableBytes();
    /// Mebibytes with one decimal and " Mb": 1,572,864 bytes give "1.5 Mb".
    static std::string PrettyMiB(std::uint64_t bytes);
};

/// Averages the frame times of each half second into one text line: "60.00 FPS 12.0 Mb", then the memory
/// in use and free, then a passing debug text.
class DebugFPSCounterManager : public MonoSingleton<DebugFPSCounterManager> {
public:
    float updateIntervalSec = 0.5f;
    Ref<SceneObject> outputPanel;
    Ref<Label> output;

    bool CounterEnabled() const { return IsEnabled(); }
    /// Shows or hides the panel and text with the counter.
    void SetCounterEnabled(bool enabled);
    float LastIntervalFPS() const { return _lastIntervalFps; }
    /// Shows `text` under the figures for `durationSec` seconds of game time; a later call replaces it.
    void ShowDebugText(const std::string& text, float durationSec);

    /// One frame of `unscaledDelta` seconds at `realTime` seconds since start-up; true when the text was
    /// rebuilt.
    bool CountFrame(float unscaledDelta, double realTime, double gameTime);
    const std::string& Text() const { return _text; }

protected:
    void Update() override;

private:
    std::vector<float> _frameTimes;
    double _lastUpdateDeltaTime = 0;
    std::string _debugText;
    double _debugTextUntil = -1;  // game time at which the debug text clears; negative: never
    float _lastIntervalFps = 0;
    std::string _text;

    ORVO_TYPE(DebugFPSCounterManager, MonoSingleton<DebugFPSCounterManager>);
};

/// A line naming the folder the log files are written to.
class DebugLogFolderPresenter : public MonoSingleton<DebugLogFolderPresenter> {
public:
    Ref<Label> text;
    Ref<SceneObject> presenterUI;

    void Toggle(bool shown);

protected:
    void Awake() override;

private:
    ORVO_TYPE(DebugLogFolderPresenter, MonoSingleton<DebugLogFolderPresenter>);
};

}  // namespace orvo
