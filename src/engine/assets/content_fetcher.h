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
};

class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    /// Fetches `url` with GET. `done` runs once, later, on the main thread.
    virtual void Fetch(const std::string& url, std::function<void(FetchResult)> done) = 0;
};

}  // namespace orvo
