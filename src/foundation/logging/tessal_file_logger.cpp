#include "foundation/logging/tessal_file_logger.h"

#include "engine/scene/scene_manager.h"

namespace orvo {

ORVO_REGISTER(TessalFileLogger) {
    type.Field("filePath", &TessalFileLogger::_filePath);
}

std::string TessalFileLogger::FilePath() {
    TessalFileLogger* logger = SceneManager::Main().FindObjectOfType<TessalFileLogger>();
    return logger ? logger->_filePath : std::string();
}

void TessalFileLogger::CloseWriter() {
    if (_fileWriter) {
        _fileWriter->close();
        _fileWriter.reset();
    }
}

}  // namespace orvo
