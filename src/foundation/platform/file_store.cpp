/*
 * Reads, writes and deletes whole files through FileIo and std::filesystem, on the calling thread
 * or on the file worker. The async calls pass a lambda to OnFileWorker, which queues it and then
 * looks once a frame at an Outcome shared by the job and the waiting coroutine. What the job
 * throws is stored there and thrown again from the task.
 */
#include "foundation/platform/file_store.h"

#include <mutex>
#include <optional>

#include "engine/core/scheduler.h"
#include "engine/platform/file_io.h"
#include "engine/platform/worker_queue.h"

namespace orvo {

// A folder or a path that cannot be examined answers false, so ReadAllBytes reports both as a file
// that does not exist.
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

// Failures are swallowed too: a caller that must know the file is gone has to ask Exists
// afterwards.
void File::Delete(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

namespace {

/// What a file job hands back to the main thread.
template <typename T>
struct Outcome {
    // Guards the fields below until `done` is seen true; the job writes nothing after that, so the
    // coroutine then reads them without the lock.
    std::mutex mutex;
    bool done = false;
    bool cancelled = false;
    std::optional<detail::VoidToMonostate<T>> value;
    std::exception_ptr error;

    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

/// Runs `work` on the file worker unless cancelled first, and resumes at a frame start of the main
/// scheduler once it has ended. The task waits on that scheduler: when the scheduler is destroyed first,
/// the task ends as cancelled (its frames are freed) while the job still runs to its end.
template <typename T, typename Work>
Task<T> OnFileWorker(CancellationToken cancellation, Work work) {
    // Shared because the job can outlive the coroutine's frame; whichever lets go last frees it.
    auto outcome = std::make_shared<Outcome<T>>();
    WorkerQueue::Files().Run([outcome, cancellation, work = std::move(work)]() mutable {
        bool cancelled = cancellation.IsCancellationRequested();
        std::optional<detail::VoidToMonostate<T>> value;
        std::exception_ptr error;
        if (!cancelled) {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    value.emplace();
                } else {
                    value.emplace(work());
                }
            } catch (...) {
                error = std::current_exception();
            }
        }
        // The work ran outside the lock, so IsDone on the main thread never waits for the disk.
        std::lock_guard lock(outcome->mutex);
        outcome->cancelled = cancelled;
        outcome->value = std::move(value);
        outcome->error = error;
        outcome->done = true;
    });
    // Waits at least one frame, even when the job has already ended.
    do {
        co_await Scheduler::NextFrame();
    } while (!outcome->IsDone());
    if (outcome->cancelled) {
        throw OperationCancelled();
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*outcome->value);
    }
}

}  // namespace

Task<std::vector<std::uint8_t>> File::ReadAllBytesAsync(const std::string& path,
                                                        CancellationToken cancellation) {
    // This is a plain function, not a coroutine, which is why the throw leaves the call itself; a
    // co_await in this body would move it into the task.
    if (!Exists(path)) {
        throw FileStoreError("File at path " + path + " does not exist");
    }
    // The path is captured by value, since the caller's string may be gone when the worker gets to
    // the job.
    return OnFileWorker<std::vector<std::uint8_t>>(cancellation, [path] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!FileIo::ReadAll(path, bytes, error)) {
            throw FileStoreError("Error occurred when reading file: " + error);
        }
        return bytes;
    });
}

Task<> File::WriteAllBytesAsync(const std::string& path, std::vector<std::uint8_t> bytes,
                                CancellationToken cancellation) {
    return OnFileWorker<void>(cancellation, [path, bytes = std::move(bytes)] { WriteAllBytes(path, bytes); });
}

bool Directory::Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

void Directory::CreateDirectory(const std::string& path) {
    std::filesystem::create_directories(path);
}

}  // namespace orvo
