// The device's own plain vibration (a phone's buzz). A desktop has none: requests are counted and dropped.
#pragma once
#include <functional>

namespace orvo::DeviceVibration {

/// One short vibration of the device itself.
void Vibrate();
/// Whether the device can vibrate; false on a desktop.
bool HasVibrator();
/// Replaces what Vibrate does (a phone port, or tests); null restores the default.
void SetHandler(std::function<void()> handler);

}  // namespace orvo::DeviceVibration
