/*
 * Tests reading and writing files through the worker queue. A call queues a job, the worker does
 * the disk work, and the result returns to the awaiting code at a frame start, so the tests run
 * frames until the task ends. Where timing matters, the worker is first blocked by a job that
 * waits on a promise, which keeps later jobs queued until the test lets go.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/temp_folder.h"
#include "engine/platform/worker_queue.h"
#include "foundation/platform/file_store.h"

namespace orvo {
namespace {

// Makes its clock and scheduler the main ones for the test and clears both pointers before the
// members are destroyed.
class FileStoreAsync : public ::testing::Test {
protected:
    FileStoreAsync() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    ~FileStoreAsync() override {
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// Runs frames until the task completes; results come back through the frame start.
    template <typename T>
    void RunUntilDone(const Task<T>& task) {
        // The sleep gives the worker real time, since the clock is virtual. After 2000 rounds the
        // loop gives up, so a lost result fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock.BeginFrame(1.0 / 60);
            scheduler.RunFrameStart();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    /// Holds the file worker busy until the returned promise is fulfilled.
    std::promise<void> BlockWorker() {
        std::promise<void> release;
        // A shared future can be copied into the job. If a test ends early, destroying the promise
        // also ends the wait, so the worker is not left blocked.
        auto gate = release.get_future().share();
        WorkerQueue::Files().Run([gate] { gate.wait(); });
        return release;
    }

    testing::TempFolder folder;
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
};

// The path is taken by value: a reference could dangle once the coroutine has been suspended.
Task<std::vector<std::uint8_t>> WriteThenRead(std::string path) {
    co_await File::WriteAllBytesAsync(path, {7, 8, 9});
    co_return co_await File::ReadAllBytesAsync(path);
}

Task<> ReadAndNoteThread(std::string path, std::thread::id* resumedOn) {
    co_await WriteThenRead(path);
    *resumedOn = std::this_thread::get_id();
}

TEST_F(FileStoreAsync, WritesAndReadsOnTheWorkerAndResumesOnTheMainThread) {
    auto mainThread = std::this_thread::get_id();
    std::thread::id resumedOn;
    auto task = ReadAndNoteThread((folder / "save.bin").string(), &resumedOn);
    RunUntilDone(task);
    EXPECT_EQ(resumedOn, mainThread);
    EXPECT_EQ(File::ReadAllBytes((folder / "save.bin").string()), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST_F(FileStoreAsync, AMissingFileFailsTheCallItself) {
    std::string path = (folder / "missing.bin").string();
    try {
        // The check for the file happens in the call, before a task exists, so the error is caught
        // here without awaiting.
        auto task = File::ReadAllBytesAsync(path);
        FAIL() << "no task should be made";
    } catch (const FileStoreError& error) {
        EXPECT_EQ(std::string(error.what()), "File at path " + path + " does not exist");
    }
}

TEST_F(FileStoreAsync, AFailedWriteFailsItsTask) {
    // The parent folders do not exist and are not created. Unlike the missing file above, this
    // shows up in the task, after the worker has tried.
    auto task = File::WriteAllBytesAsync((folder / "no/such/folder/x.bin").string(), {1});
    RunUntilDone(task);
    EXPECT_TRUE(task.IsFaulted());
}

TEST_F(FileStoreAsync, CancellationStopsOnlyWorkNotYetStarted) {
    std::string path = (folder / "x.bin").string();
    auto release = BlockWorker();
    CancellationSource cancel;
    auto write = File::WriteAllBytesAsync(path, {1}, cancel.Token());
    // Cancelled while the blocked worker has not reached the job. Releasing it first would let the
    // write start and make the outcome a matter of timing.
    cancel.Cancel();
    release.set_value();
    RunUntilDone(write);
    EXPECT_TRUE(write.IsCancelled());
    EXPECT_FALSE(File::Exists(path));
}

// The scheduler the call was made under is destroyed while the job runs: the job still writes, the task
// ends as cancelled, and nothing of it is left behind (LeakSanitizer checks).
TEST(FileStoreAsyncWithoutScheduler, AJobEndingAfterItsSchedulerIsGoneIsCancelledAndFreed) {
    testing::TempFolder folder;
    std::string path = (folder / "late.bin").string();
    Clock clock{Clock::Mode::Virtual};
    auto scheduler = std::make_unique<Scheduler>(&clock);
    Scheduler::SetMain(scheduler.get());
    std::promise<void> release;
    auto gate = release.get_future().share();
    WorkerQueue::Files().Run([gate] { gate.wait(); });
    Task<> write = File::WriteAllBytesAsync(path, {4, 2});
    // Captures nothing and takes the task by reference; that task outlives the waiting coroutine.
    // It puts a suspended awaiter on the write, which has to be freed too.
    auto awaiting = [](Task<>& inner) -> Task<> { co_await inner; };
    awaiting(write).Forget();
    // Written directly, because the asynchronous read below fails at once if the file is missing.
    File::WriteAllBytes((folder / "early.bin").string(), {1});
    File::ReadAllBytesAsync((folder / "early.bin").string()).Forget();
    Scheduler::SetMain(nullptr);
    scheduler.reset();
    // The task ends with the scheduler, although its job is still held behind the gate.
    EXPECT_TRUE(write.IsCancelled());

    release.set_value();
    std::promise<void> drained;
    // A marker job queued behind the others. Waiting for it means the write has finished before
    // the file is read, and that no job outlives the test's folder.
    WorkerQueue::Files().Run([&drained] { drained.set_value(); });
    drained.get_future().wait();
    EXPECT_EQ(File::ReadAllBytes(path), (std::vector<std::uint8_t>{4, 2}));
}

}  // namespace
}  // namespace orvo
