/*
 * Signs a player in to the meta-game server and gathers what a session needs: user data,
 * configuration and a session protocol object. ResolveConfigurationAndId and LoginAsync both send
 * through Post, check the status and then decode the body, so failures of transport, status and
 * content each surface as exceptions. LoginAsync names the configuration by hash and asks
 * ConfigCache first; only on a miss or an unreadable copy does it download through the new session
 * and store the bytes for next time.
 */
#include "metagame/client/online/metagame_server_protocol.h"

#include <fstream>

#include "engine/core/log.h"
#include "metagame/client/online/online_errors.h"

namespace orvo {
namespace {

// 32 shifted left by 20 is 33,554,432 bytes (32 MiB); a file of exactly that size is still loaded.
constexpr std::uintmax_t kMaxConfigBytes = 32u << 20;

// Gives a missing body and an undecodable one the same exception type, with the response's own
// code, so the code may be 200 even though the call failed.
template <typename T>
T Decode(const ISerializationFacade& serializer, const WebRequestResponse& response, const std::string& what) {
    if (!response.Data()) {
        throw MetagameServerError(response.ResponseCode(), what + " answered no body.");
    }
    try {
        return serializer.Deserialize<T>(std::span<const std::uint8_t>(*response.Data()));
    } catch (const std::exception& error) {
        throw MetagameServerError(response.ResponseCode(),
                                  what + " answered a record that could not be read: " + error.what());
    }
}

}  // namespace

// Every failure the function detects is a plain miss, never an error, so the caller can fall back
// to downloading. The form check comes first because the hash becomes part of a file name.
std::optional<std::vector<std::uint8_t>> ConfigCache::Load(const std::string& hash) const {
    if (!IsConfigHashForm(hash)) {
        return std::nullopt;
    }
    const std::filesystem::path file = _folder / (hash + ".config");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file ends here through the error code. The size is tested before the buffer is
    // allocated, so an oversized file costs no memory.
    if (error || size > kMaxConfigBytes) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    // Also fails when the file could not be opened or is shorter than the size read above, so a
    // partial buffer is never returned.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

// Writes under a temporary name and renames at the end, so a write that breaks off leaves no
// half-written file under the name Load reads. Unlike Load, it throws on a malformed hash and on
// input or output errors.
void ConfigCache::Store(const std::string& hash, const std::vector<std::uint8_t>& bytes) const {
    if (!IsConfigHashForm(hash)) {
        throw std::invalid_argument("A configuration hash is 64 hex digits.");
    }
    std::filesystem::create_directories(_folder);
    const std::filesystem::path file = _folder / (hash + ".config");
    const std::filesystem::path temporary = _folder / (hash + ".config.tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stream errors stick, so this one test also catches a failed open or write, not just a
        // failed flush.
        if (!out.flush()) {
            throw std::runtime_error("Could not write the configuration cache file " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file);
}

MetagameServerProtocol::MetagameServerProtocol(std::string baseAddress, std::string buildTag,
                                               std::shared_ptr<WebRequestClient> client,
                                               std::shared_ptr<const ISerializationFacade> serializer,
                                               ConfigCache cache,
                                               std::function<void(const std::string&)> statusCallback,
                                               SessionProtocolOptions options)
    : _baseAddress(std::move(baseAddress)),
      _buildTag(std::move(buildTag)),
      _client(std::move(client)),
      _serializer(std::move(serializer)),
      _cache(std::move(cache)),
      _statusCallback(std::move(statusCallback)),
      _options(options) {
    // Request paths start with a slash, so the base must not end in one: a base ending in "/api//"
    // is cut to "/api", and "/login" then gives "/api/login".
    while (!_baseAddress.empty() && _baseAddress.back() == '/') {
        _baseAddress.pop_back();
    }
}

void MetagameServerProtocol::Status(const std::string& status) const {
    if (_statusCallback) {
        _statusCallback(status);
    }
}

// The path and tag are references, and the path is read again after the wait, so callers must
// await the task in the same expression or keep both alive until it completes.
Task<WebRequestResponse> MetagameServerProtocol::Post(const std::string& path, std::vector<std::uint8_t> body,
                                                      const std::string& buildTag) {
    WebRequestMessage message(WebRequestMethod::Post, _baseAddress + path);
    message.Headers = HeaderDictionary(HeaderDictionary::Names::IgnoreCase);
    if (!buildTag.empty()) {
        message.Headers->Set("X-Orvo-Build-Tag", buildTag);
    }
    message.Timeout = _options.timeout;
    message.ContentRaw = std::move(body);
    message.ContentType = "application/octet-stream";
    WebRequestResponse response = co_await _client->SendAsync(std::move(message));
    // Code 0 stands for no HTTP answer at all and throws here. Any other code, errors included, is
    // returned for the caller to check.
    if (response.ResponseCode() == 0) {
        throw MetagameServerError(0, "No answer from the meta-game server for " + path + ": " +
                                         response.ReasonPhrase().value_or("connection failed"));
    }
    co_return response;
}

Task<ResolveUserResponse> MetagameServerProtocol::ResolveConfigurationAndId(std::string loginId) {
    Status("Boot/FindingUser");
    ResolveUserRequest request;
    request.LoginId = loginId;
    WebRequestResponse response = co_await Post("/resolveUser", _serializer->Serialize(request), _buildTag);
    EnsureServerSuccess(response, "Finding the user", {loginId});
    co_return Decode<ResolveUserResponse>(*_serializer, response, "Finding the user");
}

Task<OnlineLogin> MetagameServerProtocol::LoginAsync(std::string loginId, PlayFabCreds creds,
                                                     ClientRuntimeData runtimeData) {
    Status("Boot/LoggingIn");
    // Overrides whatever the caller set; the parameter is a copy, so the caller's own data is
    // unchanged.
    runtimeData.IsDebugBuild = false;
    LoginRequest request;
    request.LoginId = loginId;
    request.Creds = creds;
    request.RuntimeData = runtimeData;
    // These are views into loginId and creds, which is why the request above was given copies:
    // moving the strings out would leave the views without their text.
    const std::vector<std::string_view> secrets = {loginId, creds.SessionTicket, creds.EntityToken,
                                                   creds.NetworkAuthToken};
    WebRequestResponse response =
        co_await Post("/login", _serializer->Serialize(request), runtimeData.BuildTag);
    EnsureServerSuccess(response, "Signing in", secrets);
    LoginResponse login = Decode<LoginResponse>(*_serializer, response, "Signing in");
    // Checked before use, because the hash becomes both a cache file name and part of the download
    // path.
    if (!IsConfigHashForm(login.ConfigHash)) {
        throw MetagameServerError(200, "Signing in answered a configuration hash that is not 64 hex digits.");
    }
    if (login.SessionToken.empty()) {
        throw MetagameServerError(200, "Signing in answered no session token.");
    }
    // Created before the configuration is at hand because the download below is sent through it.
    // Its build tag comes from runtimeData, as does the one sent with the login, not from
    // _buildTag.
    auto session = std::make_shared<MetagameServerSessionProtocol>(
        _client, _baseAddress, login.SessionToken, runtimeData.BuildTag, login.ConfigHash, _options);

    std::optional<std::vector<std::uint8_t>> configBytes = _cache.Load(login.ConfigHash);
    std::shared_ptr<const IConfigSource> configs;
    if (configBytes) {
        try {
            configs = std::make_shared<ConfigSource_FromEntities>(
                _serializer->Deserialize<std::vector<std::shared_ptr<IConfigEntity>>>(*configBytes));
        } catch (const std::exception& error) {
            // The exception leaves configs null, so the download below runs, and its Store
            // replaces the unreadable file.
            Log::Warning("metagame", "The cached configuration {} is unreadable ({}); downloading it again.",
                         login.ConfigHash, error.what());
        }
    }
    if (!configs) {
        Status("Boot/UpdateConfigs");
        WebRequestResponse download = co_await session->SendAsync(WebRequestMethod::Get,
                                                                  "/config/" + login.ConfigHash, std::nullopt, "");
        EnsureServerSuccess(download, "Downloading the configuration", {login.SessionToken});
        if (!download.Data()) {
            throw MetagameServerError(download.ResponseCode(), "The configuration download answered no body.");
        }
        auto entities = Decode<std::vector<std::shared_ptr<IConfigEntity>>>(*_serializer, download,
                                                                            "Downloading the configuration");
        configs = std::make_shared<ConfigSource_FromEntities>(std::move(entities));
        try {
            // Comes after decoding, so a body that could not be read is never cached. A failed
            // store is only logged, since the configuration is already in memory and the sign-in
            // can go on.
            _cache.Store(login.ConfigHash, *download.Data());
        } catch (const std::exception& error) {
            Log::Warning("metagame", "The configuration could not be cached: {}", error.what());
        }
    }
    OnlineLogin result;
    result.userId = login.UserId;
    result.serverBuildTag = login.ServerBuildTag;
    result.configHash = login.ConfigHash;
    result.userData = std::move(login.UserData);
    result.serverTime = login.ServerTime;
    result.configs = std::move(configs);
    result.session = std::move(session);
    co_return result;
}

}  // namespace orvo
