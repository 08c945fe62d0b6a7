// The client's sound: the banks of the content folder on the sound device. The front end's music is the
// user interface's own (its root's menu music player).
#pragma once
#include <filesystem>
#include <memory>

namespace orvo {

class GameAudio {
public:
    /// Loads every bank listed in `<content>/audio/banks.json`; a missing device leaves the game silent.
    explicit GameAudio(const std::filesystem::path& contentRoot);
    ~GameAudio();
};

/// The game's sound, or null (and a log line naming the problem) when the banks cannot be read.
std::unique_ptr<GameAudio> StartGameAudio(const std::filesystem::path& contentRoot);

}  // namespace orvo
