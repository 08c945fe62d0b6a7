// A new player's offline session for a front-end benchmark, its save in a fresh folder of the temporary
// directory, started while the bench window runs frames.
#pragma once
#include <filesystem>
#include <string>

#include "metagame/client/session/metagame_session_offline.h"
#include "support/bench_window.h"

namespace orvo::bench {

inline OfflineSession StartOfflineSession(BenchWindow& bench, const std::string& folderName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);  // else every save write fails
    OfflineSessionOptions offline;
    offline.savePath = (folder / "OfflineSave.dat").string();
    Task<OfflineSession> start = MetagameSessionOffline::Create(true, {}, false, nullptr, [] {}, offline);
    bench.FramesUntil([&] { return start.IsCompleted(); }, 600);
    return start.Result();
}

}  // namespace orvo::bench
