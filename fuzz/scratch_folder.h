// A fuzz target's private scratch folder: made below the tests' private home (which ./test empties) or the
// temporary folder; a target that cannot make one stops at once.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace orvo::fuzzing {

inline std::filesystem::path MakeScratchFolder(const char* prefix) {
    namespace fs = std::filesystem;
    const char* home = std::getenv("ORVO_HOME");
    const fs::path parent = home != nullptr && *home != '\0' ? fs::path(home) : fs::temp_directory_path();
    fs::create_directories(parent);
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(prefix);
        std::abort();
    }
    return pattern;
}

}  // namespace orvo::fuzzing
