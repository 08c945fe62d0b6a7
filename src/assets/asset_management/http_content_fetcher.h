// Remote content over the engine's HTTP transport, polled at every frame start while a fetch is in flight.
#pragma once
#include "engine/assets/content_fetcher.h"
#include "engine/core/disposable.h"
#include "engine/core/scheduler.h"
#include "foundation/http/http_transport.h"

namespace orvo {

class HttpContentFetcher final : public ContentFetcher {
public:
    /// The fetcher remote catalogs use unless told otherwise.
    static HttpContentFetcher& Main();

    /// The body, its stalls and its total time are bounded by `limits` while it arrives.
    void Fetch(const std::string& url, const FetchLimits& limits,
               std::function<void(FetchResult)> done) override;
    std::size_t InFlight() const { return _transport.InFlight(); }
    /// Sleeps until a transfer has something to do or `milliseconds` pass.
    void WaitForActivity(int milliseconds) { _transport.WaitForActivity(milliseconds); }

private:
    HttpTransport _transport;
    Disposable _polling;
    Scheduler* _pollingScheduler = nullptr;  // the scheduler _polling runs on
};

}  // namespace orvo
