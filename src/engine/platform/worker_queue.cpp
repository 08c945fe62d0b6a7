/*
 * Hands jobs from callers to one thread through a locked deque. The destructor lets Loop drain the
 * deque before it joins the thread.
 */
#include "engine/platform/worker_queue.h"

#include "engine/core/log.h"

namespace orvo {

// _thread is declared last, so the mutex, condition and deque that Loop uses exist before it
// starts.
WorkerQueue::WorkerQueue() : _thread([this] { Loop(); }) {}

WorkerQueue::~WorkerQueue() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void WorkerQueue::Run(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerQueue::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // An empty deque here means _stopping is set, so queued jobs finish first.
            if (_jobs.empty()) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs with the lock released, so a job may itself call Run.
        try {
            job();
        } catch (const std::exception& error) {
            Log::Error("platform", "A background job failed: {}", error.what());
        }
    }
}

WorkerQueue& WorkerQueue::Files() {
    static WorkerQueue queue;
    return queue;
}

}  // namespace orvo
