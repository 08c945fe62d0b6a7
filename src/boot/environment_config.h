// Which back-end environment the application talks to: a list of environments and one small file per build
// tag lie on a remote storage, read once per run before anything else touches the network.
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/task.h"

namespace orvo {

class WebRequestClient;

/// One back-end environment, as "Environments.json" lists it.
struct EnvSettings {
    std::string Name;
    /// The meta-game server; empty: the environment runs offline.
    std::string BaseUrl;
    /// The remote content storage (assets and audio banks).
    std::string StorageBaseUrl;
    /// Not empty: under maintenance, with this message.
    std::string MaintenanceMessage;
    /// Regular expressions: a logged exception whose text matches one raises no error screen.
    std::vector<std::string> ExceptionsFilter;
    bool operator==(const EnvSettings&) const = default;
};

/// Logged when the application must be updated before it may start.
class ForcedUpdateException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Logged when the chosen environment is under maintenance; the message is the environment's.
class MaintenanceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An environment file that cannot be used: its address, status or contents, named.
class EnvironmentConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EnvironmentConfig {
public:
    static constexpr const char* kOfflineName = "Offline";
    /// The list file below the storage address.
    static constexpr const char* kListFile = "Environments.json";
    /// The most environments and filters one list may hold, and the longest field, in characters.
    static constexpr std::size_t kMaxEnvironments = 64;
    static constexpr std::size_t kMaxFilters = 64;
    static constexpr std::size_t kMaxFieldChars = 4096;
    static constexpr std::uint64_t kMaxListBytes = 256 * 1024;
    static constexpr std::uint64_t kMaxTagFileBytes = 4096;

    EnvironmentConfig() = default;
    explicit EnvironmentConfig(std::vector<EnvSettings> environments)
        : _environments(std::move(environments)) {}

    const std::vector<EnvSettings>& Environments() const { return _environments; }
    /// The first environment of exactly this name, or null.
    const EnvSettings* Find(const std::string& name) const;

    /// The built-in offline environment: "Offline", every other field empty (a new one on every read).
    static EnvSettings Offline() { return EnvSettings{kOfflineName, {}, {}, {}, {}}; }
    /// Whether a build-tag file's text is an update address rather than an environment name.
    static bool CheckForRequiredUpdate(const std::string& envByBuildTag) {
        return envByBuildTag.rfind("http", 0) == 0;
    }

    /// Reads "Environments.json": a JSON array of objects (null: none). Throws EnvironmentConfigError naming
    /// the fault for anything else, an entry of the wrong form or a list beyond the limits above.
    static std::vector<EnvSettings> ParseList(const std::string& body);

private:
    std::vector<EnvSettings> _environments;
};

struct EnvLoadResult {
    EnvironmentConfig Config;
    /// The chosen environment's name, or none.
    std::optional<std::string> EnvName;
    /// Where the player must go to update the application, or none.
    std::optional<std::string> ForcedUpdateUrl;
};

/// Where the environment files are and what this build is.
struct EnvironmentSource {
    /// The storage address, ending in "/"; https, or plain http to a loopback host (flagged in the log).
    std::string baseUrl;
    /// The build tag (the "BuildInfo" resource).
    std::string buildTag;
    /// Inside the editor: "local" environments stay, and a tag without a dot reads "<tag>_editor.config".
    bool inEditor = false;
    /// Replaces "[Platform]" in an update address.
    std::string platformName = "Android";
    /// The HTTP client; a new one when null.
    std::shared_ptr<WebRequestClient> client;

    /// The storage address of this build's environment files (ORVO_ENV_URL, else the local services).
    static std::string BASE_URL();
    /// The build's own: ORVO_ENV_URL when set, else the local services on loopback; the build tag from the
    /// "BuildInfo" resource.
    static EnvironmentSource ForThisBuild();
};

namespace EnvironmentLoader {

/// Reads the list, then (without a forced name) the build tag's file and its family's fallback file.
/// "Offline" is kept as a name even when the list lacks it; any other name the list lacks becomes none.
Task<EnvLoadResult> Load(std::optional<std::string> envByBuildTag, EnvironmentSource source);

/// The built-in offline environment, fetching nothing: the phone's own meta game.
Task<EnvLoadResult> OfflineOnly(std::optional<std::string> envByBuildTag);

}  // namespace EnvironmentLoader

}  // namespace orvo
