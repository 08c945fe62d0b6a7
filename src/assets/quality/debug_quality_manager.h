// Sorts the device into a hardware tier when its object starts and applies the quality level named after
// the tier; lets the debug menu pick any level; tells listeners about every level change.
#pragma once
#include <functional>
#include <string>

#include "assets/quality/hardware_tier.h"
#include "engine/core/event.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class IDebugQualityManager {
public:
    virtual ~IDebugQualityManager() = default;
    virtual int CurrentQualityIndex() const = 0;
    virtual std::string CurrentQualityName() const = 0;
    virtual void SetQualityLevel(int index) = 0;
};

class DebugQualityManager : public MonoSingleton<DebugQualityManager>, public IDebugQualityManager {
public:
    /// Raised with the new level after the automatic choice and after every SetQualityLevel. Main thread.
    static Event<int>& OnQualityChanged();
    /// Where the device's numbers come from (tests); the system's by default.
    static void SetDeviceMetricsSource(std::function<DeviceMetrics()> source);

    int CurrentQualityIndex() const override;
    /// "Unknown" when the level is out of range.
    std::string CurrentQualityName() const override;
    /// Clamped to the levels, applied, and announced with the clamped value.
    void SetQualityLevel(int index) override;

    static HardwareTier ChooseHardwareTier();
    /// The level of the tier's name; the current level (clamped) with a warning when there is none.
    static int ResolveQualityIndexForPlatform(HardwareTier tier);
    /// -1 when no level has that exact name.
    static int FindQualityIndexByName(const std::string& name);
    static int ChooseHardwareTierQualityIndex();

protected:
    void Start() override;

private:
    static void SetQualityLevelInternal(int index);
    static std::string LevelName(int index);

    ORVO_TYPE(DebugQualityManager, MonoSingleton<DebugQualityManager>);
};

}  // namespace orvo
