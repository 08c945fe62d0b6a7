#include "engine/core/routine.h"

#include <algorithm>

namespace orvo {
namespace detail {
void RequestStop(PromiseBase* root);
}

void Routine::Stop() {
    std::shared_ptr<detail::RoutineState> state = _state.lock();
    if (!state || !state->promise) {
        return;
    }
    detail::PromiseBase* root = std::exchange(state->promise, nullptr);
    root->_routine = nullptr;
    detail::RequestStop(root);
}

bool Routine::IsRunning() const {
    std::shared_ptr<detail::RoutineState> state = _state.lock();
    return state && state->promise;
}

Routine RoutineSet::Start(Task<> task) {
    detail::PromiseBase* promise = detail::TaskAccess::Detach(task);
    if (!promise) {
        return Routine();
    }
    if (promise->IsDone()) {
        promise->Release(true);
        return Routine();
    }
    Prune();
    auto state = std::make_shared<detail::RoutineState>();
    state->promise = promise;
    promise->_routine = state.get();
    promise->Release(true);  // runs on by itself; the routine keeps the right to destroy it
    _routines.push_back(state);
    return Routine(state);
}

void RoutineSet::StopAll() {
    std::vector<std::shared_ptr<detail::RoutineState>> routines = std::move(_routines);
    _routines.clear();
    for (const std::shared_ptr<detail::RoutineState>& state : routines) {
        Routine(state).Stop();
    }
}

std::size_t RoutineSet::RunningCount() const {
    return std::count_if(_routines.begin(), _routines.end(),
                         [](const auto& state) { return state->promise != nullptr; });
}

void RoutineSet::Prune() {
    // Only once the list has doubled since the last pass, so that starting routines costs the same with
    // any number running.
    if (_routines.size() < _pruneAt) {
        return;
    }
    std::erase_if(_routines, [](const auto& state) { return state->promise == nullptr; });
    _pruneAt = std::max<std::size_t>(kFirstPrune, 2 * _routines.size());
}

}  // namespace orvo
