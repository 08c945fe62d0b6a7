/*
 * Each folder is worked out from the environment on every call and created when missing. A
 * non-empty ORVO_HOME wins; otherwise the XDG variable or a default below the home folder is used.
 * A failed creation is logged but the path is still returned, so callers meet the failure when
 * they use it.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace orvo::Paths {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = FromEnvironment("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

/// XDG folders must be absolute; a relative value is ignored as the standard says.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback) {
    std::filesystem::path folder = FromEnvironment(variable);
    // An empty path is not absolute, so an unset variable falls back just like a relative one:
    // XDG_DATA_HOME=data with HOME=/home/player gives /home/player/.local/share.
    return folder.is_absolute() ? folder : HomeFolder() / fallback;
}

std::filesystem::path Ensure(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("platform", "Could not create the folder {}: {}", folder.string(), error.message());
    }
    return folder;
}

std::filesystem::path Home() {
    return FromEnvironment("ORVO_HOME");
}

}  // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path home = Home();
    return Ensure(!home.empty() ? home / "data" : XdgFolder("XDG_DATA_HOME", ".local/share") / "orvo");
}

std::filesystem::path CacheFolder() {
    std::filesystem::path home = Home();
    return Ensure(!home.empty() ? home / "cache" : XdgFolder("XDG_CACHE_HOME", ".cache") / "orvo");
}

std::filesystem::path LogFolder() {
    std::filesystem::path home = Home();
    return Ensure(!home.empty() ? home / "logs"
                                : XdgFolder("XDG_STATE_HOME", ".local/state") / "orvo" / "logs");
}

}  // namespace orvo::Paths
