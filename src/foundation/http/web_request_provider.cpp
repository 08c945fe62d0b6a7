/*
 * Turns a callback-based transfer into a coroutine: the request is started once, then the
 * transport is polled once per frame until the callback has filled a local response. Leaving the
 * coroutine by any route discards the transfer.
 */
#include "foundation/http/web_request_provider.h"

#include "engine/core/scheduler.h"
#include "foundation/http/http_transport.h"

namespace orvo {
namespace {

/// Stops the transfer when the waiting coroutine goes away before it completes.
class TransferGuard {
public:
    TransferGuard(HttpTransport& transport, std::uint64_t id) : _transport(transport), _id(id) {}
    TransferGuard(const TransferGuard&) = delete;
    TransferGuard& operator=(const TransferGuard&) = delete;
    ~TransferGuard() { _transport.Discard(_id); }

private:
    HttpTransport& _transport;
    std::uint64_t _id;
};

}  // namespace

EngineWebRequestProvider::EngineWebRequestProvider(HttpTransport* transport)
    : _transport(transport != nullptr ? transport : &HttpTransport::Main()) {}

Task<WebRequestResponse> EngineWebRequestProvider::SendMessageAsync(WebRequestMessage message) {
    HttpTransport& transport = *_transport;
    std::optional<WebRequestResponse> response;
    // The callback writes into this coroutine's own frame. The guard is declared after `response`
    // and so destroyed before it: the transfer is discarded while its target still exists.
    TransferGuard guard(transport, transport.Start(message, [&response](WebRequestResponse done) {
        response.emplace(std::move(done));
    }));
    // A response delivered during Start skips the loop, and no frame is waited for.
    while (!response) {
        co_await Scheduler::NextFrame();
        transport.Poll();
    }
    co_return std::move(*response);
}

}  // namespace orvo
