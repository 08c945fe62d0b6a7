// All HTTP traffic of the game: builds a message, merges the default headers and timeout into it, and hands
// it to a provider. A completed request always gives a response; the caller decides what its status means.
//
//   auto client = WebRequestClient::CreateWebRequestClient();
//   client->DefaultRequestHeaders().Set("X-Game-Version", version);
//   WebRequestResponse response = co_await client->PostAsync(url, payload, "application/octet-stream");
//   response.EnsureSuccessStatusCode();
#pragma once
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/task.h"
#include "foundation/http/web_request_provider.h"

namespace orvo {

/// The client must outlive the tasks it returns.
class WebRequestClient {
public:
    using Seconds = std::chrono::duration<double>;

    explicit WebRequestClient(std::shared_ptr<IWebRequestProvider> provider);

    /// A client over a new EngineWebRequestProvider on the main transport.
    static std::shared_ptr<WebRequestClient> CreateWebRequestClient();

    /// Sent with every request unless the request has a header of exactly the same name. Names compare
    /// exactly.
    HeaderDictionary& DefaultRequestHeaders() { return _defaultRequestHeaders; }
    void SetDefaultRequestHeaders(HeaderDictionary headers) { _defaultRequestHeaders = std::move(headers); }
    /// Zero: no timeout.
    Seconds Timeout() const { return _timeout; }
    void SetTimeout(Seconds timeout) { _timeout = timeout; }
    /// The largest response body of a request that sets no limit of its own.
    std::uint64_t MaxResponseBytes() const { return _maxResponseBytes; }
    void SetMaxResponseBytes(std::uint64_t bytes) { _maxResponseBytes = bytes; }

    Task<WebRequestResponse> GetAsync(std::string url, std::optional<HeaderDictionary> headers = std::nullopt,
                                      CancellationToken cancellation = {});
    /// The bytes as "text/plain".
    Task<WebRequestResponse> PostAsync(std::string url, std::vector<std::uint8_t> bytes,
                                       std::optional<HeaderDictionary> headers = std::nullopt,
                                       CancellationToken cancellation = {});
    Task<WebRequestResponse> PostAsync(std::string url, std::vector<std::uint8_t> bytes,
                                       std::string contentType,
                                       std::optional<HeaderDictionary> headers = std::nullopt,
                                       CancellationToken cancellation = {});
    /// The text in UTF-8.
    Task<WebRequestResponse> PostAsync(std::string url, std::string text, std::string contentType,
                                       std::optional<HeaderDictionary> headers = std::nullopt,
                                       CancellationToken cancellation = {});
    /// The text in UTF-8, with an empty content type.
    Task<WebRequestResponse> PutAsync(std::string url, std::string text,
                                      std::optional<HeaderDictionary> headers = std::nullopt,
                                      CancellationToken cancellation = {});
    Task<WebRequestResponse> DeleteAsync(std::string url,
                                         std::optional<HeaderDictionary> headers = std::nullopt,
                                         CancellationToken cancellation = {});

    /// Merges headers, timeout and body limit into `message` and passes it to the provider.
    Task<WebRequestResponse> SendAsync(WebRequestMessage message);

    /// What SendAsync does to a message before the provider sees it.
    void MergeInto(WebRequestMessage& message) const;

private:
    std::shared_ptr<IWebRequestProvider> _provider;
    HeaderDictionary _defaultRequestHeaders{HeaderDictionary::Names::Exact};
    Seconds _timeout{0};
    std::uint64_t _maxResponseBytes = kDefaultMaxResponseBytes;
};

}  // namespace orvo
