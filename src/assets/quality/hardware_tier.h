// The device's hardware tier, chosen once from processors, memory and graphics device.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/type_info.h"

namespace orvo {

enum class HardwareTier : std::int32_t { Performant = 0, Balanced = 1, HighFidelity = 2 };
ORVO_ENUM(HardwareTier, Performant, Balanced, HighFidelity)

/// What the tier is chosen from.
struct DeviceMetrics {
    std::int32_t processorCount = 1;
    std::int32_t systemMemoryMegabytes = 0;
    std::int32_t graphicsMemoryMegabytes = 0;
    std::optional<std::string> graphicsDeviceName;  // nothing when the platform does not say

    /// From the system information. Graphics memory: ORVO_GRAPHICS_MEMORY_MB when set, else half the
    /// system memory, which is what a desktop's shared or dedicated memory roughly offers.
    static DeviceMetrics FromSystem();
};

/// Performant for few cores, little memory or a weak known graphics device; HighFidelity for 6 or more
/// cores with at least 1000 MB graphics and 6000 MB system memory; Balanced otherwise.
HardwareTier ChooseHardwareTier(const DeviceMetrics& device);
const char* HardwareTierName(HardwareTier tier);
/// The quality-level name of the tier ("Android-Balanced").
const char* QualityNameOfTier(HardwareTier tier);

}  // namespace orvo
