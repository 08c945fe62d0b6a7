// One HTTP request and its response, as the client and its providers pass them.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/type_info.h"
#include "foundation/http/header_dictionary.h"

namespace orvo {

enum class WebRequestMethod : std::int32_t { Get = 0, Post = 1, Put = 2, Delete = 3 };
ORVO_ENUM(WebRequestMethod, Get, Post, Put, Delete)

/// The transport's outcome of a request.
enum class ResultType : std::int32_t {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4,
};
ORVO_ENUM(ResultType, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError)

/// The response body limit of a request that sets none and of a client that is given none.
inline constexpr std::uint64_t kDefaultMaxResponseBytes = std::uint64_t{64} << 20;

/// Used for one request: sending it overwrites its headers and may set its timeout.
struct WebRequestMessage {
    WebRequestMessage(WebRequestMethod method, std::string url,
                      orvo::CancellationToken cancellationToken = {});

    /// Empty, names compared without regard to letter case; absent means "the client's defaults".
    std::optional<HeaderDictionary> Headers;
    WebRequestMethod Method;
    std::string Url;
    std::string ContentType;
    std::optional<std::string> Content;
    std::optional<std::vector<std::uint8_t>> ContentRaw;
    /// The limit on the whole transfer, in whole seconds (truncated). Unset: the client's timeout applies. Zero
    /// means none.
    std::optional<std::chrono::duration<double>> Timeout;
    /// The largest response body accepted; a longer one ends the transfer with DataProcessingError while it
    /// arrives. Unset: the client's limit applies (WebRequestClient::SetMaxResponseBytes), and for a message
    /// started on the transport directly, kDefaultMaxResponseBytes.
    std::optional<std::uint64_t> MaxResponseBytes;
    /// No byte received for this long ends the transfer with ConnectionError, however long the whole transfer
    /// may take. Unset or zero: only Timeout applies.
    std::optional<std::chrono::duration<double>> StallTimeout;
    orvo::CancellationToken CancellationToken;
};

/// A completed request that did not succeed at the HTTP level, raised by EnsureSuccessStatusCode.
class WebRequestFailedError : public std::runtime_error {
public:
    WebRequestFailedError(std::int32_t responseCode, const std::string& reasonPhrase);
    std::int32_t ResponseCode() const { return _responseCode; }

private:
    std::int32_t _responseCode;
};

class WebRequestResponse {
public:
    WebRequestResponse(ResultType result, std::int32_t responseCode, std::optional<std::string> reasonPhrase,
                       HeaderDictionary headers, std::optional<std::vector<std::uint8_t>> data);

    ResultType Result() const { return _result; }
    std::int32_t ResponseCode() const { return _responseCode; }
    /// The transport's error description; absent when it reports none.
    const std::optional<std::string>& ReasonPhrase() const { return _reasonPhrase; }
    /// Names compared without regard to letter case.
    const HeaderDictionary& Headers() const { return _headers; }
    /// Absent for a DELETE, whose body is not downloaded.
    const std::optional<std::vector<std::uint8_t>>& Data() const { return _data; }
    /// The body decoded by DecodeText, on the first call and only then: a binary body nobody reads as text
    /// costs nothing. Not safe to call from two threads at once.
    const std::string& Text() const;

    bool IsSuccessStatusCode() const { return _responseCode >= 200 && _responseCode <= 299; }
    /// Throws WebRequestFailedError unless IsSuccessStatusCode.
    void EnsureSuccessStatusCode() const;

    /// The body as text: a UTF-8 or UTF-16 little-endian byte-order mark is honoured and dropped, otherwise
    /// UTF-8; ill-formed sequences become U+FFFD.
    static std::string DecodeText(const std::optional<std::vector<std::uint8_t>>& data);

private:
    ResultType _result;
    std::int32_t _responseCode;
    std::optional<std::string> _reasonPhrase;
    HeaderDictionary _headers;
    std::optional<std::vector<std::uint8_t>> _data;
    mutable std::optional<std::string> _text;
};

}  // namespace orvo
