// The authenticated requests of one signed-in session: the bearer token and build tag on every request, a
// 10-second limit, retries on a lost connection, a busy server (429 with its Retry-After) or a gateway error,
// the renewed token and the configuration hash the server hands back.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "foundation/http/web_request_client.h"

namespace orvo {

class IMetagameServerSessionProtocol {
public:
    virtual ~IMetagameServerSessionProtocol() = default;
    /// The hash of the configuration the session was started with.
    virtual const std::string& CurrentConfigHash() const = 0;
    /// The hash the server last said it runs with; differs from CurrentConfigHash after a server update.
    virtual const std::string& RequiredConfigHash() const = 0;
    /// One request to `path` (starting with "/"). Completes with the answer, whatever its status, once
    /// retries are spent; throws MetagameServerError (status 0) when no answer came at all.
    virtual Task<WebRequestResponse> SendAsync(WebRequestMethod method, std::string path,
                                               std::optional<std::vector<std::uint8_t>> body,
                                               std::string contentType, CancellationToken token = {}) = 0;
};

struct SessionProtocolOptions {
    std::chrono::duration<double> timeout{10.0};
    /// Further attempts after the first.
    int retries = 3;
    /// Between attempts when the server names no delay; doubled each time.
    double retryDelaySeconds = 0.25;
    /// The longest Retry-After honoured.
    double maxRetryDelaySeconds = 30.0;
};

class MetagameServerSessionProtocol final : public IMetagameServerSessionProtocol {
public:
    MetagameServerSessionProtocol(std::shared_ptr<WebRequestClient> client, std::string baseUrl,
                                  std::string sessionToken, std::string buildTag, std::string configHash,
                                  SessionProtocolOptions options = {});

    const std::string& CurrentConfigHash() const override { return _currentConfigHash; }
    const std::string& RequiredConfigHash() const override { return _requiredConfigHash; }
    Task<WebRequestResponse> SendAsync(WebRequestMethod method, std::string path,
                                       std::optional<std::vector<std::uint8_t>> body, std::string contentType,
                                       CancellationToken token = {}) override;

    const std::string& BaseUrl() const { return _baseUrl; }
    /// The session's secret as last renewed, for redacting it from texts.
    const std::string& Token() const { return _token; }

private:
    std::shared_ptr<WebRequestClient> _client;
    std::string _baseUrl;
    std::string _token;
    std::string _buildTag;
    std::string _currentConfigHash;
    std::string _requiredConfigHash;
    SessionProtocolOptions _options;
};

/// Turns a failed answer into an exception: 426 is SaveUpgradeRequiredException, any other non-2xx status a
/// MetagameServerError naming `what`, the status and the server's text with `secrets` redacted.
void EnsureServerSuccess(const WebRequestResponse& response, const std::string& what,
                         const std::vector<std::string_view>& secrets);

/// Whether a server-given value may name a file (or be a session token): exactly 64 hex digits.
bool IsConfigHashForm(std::string_view hash);

}  // namespace orvo
