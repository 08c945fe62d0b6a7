/*
 * Gives the session's time as the device clock's reading plus a stored tick offset, applied anew
 * at each read.
 */
#include "metagame/client/session/time_context_client_offline.h"

#include <chrono>

namespace orvo {

TimeContextClientOffline::TimeContextClientOffline(std::function<DateTime()> deviceClock)
    : _deviceClock(std::move(deviceClock)) {
    if (!_deviceClock) {
        _deviceClock = [] {
            using namespace std::chrono;
            const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
            DateTime now = DateTime::FromUnixSeconds(since / 1'000'000, DateTimeKind::Utc);
            // The fraction of a second is added as ticks of 100 ns: 250,000 microseconds become
            // 2,500,000 ticks.
            now.ticks += (since % 1'000'000) * 10;
            return now;
        };
    }
}

DateTime TimeContextClientOffline::UtcNow() const {
    DateTime now = _deviceClock();
    now.ticks += _offsetTicks;
    now.kind = DateTimeKind::Utc;
    return now;
}

}  // namespace orvo
