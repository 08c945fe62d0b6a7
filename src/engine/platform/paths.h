// Where player data lives: the XDG folders, or below $ORVO_HOME when it is set.
#pragma once
#include <filesystem>

namespace orvo::Paths {

/// Durable player data (preferences, saves). $ORVO_HOME/data, else $XDG_DATA_HOME/orvo, else
/// ~/.local/share/orvo. Created on first use.
std::filesystem::path DataFolder();
/// Data that may be thrown away (downloads, caches). $ORVO_HOME/cache, else $XDG_CACHE_HOME/orvo, else
/// ~/.cache/orvo.
std::filesystem::path CacheFolder();
/// Log files. $ORVO_HOME/logs, else $XDG_STATE_HOME/orvo/logs, else ~/.local/state/orvo/logs.
std::filesystem::path LogFolder();

}  // namespace orvo::Paths
