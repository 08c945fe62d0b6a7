#include "foundation/platform/file_store.h"

#include "engine/platform/file_io.h"

namespace orvo {

bool File::Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    if (!Exists(path)) {
        throw FileStoreError("File at path " + path + " does not exist");
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!FileIo::ReadAll(path, bytes, error)) {
        throw FileStoreError("Error occurred when reading file: " + error);
    }
    return bytes;
}

void File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (!FileIo::WriteAllAtomically(path, bytes, error, 0600)) {
        throw FileStoreError("Error occurred when writing file: " + error);
    }
}

void File::Delete(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

bool Directory::Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

void Directory::CreateDirectory(const std::string& path) {
    std::filesystem::create_directories(path);
}

}  // namespace orvo
