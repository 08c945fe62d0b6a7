/*
 * Vibration requests go to one replaceable callback shared by the whole program; while none is
 * set, Vibrate does nothing and HasVibrator reports false.
 */
#include "engine/platform/device_vibration.h"

namespace orvo::DeviceVibration {
namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void Vibrate() {
    if (Handler()) {
        Handler()();
    }
}

bool HasVibrator() {
    return static_cast<bool>(Handler());
}

void SetHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

}  // namespace orvo::DeviceVibration
