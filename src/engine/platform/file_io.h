// Whole-file reads and crash-safe whole-file writes.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvo::FileIo {

/// Reads the whole file. Returns false and sets `error` to a sentence naming the path on failure.
bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

/// Replaces the file with exactly these bytes, atomically: a temporary file beside it is written,
/// flushed to disk and renamed over the target, so a crash leaves the old or the new content, never a
/// mix. `mode` gives the permissions of a new file (0600 keeps it private to the user). The temporary is a
/// new file of a name no other writer uses, created without following links; temporaries left by killed
/// writers of the same file are removed first.
bool WriteAllAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::string& error, mode_t mode = 0644);

/// Removes "<file>.tmp-<pid>..." files beside `path` whose writing process is gone.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace orvo::FileIo
