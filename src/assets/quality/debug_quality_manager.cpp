/*
 * Picks a quality level for the device at start and applies it, or applies one chosen by index.
 * The automatic choice goes from device numbers to a tier, then to a level name and a level index,
 * through static functions that need no instance. Both ways set QualitySettings first and raise
 * the event second, so a listener that reads the current level sees the new one.
 */
#include "assets/quality/debug_quality_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/quality/quality_settings.h"

namespace orvo {

ORVO_REGISTER(DebugQualityManager) {}

namespace {
// A local static is built on first use, so a source can be set before a manager exists. While the
// function is empty, ReadDevice uses the system's numbers.
std::function<DeviceMetrics()>& MetricsSource() {
    static std::function<DeviceMetrics()> source;
    return source;
}
DeviceMetrics ReadDevice() {
    return MetricsSource() ? MetricsSource()() : DeviceMetrics::FromSystem();
}
}  // namespace

Event<int>& DebugQualityManager::OnQualityChanged() {
    static Event<int> changed;
    return changed;
}

void DebugQualityManager::SetDeviceMetricsSource(std::function<DeviceMetrics()> source) {
    MetricsSource() = std::move(source);
}

std::string DebugQualityManager::LevelName(int index) {
    const auto& names = QualitySettings::Names();
    return index < 0 || index >= static_cast<int>(names.size()) ? "Unknown"
                                                                : names[static_cast<std::size_t>(index)];
}

int DebugQualityManager::CurrentQualityIndex() const {
    return QualitySettings::CurrentLevel();
}

std::string DebugQualityManager::CurrentQualityName() const {
    return LevelName(QualitySettings::CurrentLevel());
}

void DebugQualityManager::SetQualityLevel(int index) {
    // The inner max keeps the upper bound at 0 when there are no levels, since std::clamp needs
    // low <= high. With 3 levels, 7 becomes 2 and -1 becomes 0.
    int clamped = std::clamp(index, 0, std::max(0, QualitySettings::Count() - 1));
    SetQualityLevelInternal(clamped);
    OnQualityChanged().Invoke(clamped);
}

void DebugQualityManager::SetQualityLevelInternal(int index) {
    QualitySettings::SetQualityLevel(index, true);
    Log::Info("quality", "[DQM] SetQualityLevel -> {} ({})", index, LevelName(index));
}

HardwareTier DebugQualityManager::ChooseHardwareTier() {
    return orvo::ChooseHardwareTier(ReadDevice());
}

int DebugQualityManager::FindQualityIndexByName(const std::string& name) {
    const auto& names = QualitySettings::Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

int DebugQualityManager::ResolveQualityIndexForPlatform(HardwareTier tier) {
    const std::string name = QualityNameOfTier(tier);
    int index = FindQualityIndexByName(name);
    if (index >= 0)
        return index;
    Log::Warning("quality", "[DQM] Could not find quality named '{}'. Falling back to current quality index.",
                 name);
    return std::clamp(QualitySettings::CurrentLevel(), 0, std::max(0, QualitySettings::Count() - 1));
}

int DebugQualityManager::ChooseHardwareTierQualityIndex() {
    HardwareTier tier = ChooseHardwareTier();
    int index = ResolveQualityIndexForPlatform(tier);
    // Read again just for the log line; the tier above came from its own reading.
    DeviceMetrics device = ReadDevice();
    Log::Info("quality", "[DQM] Auto-tier chose -> {} ({}), tier={}, cores={}, ramMB={}, vramMB={}, gpu='{}'",
              index, LevelName(index), HardwareTierName(tier), device.processorCount,
              device.systemMemoryMegabytes, device.graphicsMemoryMegabytes,
              device.graphicsDeviceName.value_or("null"));
    return index;
}

void DebugQualityManager::Start() {
    int index = ChooseHardwareTierQualityIndex();
    // The resolved index is already in range, so the clamping in SetQualityLevel is not needed
    // here.
    SetQualityLevelInternal(index);
    OnQualityChanged().Invoke(index);
    Log::Info("quality", "[DQM] Auto-tier applied -> quality={} ({})", index, CurrentQualityName());
}

}  // namespace orvo
