// Routines: tasks that their owner can stop. Stopping destroys the suspended coroutine frames, so their
// locals' destructors run and they never resume.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace orvo {

namespace detail {
struct RoutineState {
    PromiseBase* promise = nullptr;  // null once the routine has finished or been stopped
};
}  // namespace detail

/// A handle to a started routine. Copyable; a default handle is not running.
class Routine {
public:
    Routine() = default;

    /// Stops the routine: its frames (and the tasks it awaits) are destroyed. From inside the routine, it
    /// runs on until its next suspension and is destroyed there. Idempotent.
    void Stop();
    bool IsRunning() const;

    bool operator==(const Routine& other) const { return _state.lock() == other._state.lock(); }

private:
    friend class RoutineSet;
    explicit Routine(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> _state;
};

/// The routines of one owner. Destroying the set stops them all.
class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    /// Takes over a started task. One already finished gives a handle that is not running; a failure is
    /// logged with its type's name either way.
    Routine Start(Task<> task);
    void Stop(Routine& routine) { routine.Stop(); }
    void StopAll();
    std::size_t RunningCount() const;

private:
    void Prune();
    static constexpr std::size_t kFirstPrune = 16;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::size_t _pruneAt = kFirstPrune;
};

}  // namespace orvo
