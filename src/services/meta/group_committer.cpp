/*
 * Passes writes from calling threads through a mutex-guarded queue to one thread that runs the
 * transactions. Commit queues a shared entry and sleeps on its flag; Run takes entries off in
 * order, runs them and sets each entry's failure and flag. Only that thread wakes a caller, so
 * calling Commit from inside a write would wait forever.
 */
#include "services/meta/group_committer.h"

#include <chrono>
#include <vector>

namespace orvo {

namespace {
/// Writes in one group at most: a commit's latency stays bounded however many wait.
constexpr std::size_t kMaxGroup = 512;
}  // namespace

GroupCommitter::GroupCommitter(MetaStorage& storage) : _storage(storage) {
    // Started in the body, when the members Run uses are already initialised.
    _thread = std::thread([this] { Run(); });
}

GroupCommitter::~GroupCommitter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _arrived.notify_all();
    _thread.join();
}

void GroupCommitter::Commit(Write write) {
    auto pending = std::make_shared<Pending>();
    pending->write = std::move(write);
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            throw StorageError("The meta-game server is stopping; nothing more is written.");
        }
        _queue.push_back(pending);
    }
    _arrived.notify_one();
    while (!pending->done.load(std::memory_order_acquire)) {
        pending->done.wait(false, std::memory_order_acquire);
    }
    if (pending->failure) {
        std::rethrow_exception(pending->failure);
    }
}

double GroupCommitter::CommitSeconds() const {
    std::lock_guard lock(_mutex);
    return _commitSeconds;
}

std::size_t GroupCommitter::Groups() const {
    std::lock_guard lock(_mutex);
    return _groups;
}

void GroupCommitter::Run() {
    while (true) {
        std::vector<std::shared_ptr<Pending>> group;
        {
            std::unique_lock lock(_mutex);
            _arrived.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) {
                return;  // stopping with nothing left
            }
            // With 1000 writes waiting, this group takes 512 and the next pass takes the other 488
            // without sleeping.
            while (!_queue.empty() && group.size() < kMaxGroup) {
                group.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }
        std::exception_ptr failure;
        const auto start = std::chrono::steady_clock::now();
        try {
            // Declared before the transaction so that it is released after it, also when a write
            // throws.
            auto storageLock = _storage.Lock();
            SqliteTransaction transaction(_storage.Database());
            for (const auto& pending : group) {
                pending->write(_storage);
            }
            transaction.Commit();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(_mutex);
            ++_groups;
            _commitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        for (const auto& pending : group) {
            // One write's failure reaches each caller of the group. It is set before the release
            // store below, which pairs with the acquire load in Commit, so a woken caller sees it.
            pending->failure = failure;
            pending->done.store(true, std::memory_order_release);
            pending->done.notify_one();
        }
    }
}

}  // namespace orvo
