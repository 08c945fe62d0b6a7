/*
 * Shows the current log file in a full-screen text view. Show creates the single viewer and its
 * drawer once, then loads the file; Draw runs from that drawer while the viewer is active and
 * handles its refresh and close buttons. The text passes through RedactSecrets before it is stored
 * for display, and a failure to read replaces it with a message.
 */
#include "debug/log_viewer.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "debug/log_redaction.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/platform/paths.h"
#include "foundation/logging/tessal_file_logger.h"

namespace orvo {

namespace {
std::unique_ptr<FullscreenLogFileViewer> g_instance;
int g_drawer = -1;
}  // namespace

FullscreenLogFileViewer* FullscreenLogFileViewer::Instance() {
    return g_instance.get();
}

void FullscreenLogFileViewer::Show() {
    if (!g_instance) {
        g_instance = std::make_unique<FullscreenLogFileViewer>();
        g_drawer = ImmediateUi::AddDrawer([] {
            // The drawer stays registered after Hide, which just clears the flag, so this test is
            // what stops the drawing.
            if (g_instance && g_instance->IsActive())
                g_instance->Draw();
        });
    }
    // Loaded before the viewer turns active, so the first frame already has the current text.
    g_instance->ReloadFile();
    g_instance->_active = true;
}

void FullscreenLogFileViewer::Hide() {
    if (g_instance)
        g_instance->_active = false;
}

void FullscreenLogFileViewer::ReloadFile() {
    std::string file = TessalFileLogger::FilePath();
    if (file.empty()) {
        _content = "Failed to read file:\nno log file is being written";
        return;
    }
    ReloadFile(file, Paths::CacheFolder());
}

void FullscreenLogFileViewer::ReloadFile(const std::filesystem::path& file,
                                         const std::filesystem::path& cacheFolder) {
    try {
        std::filesystem::create_directories(cacheFolder);
        std::filesystem::path copy = cacheFolder / file.filename();
        // Reading a copy keeps the size measured below valid while the logger goes on writing to
        // the original.
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(copy, std::ios::binary);
        if (!in)
            throw std::runtime_error(fmt::format("cannot open {}", copy.string()));
        in.seekg(0, std::ios::end);
        auto size = static_cast<std::size_t>(in.tellg());
        // Keeps the end of the file, where the newest lines are: a file 100 bytes over kMaxBytes
        // skips its first 100.
        std::size_t skipped = size > kMaxBytes ? size - kMaxBytes : 0;
        in.seekg(static_cast<std::streamoff>(skipped));
        std::string text(size - skipped, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Trims the buffer to the bytes really read, so a short read leaves no trailing zeros.
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (skipped > 0) {
            // Starts at the first whole line after the cut.
            std::size_t newline = text.find('\n');
            // Dropping the partial line also matters for the redaction, which finds many values by
            // the key before them, and the cut may have removed that key. Without a newline
            // nothing but the notice remains.
            text.erase(0, newline == std::string::npos ? text.size() : newline + 1);
            text = fmt::format("[the first {} bytes are left out]\n", skipped) + text;
        }
        _content = RedactSecrets(text);
    } catch (const std::exception& error) {
        // File system errors end here too, so a failed reload does not leave the previous text on
        // display.
        _content = std::string("Failed to read file:\n") + error.what();
    }
}

void FullscreenLogFileViewer::Draw() {
    ImmediateUi::LogView view;
    view.text = &_content;
    view.fontSize = kFontSize;
    // The view holds pointers to the members, so the scroll position can carry over from frame to
    // frame.
    view.scroll = {&_scrollX, &_scrollY};
    ImmediateUi::Result result = ImmediateUi::DrawTextViewer(view);
    // Handled after the drawing, because ReloadFile replaces the text that the view points to.
    if (result.refresh)
        ReloadFile();
    if (result.close)
        Hide();
}

}  // namespace orvo
