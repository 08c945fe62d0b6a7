#include "engine/net/tick_timer.h"

#include <cmath>

#include "engine/net/network_runner.h"

namespace orvo {

ORVO_REGISTER(TickTimer) {
    type.Field("_target", &TickTimer::_target);
}

TickTimer TickTimer::CreateFromSeconds(const NetworkRunner& runner, float seconds) {
    // A small allowance keeps 90 s from becoming 5401 ticks through rounding of the product.
    double ticks = std::ceil(static_cast<double>(seconds) * runner.TickRate() - 1e-4);
    return CreateFromTicks(runner, static_cast<std::int32_t>(std::max(0.0, ticks)));
}

TickTimer TickTimer::CreateFromTicks(const NetworkRunner& runner, std::int32_t ticks) {
    TickTimer timer;
    timer._target = runner.Tick() + std::max(0, ticks);
    if (timer._target == 0) {
        timer._target = 1;  // 0 means "not set"; tick 1 is the first tick there is
    }
    return timer;
}

bool TickTimer::Expired(const NetworkRunner& runner) const {
    return IsRunning() && runner.Tick() >= _target;
}

std::optional<std::int32_t> TickTimer::RemainingTicks(const NetworkRunner& runner) const {
    if (!IsRunning())
        return std::nullopt;
    return std::max(0, _target - runner.Tick());
}

std::optional<float> TickTimer::RemainingTime(const NetworkRunner& runner) const {
    auto ticks = RemainingTicks(runner);
    if (!ticks)
        return std::nullopt;
    return static_cast<float>(*ticks) * runner.DeltaTime();
}

}  // namespace orvo
