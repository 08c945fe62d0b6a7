/*
 * Routes log lines into a file. Open creates the file and installs a listener that formats, writes
 * and flushes each line under one lock; CloseWriter removes the listener, then closes the stream.
 */
#include "foundation/logging/tessal_file_logger.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

ORVO_REGISTER(TessalFileLogger) {
    type.Field("filePath", &TessalFileLogger::_filePath);
}

std::string TessalFileLogger::FilePath() {
    TessalFileLogger* logger = SceneManager::Main().FindObjectOfType<TessalFileLogger>();
    return logger ? logger->_filePath : std::string();
}

namespace {

/// Lines come from any thread: one lock for every file the loggers write.
std::mutex& WriterLock() {
    static std::mutex lock;
    return lock;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

bool TessalFileLogger::Open(const std::filesystem::path& path) {
    // The earlier writer is closed first, even if the new path then fails: a failed Open leaves no
    // writer, while _filePath keeps its old value.
    CloseWriter();
    std::error_code error;
    // The error code is not examined: a folder that could not be made shows up below as a stream
    // that did not open.
    std::filesystem::create_directories(path.parent_path(), error);
    auto writer = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*writer) {
        Log::Warning("logging", "No log file: {} cannot be written", path.string());
        return false;
    }
    _filePath = path.string();
    _fileWriter = writer;
    // Captures the stream and not `this`, so the listener holds its own reference and never
    // touches the logger object.
    Log::SetListener([writer](LogLevel level, std::string_view category, std::string_view message) {
        if (level < LogLevel::Info)
            return;
        auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
        std::lock_guard lock(WriterLock());
        *writer << fmt::format("[{:%F %T}] [{}] [{}] {}\n", now, LevelName(level), category, message);
        // Hands each line to the system at once, so it is not lost in the stream's buffer if the
        // process crashes.
        writer->flush();
    });
    return true;
}

void TessalFileLogger::CloseWriter() {
    if (_fileWriter) {
        Log::SetListener(nullptr);
        // Waits for a line another thread is writing before the stream is closed.
        std::lock_guard lock(WriterLock());
        _fileWriter->close();
        _fileWriter.reset();
    }
}

}  // namespace orvo
