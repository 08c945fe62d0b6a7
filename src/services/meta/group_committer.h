// Writes of many requests committed together: each caller hands its write and waits; one thread runs every
// write waiting at that moment in one transaction and answers them all once it is committed. A request is
// acknowledged only after its commit, as before; what is shared is the commit's cost.
#pragma once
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

private:
    struct Pending {
        Write write;
        bool done = false;
        std::exception_ptr failure;
    };
    void Run();

    MetaStorage& _storage;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::condition_variable _committed;
    std::deque<std::shared_ptr<Pending>> _queue;
    bool _stopping = false;
    std::size_t _groups = 0;
    std::thread _thread;
};

}  // namespace orvo
