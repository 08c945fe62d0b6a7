// Writes of many requests committed together: each caller hands its write and waits; one thread runs every
// write waiting at that moment in one transaction and answers them all once it is committed. A request is
// acknowledged only after its commit, as before; what is shared is the commit's cost.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "services/meta/meta_storage.h"

namespace orvo {

class GroupCommitter {
public:
    /// Runs under the storage's lock, inside the group's transaction; throws StorageError to fail the group.
    using Write = std::function<void(MetaStorage&)>;

    explicit GroupCommitter(MetaStorage& storage);
    ~GroupCommitter();  // commits what is waiting, then stops
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    /// Returns once `write` is committed; throws what failed its group (nothing of the group stays).
    void Commit(Write write);

    /// Groups committed so far: what shows the writes were shared.
    std::size_t Groups() const;
    /// Seconds spent in the groups' transactions so far.
    double CommitSeconds() const;

private:
    struct Pending {
        Write write;
        std::exception_ptr failure;  // set before `done`
        /// Each caller waits on its own flag: a commit wakes its group's callers without their meeting
        /// again on the queue's mutex.
        std::atomic<bool> done{false};
    };
    void Run();

    MetaStorage& _storage;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<std::shared_ptr<Pending>> _queue;
    bool _stopping = false;
    std::size_t _groups = 0;
    double _commitSeconds = 0;
    std::thread _thread;
};

}  // namespace orvo
