// Owns the path of a log file, which the log viewer shows. Writes nothing itself.
#pragma once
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

protected:
    void OnDestroy() override { CloseWriter(); }
    void OnApplicationQuit() override { CloseWriter(); }

private:
    void CloseWriter();

    std::string _filePath;
    std::unique_ptr<std::ofstream> _fileWriter;

    ORVO_TYPE(TessalFileLogger, Behaviour);
};

}  // namespace orvo
