// A full-screen view of the current log file, drawn with the engine's immediate-mode layer: a "Refresh"
// and a "Close" button over the file's text, which scrolls both ways. The text shown is a copy of the file
// in the cache folder, with every secret redacted.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace orvo {

class FullscreenLogFileViewer {
public:
    /// The most of a log's end that is read; an older beginning is left out, and the view says so.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kFontSize = 16;

    /// Makes the viewer on first use, rereads the file and shows it.
    static void Show();
    static void Hide();
    /// The viewer, once made; null before the first Show.
    static FullscreenLogFileViewer* Instance();

    /// Copies the file logger's current file into the cache folder and reads the copy (redacted) into the
    /// view; a failure shows "Failed to read file:" and its message.
    void ReloadFile();
    /// As ReloadFile, from `file` into `cacheFolder`.
    void ReloadFile(const std::filesystem::path& file, const std::filesystem::path& cacheFolder);
    const std::string& Content() const { return _content; }
    bool IsActive() const { return _active; }

    /// The drawing pass: called by the immediate-mode layer every frame while the viewer is active.
    void Draw();

private:
    std::string _content;
    bool _active = false;
    float _scrollX = 0, _scrollY = 0;
};

}  // namespace orvo
