// One background thread that runs jobs in the order they were queued (file reads and writes).
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orvo {

class WorkerQueue {
public:
    WorkerQueue();
    /// Finishes the queued jobs, then stops the thread.
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    void Run(std::function<void()> job);

    /// The queue for file work, started on first use.
    static WorkerQueue& Files();

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace orvo
