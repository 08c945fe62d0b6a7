/*
 * Turns processor count, memory sizes and graphics name into one of three tiers, and a tier into
 * its names. ChooseHardwareTier depends on nothing but the metrics passed in, so hand-made ones
 * work as well as those of FromSystem.
 */
#include "assets/quality/hardware_tier.h"

#include <array>
#include <charconv>

#include "engine/platform/system_info.h"

namespace orvo {

DeviceMetrics DeviceMetrics::FromSystem() {
    SystemInfo info = System::Info();
    DeviceMetrics device;
    device.processorCount = info.processorCount;
    device.systemMemoryMegabytes = info.memoryMegabytes;
    device.graphicsMemoryMegabytes = info.memoryMegabytes / 2;
    if (auto text = Environment::Get("ORVO_GRAPHICS_MEMORY_MB")) {
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The text counts only when all of it is a number that fits: "2048" is taken, while
        // "2048MB" leaves the half-of-memory estimate in place.
        if (error == std::errc() && end == text->data() + text->size())
            device.graphicsMemoryMegabytes = value;
    }
    if (!info.gpuName.empty())
        device.graphicsDeviceName = info.gpuName;
    return device;
}

namespace {

std::string LowerInvariant(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Searched for as substrings of the lowered name, so an entry must itself be lower case to match.
constexpr std::array<const char*, 4> kWeakDevices = {"mali-g72", "powervr", "adreno 506", "adreno 540"};

}  // namespace

HardwareTier ChooseHardwareTier(const DeviceMetrics& device) {
    const std::string name = LowerInvariant(device.graphicsDeviceName.value_or(""));
    bool weakDevice = false;
    for (const char* weak : kWeakDevices)
        weakDevice = weakDevice || name.find(weak) != std::string::npos;
    // Tested first, so a weak graphics device outweighs cores and memory. With the estimate of
    // FromSystem the graphics limit is met by itself, since 3001 MB of memory already gives 1500.
    if (device.processorCount < 5 || device.systemMemoryMegabytes < 3001 ||
        device.graphicsMemoryMegabytes < 513 || weakDevice)
        return HardwareTier::Performant;
    // Counts below 5 have returned already, so this means 6 or more: 8 cores with 6000 and 3000 MB
    // give HighFidelity, 5 cores with the same memory Balanced.
    if (device.processorCount != 5 && device.graphicsMemoryMegabytes >= 1000 &&
        device.systemMemoryMegabytes >= 6000)
        return HardwareTier::HighFidelity;
    return HardwareTier::Balanced;
}

const char* HardwareTierName(HardwareTier tier) {
    switch (tier) {
        case HardwareTier::Performant:
            return "Performant";
        case HardwareTier::Balanced:
            return "Balanced";
        case HardwareTier::HighFidelity:
            return "HighFidelity";
    }
    return "Unknown";
}

const char* QualityNameOfTier(HardwareTier tier) {
    switch (tier) {
        case HardwareTier::Performant:
            return "Android-Performant";
        case HardwareTier::Balanced:
            return "Android-Balanced";
        case HardwareTier::HighFidelity:
            return "Android-HighFidelity";
    }
    return "";
}

}  // namespace orvo
