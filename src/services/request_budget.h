// Each address's budget of requests: a bucket of `burst` tokens refilled at `perSecond`, one token a request.
// The buckets of a bounded number of addresses are remembered; past that, those whose bucket is full again
// (which would behave as new ones) are forgotten. Safe from any thread.
#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvo {

class RequestBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxAddresses = 8192;

    RequestBudget(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}

    /// Whether the address may make one more request now (and if so, spends it).
    bool Take(const std::string& address, Clock::time_point now = Clock::now());

    std::size_t RememberedAddresses() const;

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point refilled;
    };
    double _perSecond;
    double _burst;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace orvo
