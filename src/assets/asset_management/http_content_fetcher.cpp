/*
 * Runs content GET requests over one HttpTransport and turns each response into a FetchResult for
 * the caller's callback. Fetch starts the transfer and then makes sure a frame-start subscription
 * polls the transport. That subscription ends itself once nothing is in flight, and the next Fetch
 * makes a new one.
 */
#include "assets/asset_management/http_content_fetcher.h"

#include "engine/core/scheduler.h"

namespace orvo {

HttpContentFetcher& HttpContentFetcher::Main() {
    static HttpContentFetcher fetcher;
    return fetcher;
}

void HttpContentFetcher::Fetch(const std::string& url, const FetchLimits& limits,
                               std::function<void(FetchResult)> done) {
    WebRequestMessage message(WebRequestMethod::Get, url);
    message.MaxResponseBytes = limits.maxBytes;
    message.StallTimeout = std::chrono::duration<double>(limits.stallSeconds);
    message.Timeout = std::chrono::duration<double>(limits.totalSeconds);
    try {
        _transport.Start(message, [done](WebRequestResponse response) {
            FetchResult result;
            result.ok = response.Result() == ResultType::Success && response.IsSuccessStatusCode();
            if (response.Data()) {
                result.body = *response.Data();
            }
            result.bodyRefused = response.Result() == ResultType::DataProcessingError;
            if (!result.ok) {
                result.error =
                    response.ReasonPhrase().value_or("HTTP " + std::to_string(response.ResponseCode()));
            }
            done(std::move(result));
        });
    } catch (const std::exception& error) {
        // A start that throws is reported through a job posted to the scheduler, and the early
        // return leaves polling as it was.
        Scheduler::Main().Post(
            [done, message = std::string(error.what())] { done(FetchResult{false, {}, message}); });
        return;
    }
    // _pollingScheduler starts null, so the first fetch subscribes; a later change of main
    // scheduler also moves the polling there.
    if (_polling.IsDisposed() || _pollingScheduler != &Scheduler::Main()) {
        _pollingScheduler = &Scheduler::Main();
        _polling = Scheduler::Main().OnFrameStart([this] {
            _transport.Poll();
            if (_transport.InFlight() == 0) {
                _polling.Dispose();
            }
        });
    }
}

}  // namespace orvo
