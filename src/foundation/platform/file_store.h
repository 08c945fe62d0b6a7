// Whole-file reads and writes over absolute paths, for saves and caches.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"

namespace orvo {

class FileStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace File {

bool Exists(const std::string& path);
/// Throws FileStoreError "File at path <path> does not exist", or "Error occurred when reading file: ...".
std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
/// Replaces the file atomically (the old or the new content survives a crash), private to the user.
/// Throws FileStoreError "Error occurred when writing file: ...".
void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
/// Removes the file; a missing file is no error.
void Delete(const std::string& path);

/// Tests existence at once and throws FileStoreError from the call itself for a missing file; the read
/// runs on the file worker and the task resumes on the main thread (through the main scheduler). A
/// cancellation stops only a read that has not started: the task then ends as cancelled.
Task<std::vector<std::uint8_t>> ReadAllBytesAsync(const std::string& path,
                                                  CancellationToken cancellation = {});
/// The same write as WriteAllBytes on the file worker; failures and cancellation reach the task.
Task<> WriteAllBytesAsync(const std::string& path, std::vector<std::uint8_t> bytes,
                          CancellationToken cancellation = {});

}  // namespace File

namespace Directory {

bool Exists(const std::string& path);
/// Creates the folder and any missing parents; throws std::filesystem::filesystem_error on failure.
void CreateDirectory(const std::string& path);

}  // namespace Directory

}  // namespace orvo
