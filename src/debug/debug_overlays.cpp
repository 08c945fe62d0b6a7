/*
 * Measures frame rate and memory for an on-screen text and shows the log folder's path. Each
 * Update hands the clock's readings to CountFrame, which gathers frame times and rebuilds the text
 * once the interval has passed, asking MemoryStats for fresh figures at that moment. ShowDebugText
 * only stores its message, so it appears with the next rebuild. CountFrame takes its times as
 * arguments and can therefore be driven without the clock.
 */
#include "debug/debug_overlays.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/clock.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace orvo {

ORVO_REGISTER(DebugFPSCounterManager) {
    type.Field("updateIntervalSec", &DebugFPSCounterManager::updateIntervalSec)
        .Field("outputPanel", &DebugFPSCounterManager::outputPanel)
        .Field("output", &DebugFPSCounterManager::output);
}
ORVO_REGISTER(DebugLogFolderPresenter) {
    type.Field("text", &DebugLogFolderPresenter::text)
        .Field("presenterUI", &DebugLogFolderPresenter::presenterUI);
}

std::uint64_t MemoryStats::PhysFootprintBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages. With
    // 4,096-byte pages, 3,000 resident pages are 12,288,000 bytes, shown as "11.7 Mb".
    if (!(statm >> pages >> resident))
        return 0;
    long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? resident * static_cast<std::uint64_t>(pageSize) : 0;
}

std::uint64_t MemoryStats::AvailableBytes() {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Both factors are widened before multiplying, so the product does not overflow where long has
    // 32 bits.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::string MemoryStats::PrettyMiB(std::uint64_t bytes) {
    return fmt::format("{:.1f} Mb", static_cast<double>(bytes) / 1048576.0);
}

void DebugFPSCounterManager::SetCounterEnabled(bool enabled) {
    SetEnabled(enabled);
    if (outputPanel)
        outputPanel->SetActive(enabled);
    if (output)
        output->GetSceneObject().SetActive(enabled);
}

void DebugFPSCounterManager::ShowDebugText(const std::string& text, float durationSec) {
    _debugText = text;
    _debugTextUntil = Clock::Main().Time() + durationSec;
}

bool DebugFPSCounterManager::CountFrame(float unscaledDelta, double realTime, double gameTime) {
    // Expiry is checked before the rebuild, so a message whose time is up is left out of a text
    // built in this same frame.
    if (_debugTextUntil >= 0 && gameTime >= _debugTextUntil) {
        _debugText.clear();
        _debugTextUntil = -1;
    }
    // Added before the interval test, so the list is not empty when the mean divides by its size.
    _frameTimes.push_back(unscaledDelta);
    if (realTime <= _lastUpdateDeltaTime + updateIntervalSec)
        return false;
    double sum = 0;
    for (float frame : _frameTimes)
        sum += frame;
    // The rate comes from the mean time, not from a mean of rates: frames of 0.01 and 0.03 s give
    // 0.02 s and 50 FPS, where averaging 100 and 33.3 would give 66.7.
    double mean = sum / static_cast<double>(_frameTimes.size());
    double fps = mean > 0.00001 ? 1.0 / mean : std::numeric_limits<double>::infinity();
    _text = fmt::format("{:.2f} FPS {}\nused: {} free: {}\n{}", fps,
                        MemoryStats::PrettyMiB(MemoryStats::ResidentBytes()),
                        MemoryStats::PrettyMiB(MemoryStats::PhysFootprintBytes()),
                        MemoryStats::PrettyMiB(MemoryStats::AvailableBytes()), _debugText);
    if (output)
        output->SetText(_text);
    // Holds the real time of the last rebuild, from which the next interval runs.
    _lastUpdateDeltaTime = realTime;
    _frameTimes.clear();
    return true;
}

void DebugFPSCounterManager::Update() {
    const Clock& clock = Clock::Main();
    CountFrame(clock.UnscaledDeltaTime(), clock.RealTime(), clock.Time());
}

void DebugLogFolderPresenter::Awake() {
    // The override replaces the base class's Awake, so the singleton's own set-up has to be called
    // here.
    MonoSingleton::Awake();
    if (text)
        text->SetText(Paths::LogFolder().string());  // where the file logger writes
}

void DebugLogFolderPresenter::Toggle(bool shown) {
    if (presenterUI)
        presenterUI->SetActive(shown);
}

}  // namespace orvo
