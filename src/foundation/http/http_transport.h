// The engine's web request: libcurl's multi interface, driven by Poll() once per frame on the main thread.
// Nothing blocks; a transfer makes progress only while its transport is polled.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/http/web_request.h"

namespace orvo {

class HttpTransport {
public:
    using Completion = std::function<void(WebRequestResponse)>;

    HttpTransport();
    ~HttpTransport();  // aborts whatever is still in flight, without calling its completions
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    /// The transport that the frame loop polls.
    static HttpTransport& Main();

    /// Starts `message` as it stands (headers already merged). Throws std::invalid_argument, before anything
    /// is sent, for a method out of range, an address that is not http or https, or a header that could not
    /// be sent as it is. `done` runs inside a later Poll, exactly once, unless the transfer is discarded.
    std::uint64_t Start(const WebRequestMessage& message, Completion done);

    /// Stops a transfer without calling its completion (its waiter is gone). Unknown ids are ignored.
    void Discard(std::uint64_t transfer);

    /// Once per frame: aborts requests whose token is cancelled, moves every transfer on, completes the
    /// finished ones.
    void Poll();

    std::size_t InFlight() const;

    /// Sleeps until a transfer has something to do or `milliseconds` pass: stands in for a frame's wait.
    void WaitForActivity(int milliseconds);

private:
    struct Transfer;
    struct State;

    /// Follows a redirect answer of `transfer` when `status` is one and names an address: true then, with
    /// `refusal` empty when the transfer goes on, else why it ends.
    bool Redirect(Transfer& transfer, long status, std::string& refusal);
    std::string Follow(Transfer& transfer, long status, const std::string& next);

    std::unique_ptr<State> _state;
};

}  // namespace orvo
