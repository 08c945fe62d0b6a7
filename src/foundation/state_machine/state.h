// One state of a StateMachine keyed by T; a state may ask its own machine to switch.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/state_machine/state_machine_data.h"

namespace orvo {

template <typename T>
class State {
public:
    /// (state, runExit, runEnter, force) -> whether a switch was made.
    using RequestStateChangeFunc = std::function<bool(T state, bool runExit, bool runEnter, bool force)>;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    /// Called every time the machine is run, for every state, before the current one is entered.
    virtual void Init(const std::shared_ptr<StateMachineData>& data) {}
    virtual void OnEnter() {}
    virtual void OnExit() {}
    /// Once a frame while this is the running machine's current state.
    virtual void Update() {}

    /// The owning machine registers its switch here.
    void AddStateChangeListener(RequestStateChangeFunc listener) {
        if (listener) {
            _requestStateChange.push_back(std::move(listener));
        }
    }

protected:
    /// Asks the machine to switch and returns its answer (the last listener's, when there are several).
    bool SetState(T state, bool runExit, bool runEnter, bool force = false) {
        if (_requestStateChange.empty()) {
            throw std::logic_error("This state belongs to no state machine, so it cannot ask for a switch.");
        }
        auto listeners = _requestStateChange;  // a switch may run arbitrary code
        bool result = false;
        for (const RequestStateChangeFunc& listener : listeners) {
            result = listener(state, runExit, runEnter, force);
        }
        return result;
    }

private:
    std::vector<RequestStateChangeFunc> _requestStateChange;
};

}  // namespace orvo
