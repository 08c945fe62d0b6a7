#include "foundation/platform/file_store.h"

#include "engine/core/scheduler.h"
#include "engine/platform/file_io.h"
#include "engine/platform/worker_queue.h"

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

namespace {

/// Runs `work` on the file worker unless cancelled first, and completes `source` on the main thread. A job
/// that ends after the scheduler is gone completes nothing: its result is dropped.
template <typename T, typename Work>
Task<T> OnFileWorker(CancellationToken cancellation, Work work) {
    TaskCompletionSource<T> source;
    Scheduler::PostTarget scheduler = Scheduler::Main().GetPostTarget();
    WorkerQueue::Files().Run([source, scheduler, cancellation, work = std::move(work)]() mutable {
        if (cancellation.IsCancellationRequested()) {
            scheduler.Post([source]() mutable { source.TrySetCanceled(); });
            return;
        }
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                scheduler.Post([source]() mutable { source.TrySetResult(); });
            } else {
                scheduler.Post(
                    [source, result = work()]() mutable { source.TrySetResult(std::move(result)); });
            }
        } catch (...) {
            scheduler.Post(
                [source, error = std::current_exception()]() mutable { source.TrySetException(error); });
        }
    });
    return source.GetTask();
}

}  // namespace

Task<std::vector<std::uint8_t>> File::ReadAllBytesAsync(const std::string& path,
                                                        CancellationToken cancellation) {
    if (!Exists(path)) {
        throw FileStoreError("File at path " + path + " does not exist");
    }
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
