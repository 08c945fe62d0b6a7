/*
 * Sends a session's requests and repeats those that met a lost connection or a passing server
 * failure. Every answer, failed ones included, may replace the session token and the required
 * configuration hash, and the next attempt or request already uses the new token. A final answer
 * goes back to the caller whatever its status; EnsureServerSuccess is the separate step that turns
 * a bad status into an exception.
 */
#include "metagame/client/online/session_protocol.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "metagame/client/online/online_errors.h"

namespace orvo {
namespace {

bool IsRetryable(const WebRequestResponse& response) {
    if (response.Result() == ResultType::ConnectionError || response.ResponseCode() == 0) {
        return true;
    }
    const int status = response.ResponseCode();
    return status == 429 || status == 502 || status == 503 || status == 504;
}

}  // namespace

// The hash is copied into the current one before it is moved into the required one; that order
// follows the declaration of the members, so keep the two in this sequence there.
MetagameServerSessionProtocol::MetagameServerSessionProtocol(std::shared_ptr<WebRequestClient> client,
                                                             std::string baseUrl, std::string sessionToken,
                                                             std::string buildTag, std::string configHash,
                                                             SessionProtocolOptions options)
    : _client(std::move(client)),
      _baseUrl(std::move(baseUrl)),
      _token(std::move(sessionToken)),
      _buildTag(std::move(buildTag)),
      _currentConfigHash(configHash),
      _requiredConfigHash(std::move(configHash)),
      _options(options) {
    // Paths start with a slash, so trailing ones here would double it.
    while (!_baseUrl.empty() && _baseUrl.back() == '/') {
        _baseUrl.pop_back();
    }
}

// Members are read and written after each wait, so this object must outlive the task.
Task<WebRequestResponse> MetagameServerSessionProtocol::SendAsync(WebRequestMethod method, std::string path,
                                                                  std::optional<std::vector<std::uint8_t>> body,
                                                                  std::string contentType,
                                                                  CancellationToken token) {
    double delay = _options.retryDelaySeconds;
    // With 3 retries there are up to 4 requests, and with a first delay of 0.25 s the waits
    // between them are 0.25, 0.5 and 1 s.
    for (int attempt = 0;; ++attempt) {
        // Built anew for each attempt: the last message was moved away, and the token may have
        // been renewed since, by this request or by another one running beside it.
        WebRequestMessage message(method, _baseUrl + path, token);
        message.Headers = HeaderDictionary(HeaderDictionary::Names::IgnoreCase);
        message.Headers->Set("Authorization", "Bearer " + _token);
        message.Headers->Set("X-Orvo-Build-Tag", _buildTag);
        message.Timeout = _options.timeout;
        if (body) {
            // Copied, not moved, because a later attempt needs the body again.
            message.ContentRaw = *body;
            message.ContentType = contentType;
        }
        WebRequestResponse response = co_await _client->SendAsync(std::move(message));
        token.ThrowIfCancelled();
        if (auto hash = response.Headers().Find("X-Orvo-Config-Hash"); hash && IsConfigHashForm(*hash)) {
            // Only the required hash moves; the current one stays as given at the start, so
            // comparing the two shows a server update.
            _requiredConfigHash = *hash;
        }
        // A renewed session token: sent from now on. Anything but 64 hex digits is ignored.
        if (auto renewed = response.Headers().Find("X-Orvo-Session-Token"); renewed && IsConfigHashForm(*renewed)) {
            _token = *renewed;
        }
        if (!IsRetryable(response) || attempt >= _options.retries) {
            if (response.ResponseCode() == 0) {
                throw MetagameServerError(
                    0, Redact("No answer from the meta-game server for " + path + ": " +
                                  response.ReasonPhrase().value_or("connection failed"),
                              {_token}));
            }
            co_return response;
        }
        double wait = delay;
        if (auto after = response.Headers().Find("Retry-After")) {
            try {
                // A header of "120" is cut to the 30 s default limit, and a negative number
                // becomes no wait at all.
                wait = std::clamp(std::stod(*after), 0.0, _options.maxRetryDelaySeconds);
            } catch (const std::exception&) {
                // Not a number of seconds: our own delay stands.
            }
        }
        Log::Warning("metagame", "Request {} got no usable answer ({}); trying again in {} s.", path,
                     response.ResponseCode(), wait);
        co_await Scheduler::RealSeconds(wait, token);
        // Doubles also after a wait the server named, so the next delay of our own is longer
        // either way.
        delay *= 2;
    }
}

void EnsureServerSuccess(const WebRequestResponse& response, const std::string& what,
                         const std::vector<std::string_view>& secrets) {
    // Comes before the general failure, so that callers can tell a needed upgrade by its exception
    // type.
    if (response.ResponseCode() == 426) {
        throw SaveUpgradeRequiredException();
    }
    if (response.IsSuccessStatusCode()) {
        return;
    }
    std::string text = response.Text().substr(0, 300);
    // Line breaks and other control characters become spaces, which keeps the message on one line.
    // The unsigned parameter keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative
    // and being blanked.
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20; }, ' ');
    throw MetagameServerError(response.ResponseCode(),
                              Redact(what + " failed with status " + std::to_string(response.ResponseCode()) +
                                         (text.empty() ? "" : ": " + text),
                                     secrets));
}

bool IsConfigHashForm(std::string_view hash) {
    // Upper-case and lower-case digits both pass. The unsigned parameter matters here too:
    // isxdigit is undefined for negative values other than EOF.
    return hash.size() == 64 &&
           std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace orvo
