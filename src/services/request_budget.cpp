/*
 * Keeps one bucket per address under a mutex and refills it on demand, from the time since its
 * last request, so no timer is needed.
 */
#include "services/request_budget.h"

#include <algorithm>

namespace orvo {

bool RequestBudget::Take(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(_mutex);
    if (_buckets.size() >= kMaxAddresses && _buckets.count(address) == 0) {
        std::erase_if(_buckets, [&](const auto& entry) {
            const double seconds = std::chrono::duration<double>(now - entry.second.refilled).count();
            return entry.second.tokens + seconds * _perSecond >= _burst;
        });
    }
    auto [it, added] = _buckets.try_emplace(address, Bucket{_burst, now});
    Bucket& bucket = it->second;
    const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
    // At 1000 a second and a burst of 2000, an empty bucket holds 500 after half a second;
    // std::min stops it at 2000 after a long pause.
    bucket.tokens = std::min(_burst, bucket.tokens + seconds * _perSecond);
    bucket.refilled = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

std::size_t RequestBudget::RememberedAddresses() const {
    std::lock_guard lock(_mutex);
    return _buckets.size();
}

}  // namespace orvo
