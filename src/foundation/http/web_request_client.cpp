/*
 * Turns each convenience call into a WebRequestMessage and funnels it through SendAsync, which
 * fills the gaps from the client's defaults and hands the message to the provider. The Get, Post,
 * Put and Delete methods are not coroutines themselves: they build the message and return
 * SendAsync's task. The defaults are read when MergeInto runs, and the message then carries its
 * own copy of them.
 */
#include "foundation/http/web_request_client.h"

namespace orvo {

WebRequestClient::WebRequestClient(std::shared_ptr<IWebRequestProvider> provider)
    : _provider(std::move(provider)) {
    // Tests the member, because the parameter has already been moved from and is null by now.
    if (_provider == nullptr) {
        throw std::invalid_argument("A web request client needs a provider.");
    }
}

std::shared_ptr<WebRequestClient> WebRequestClient::CreateWebRequestClient() {
    return std::make_shared<WebRequestClient>(std::make_shared<EngineWebRequestProvider>());
}

void WebRequestClient::MergeInto(WebRequestMessage& message) const {
    // Absent headers take a copy of the defaults; an empty but present dictionary goes through the
    // merge below and ends with the same entries.
    if (!message.Headers) {
        message.Headers = _defaultRequestHeaders;
    } else {
        // Exact names keep spellings apart: a default "X-Id" and a request's "x-id" both stay in
        // the result, while two "X-Id" entries become one.
        HeaderDictionary merged(HeaderDictionary::Names::Exact);
        for (const auto& [name, value] : _defaultRequestHeaders) {
            merged.Set(name, value);
        }
        // The request's headers go in after the defaults, so that its value wins where the names
        // are identical.
        for (const auto& [name, value] : *message.Headers) {
            merged.Set(name, value);
        }
        message.Headers = std::move(merged);
    }
    // Only an unset timeout is replaced. With a client timeout of 30 seconds, a message that sets
    // zero keeps zero and so runs without a limit. StallTimeout has no client default and is left
    // alone.
    if (!message.Timeout) {
        message.Timeout = _timeout;
    }
    if (!message.MaxResponseBytes) {
        message.MaxResponseBytes = _maxResponseBytes;
    }
}

Task<WebRequestResponse> WebRequestClient::SendAsync(WebRequestMessage message) {
    // The message is a by-value parameter, so it lives in the coroutine and merging never alters a
    // caller's copy. The merge must come before the move on the next line, which gives the message
    // away.
    MergeInto(message);
    co_return co_await _provider->SendMessageAsync(std::move(message));
}

Task<WebRequestResponse> WebRequestClient::GetAsync(std::string url, std::optional<HeaderDictionary> headers,
                                                    CancellationToken cancellation) {
    WebRequestMessage message(WebRequestMethod::Get, std::move(url), std::move(cancellation));
    // Replaces the empty dictionary made by the constructor; std::nullopt here makes MergeInto
    // copy the defaults.
    message.Headers = std::move(headers);
    return SendAsync(std::move(message));
}

Task<WebRequestResponse> WebRequestClient::PostAsync(std::string url, std::vector<std::uint8_t> bytes,
                                                     std::optional<HeaderDictionary> headers,
                                                     CancellationToken cancellation) {
    return PostAsync(std::move(url), std::move(bytes), "text/plain", std::move(headers),
                     std::move(cancellation));
}

Task<WebRequestResponse> WebRequestClient::PostAsync(std::string url, std::vector<std::uint8_t> bytes,
                                                     std::string contentType,
                                                     std::optional<HeaderDictionary> headers,
                                                     CancellationToken cancellation) {
    WebRequestMessage message(WebRequestMethod::Post, std::move(url), std::move(cancellation));
    message.Headers = std::move(headers);
    // Bytes travel in ContentRaw and text in Content; each overload sets just one of the two.
    message.ContentRaw = std::move(bytes);
    message.ContentType = std::move(contentType);
    return SendAsync(std::move(message));
}

Task<WebRequestResponse> WebRequestClient::PostAsync(std::string url, std::string text,
                                                     std::string contentType,
                                                     std::optional<HeaderDictionary> headers,
                                                     CancellationToken cancellation) {
    WebRequestMessage message(WebRequestMethod::Post, std::move(url), std::move(cancellation));
    message.Headers = std::move(headers);
    message.Content = std::move(text);
    message.ContentType = std::move(contentType);
    return SendAsync(std::move(message));
}

Task<WebRequestResponse> WebRequestClient::PutAsync(std::string url, std::string text,
                                                    std::optional<HeaderDictionary> headers,
                                                    CancellationToken cancellation) {
    WebRequestMessage message(WebRequestMethod::Put, std::move(url), std::move(cancellation));
    message.Headers = std::move(headers);
    // ContentType is not set, so it stays the empty string the message was built with.
    message.Content = std::move(text);
    return SendAsync(std::move(message));
}

Task<WebRequestResponse> WebRequestClient::DeleteAsync(std::string url,
                                                       std::optional<HeaderDictionary> headers,
                                                       CancellationToken cancellation) {
    WebRequestMessage message(WebRequestMethod::Delete, std::move(url), std::move(cancellation));
    message.Headers = std::move(headers);
    return SendAsync(std::move(message));
}

}  // namespace orvo
