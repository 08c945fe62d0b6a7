// A private folder per test, removed afterwards; tests run in parallel processes.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <random>

namespace orvo::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        _path =
            std::filesystem::temp_directory_path() / fmt::format("orvo-test-{}-{:08x}", ::getpid(), seed());
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace orvo::testing
