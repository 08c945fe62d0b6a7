/*
 * Reads gather a file in chunks; writes build a complete temporary beside the target and rename it
 * into place. WriteAllAtomically clears leftovers of dead processes, then creates, fills, syncs
 * and closes its temporary, and a failure before the rename leaves the target as it was. The
 * process id in a temporary's name later lets IsStaleTemporary tell an abandoned file from one in
 * use.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace orvo::FileIo {
namespace {

// Reads errno, so it must run right after the failing call, before a close or unlink can overwrite
// the value.
std::string Describe(const std::string& action, const std::filesystem::path& path) {
    return fmt::format("could not {} {}: {}", action, path.string(), std::strerror(errno));
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 are accepted, the next round sends the
        // remaining 6 from offset 4.
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

/// Whether "<file>.tmp-<pid>[-<n>]" in `name` was written by a process that is gone.
bool IsStaleTemporary(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) {
        return false;
    }
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    // For "prefs.json.tmp-812-3" strtol stops at the second dash with pid 812. Zero and negative
    // numbers are refused because kill would address process groups with them, and the upper bound
    // keeps the later cast to pid_t exact.
    if (end == digits || errno != 0 || pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
        pid == ::getpid()) {
        return false;  // not ours, or this process's own (another thread may be writing it)
    }
    if (*end == '-') {
        const char* counter = end + 1;
        std::strtoull(counter, &end, 10);
        if (end == counter) {
            return false;
        }
    }
    // Signal 0 delivers nothing and only probes. ESRCH means that no such process exists; EPERM
    // would mean one running under another user, so its file stays.
    return *end == '\0' && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

/// Opens a new temporary beside `path`, exclusively: an existing file or link of the name is never
/// followed or reused.
int CreateTemporary(const std::filesystem::path& path, mode_t mode, std::filesystem::path& temporary) {
    static std::atomic<std::uint64_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name that is already taken is worth another try with the next counter value;
        // other errors would just repeat.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

/// A rename is durable only once its folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("open", path);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = Describe("read", path);
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    // A folder that cannot be opened gives an end iterator, so the cleanup is skipped without a
    // report.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsStaleTemporary(entry.path().filename().string(), prefix)) {
            std::filesystem::remove(entry.path(), error);  // a link itself, never what it points at
        }
    }
}

bool WriteAllAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::string& error, mode_t mode) {
    RemoveStaleTemporaries(path);
    std::filesystem::path temporary;
    int fd = CreateTemporary(path, mode, temporary);
    if (fd < 0) {
        error = Describe("create", temporary);
        return false;
    }
    ::fchmod(fd, mode);  // the umask may have narrowed `mode`
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    if (!written) {
        error = Describe("write", temporary);
    }
    // The descriptor is closed in either case, but a close error counts only after a good write,
    // so it cannot replace the earlier message.
    if (::close(fd) != 0 && written) {
        error = Describe("close", temporary);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Describe("replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace orvo::FileIo
