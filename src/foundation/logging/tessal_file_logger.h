// Owns the path of a log file, which the log viewer shows. Once opened it writes every log line of level info
// and above into that file (begun anew), from whichever thread logs, until it is destroyed.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace orvo {

class TessalFileLogger : public Behaviour {
public:
    /// The path of the first file logger in the loaded scenes; empty when there is none.
    static std::string FilePath();

    const std::string& GetFilePath() const { return _filePath; }
    void SetFilePath(std::string path) { _filePath = std::move(path); }
    bool HasOpenWriter() const { return _fileWriter != nullptr; }
    /// Begins `path` anew (its folder made) and writes the log into it from now on; false, logging why,
    /// when the file cannot be written.
    bool Open(const std::filesystem::path& path);

protected:
    void OnDestroy() override { CloseWriter(); }
    void OnApplicationQuit() override { CloseWriter(); }

private:
    void CloseWriter();

    std::string _filePath;
    std::shared_ptr<std::ofstream> _fileWriter;  // shared with the log's listener, under its own lock

    ORVO_TYPE(TessalFileLogger, Behaviour);
};

}  // namespace orvo
