// How remote content reaches the delivery layer: the HTTP client is a later module, which installs itself.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo {

struct FetchResult {
    bool ok = false;
    std::vector<std::uint8_t> body;
    /// Why it failed, naming the address ("HTTP 404 for http://...").
    std::string error;
    /// The body was refused while it arrived: longer than the limit it was fetched with, or undecodable.
    bool bodyRefused = false;
};

/// What one transfer may take. A body longer than maxBytes, a stall longer than stallSeconds or a transfer
/// longer than totalSeconds ends it with an error, while it arrives.
struct FetchLimits {
    std::uint64_t maxBytes = 0;
    double stallSeconds = 30;
    double totalSeconds = 60;
};

class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    /// Fetches `url` with GET within `limits`. `done` runs once, later, on the main thread.
    virtual void Fetch(const std::string& url, const FetchLimits& limits,
                       std::function<void(FetchResult)> done) = 0;
};

}  // namespace orvo
