/*
 * Fills in the request and response values and turns a response body into text. Text() decodes
 * through DecodeText and keeps the result in the response, while EnsureSuccessStatusCode turns a
 * status outside 200 to 299 into an exception.
 */
#include "foundation/http/web_request.h"

#include "foundation/utils/text_encoding.h"

namespace orvo {

// Headers starts present but empty, so a message sent without touching it takes the merging branch
// of WebRequestClient::MergeInto, not the plain copy.
WebRequestMessage::WebRequestMessage(WebRequestMethod method, std::string url, orvo::CancellationToken token)
    : Headers(HeaderDictionary(HeaderDictionary::Names::IgnoreCase)),
      Method(method),
      Url(std::move(url)),
      CancellationToken(std::move(token)) {}

WebRequestFailedError::WebRequestFailedError(std::int32_t responseCode, const std::string& reasonPhrase)
    : std::runtime_error(
          fmt::format("Web Request failed response code: {}, reason phrase: {}", responseCode, reasonPhrase)),
      _responseCode(responseCode) {}

WebRequestResponse::WebRequestResponse(ResultType result, std::int32_t responseCode,
                                       std::optional<std::string> reasonPhrase, HeaderDictionary headers,
                                       std::optional<std::vector<std::uint8_t>> data)
    : _result(result),
      _responseCode(responseCode),
      _reasonPhrase(std::move(reasonPhrase)),
      _headers(std::move(headers)),
      _data(std::move(data)) {}

const std::string& WebRequestResponse::Text() const {
    // An empty body still sets _text to an empty string, so it too is decoded only once.
    if (!_text) {
        _text = DecodeText(_data);
    }
    return *_text;
}

void WebRequestResponse::EnsureSuccessStatusCode() const {
    // Only the status code counts here, not _result: 204 passes, 304 throws.
    if (!IsSuccessStatusCode()) {
        throw WebRequestFailedError(_responseCode, _reasonPhrase.value_or(""));
    }
}

std::string WebRequestResponse::DecodeText(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data || data->empty()) {
        return {};
    }
    std::span<const std::uint8_t> bytes(*data);
    // The size is checked before indexing, so a one-byte body falls through to plain UTF-8. EF BB
    // BF 41 loses three bytes and gives "A".
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return TextEncoding::DecodeUtf8(bytes.subspan(3));
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return TextEncoding::DecodeUtf16(bytes.subspan(2), false);
    }
    return TextEncoding::DecodeUtf8(bytes);
}

}  // namespace orvo
