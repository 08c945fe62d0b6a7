// Performs one request: the seam between the client and the transport.
#pragma once
#include "engine/core/task.h"
#include "foundation/http/web_request.h"

namespace orvo {

class HttpTransport;

class IWebRequestProvider {
public:
    virtual ~IWebRequestProvider() = default;
    virtual Task<WebRequestResponse> SendMessageAsync(WebRequestMessage message) = 0;
};

/// Drives the engine's web request on the main thread: starts it, then once per frame aborts it if the
/// message's token is cancelled and moves it on, until it is done. Every completed request gives a response.
class EngineWebRequestProvider final : public IWebRequestProvider {
public:
    /// Over `transport` (not owned), or the main transport when null.
    explicit EngineWebRequestProvider(HttpTransport* transport = nullptr);

    Task<WebRequestResponse> SendMessageAsync(WebRequestMessage message) override;

private:
    HttpTransport* _transport;
};

}  // namespace orvo
