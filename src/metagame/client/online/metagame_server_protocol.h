// Signing in to the meta-game server: the account behind a login id, then the session with its player data
// and the configuration the server runs with (read from the cache by hash, or downloaded and cached).
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/configs/config_source.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/client/online/session_protocol.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

/// The server's configurations by hash, one file each under the cache folder ("Config").
class ConfigCache {
public:
    explicit ConfigCache(std::filesystem::path folder) : _folder(std::move(folder)) {}
    /// The cached bytes, or none. A hash that is not 64 hex digits never names a file.
    std::optional<std::vector<std::uint8_t>> Load(const std::string& hash) const;
    /// Writes through a temporary file, so a reader never sees half of one.
    void Store(const std::string& hash, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path _folder;
};

struct OnlineLogin {
    std::string userId;
    std::string serverBuildTag;
    std::string configHash;
    UserData userData;
    /// The server's clock at sign-in.
    DateTime serverTime;
    std::shared_ptr<const IConfigSource> configs;
    std::shared_ptr<MetagameServerSessionProtocol> session;
};

class MetagameServerProtocol {
public:
    /// `buildTag` goes with every request: the server answers 426 to a build that must update.
    MetagameServerProtocol(std::string baseAddress, std::string buildTag, std::shared_ptr<WebRequestClient> client,
                           std::shared_ptr<const ISerializationFacade> serializer, ConfigCache cache,
                           std::function<void(const std::string&)> statusCallback,
                           SessionProtocolOptions options = {});

    /// Pushes "Boot/FindingUser"; the account of `loginId`, created when missing.
    Task<ResolveUserResponse> ResolveConfigurationAndId(std::string loginId);
    /// Pushes "Boot/LoggingIn", then "Boot/UpdateConfigs" when the configuration must be downloaded.
    Task<OnlineLogin> LoginAsync(std::string loginId, PlayFabCreds creds, ClientRuntimeData runtimeData);

private:
    Task<WebRequestResponse> Post(const std::string& path, std::vector<std::uint8_t> body,
                                  const std::string& buildTag);
    void Status(const std::string& status) const;

    std::string _baseAddress;
    std::string _buildTag;
    std::shared_ptr<WebRequestClient> _client;
    std::shared_ptr<const ISerializationFacade> _serializer;
    ConfigCache _cache;
    std::function<void(const std::string&)> _statusCallback;
    SessionProtocolOptions _options;
};

}  // namespace orvo
