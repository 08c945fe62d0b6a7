// A machine over a fixed table of states keyed by T (in practice an enumeration): one current state, a
// per-frame Update forwarded to it, and switches with optional exit and enter calls.
#pragma once
#include <memory>
#include <optional>

#include "foundation/state_machine/state.h"
#include "foundation/state_machine/state_machine_data.h"
#include "foundation/state_machine/state_table.h"

namespace orvo {

/// Derived machines build their table in CreateStates, which must not depend on the machine's data: it
/// runs once, on first use (the first Run, Stop, Update, SetState or States call). Switches may be asked
/// for from inside OnEnter and OnExit; each runs to completion where it is asked (see SetState). Main
/// thread only.
template <typename T>
class StateMachine {
public:
    using Table = StateTable<T>;

    /// The initial state defaults to the key whose value is 0.
    explicit StateMachine(std::shared_ptr<StateMachineData> data, T initialState = T{})
        : _currentState(initialState), _data(std::move(data)) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    virtual ~StateMachine() = default;

    /// Initialises every state in table order, then enters the current one. Nothing when running.
    void Run() {
        if (_isRunning) {
            return;
        }
        State<T>& current = States().At(_currentState);  // refuses an unknown key before anything runs
        _isRunning = true;
        for (const auto& [key, state] : States()) {
            state->Init(_data);
        }
        current.OnEnter();
    }

    /// Exits the current state. Nothing when stopped.
    void Stop() {
        if (!_isRunning) {
            return;
        }
        _isRunning = false;
        States().At(_currentState).OnExit();
    }

    void Update() {
        if (_isRunning) {
            States().At(_currentState).Update();
        }
    }

    /// Switches to `state`: exits the current state (when runExit), makes `state` current, enters it (when
    /// runEnter) and returns true. Asking for the current state does nothing and returns false unless
    /// forced. Works on a stopped machine too. A key the table lacks throws StateNotFoundError before
    /// anything is called or changed.
    ///
    /// A switch asked for from OnExit runs completely before this one goes on (the old state is exited
    /// again); a switch asked for from OnEnter of the new state replaces it, and this call still returns
    /// true.
    bool SetState(T state, bool runExit = true, bool runEnter = true, bool force = false) {
        bool changed = !(state == _currentState);
        if (!changed && !force) {
            return false;
        }
        State<T>& next = States().At(state);
        if (runExit) {
            States().At(_currentState).OnExit();
        }
        _currentState = state;
        if (runEnter) {
            next.OnEnter();
        }
        return true;
    }

    bool IsRunning() const { return _isRunning; }
    T CurrentStateKey() const { return _currentState; }

protected:
    virtual Table CreateStates() = 0;

    /// The table, built by CreateStates on first use; every state can then ask this machine to switch.
    const Table& States() {
        if (!_states) {
            _states.emplace(CreateStates());
            for (const auto& [key, state] : *_states) {
                state->AddStateChangeListener([this](T next, bool runExit, bool runEnter, bool force) {
                    return SetState(next, runExit, runEnter, force);
                });
            }
        }
        return *_states;
    }

    /// The state under _currentState.
    State<T>& CurrentState() { return States().At(_currentState); }

    T _currentState;
    bool _isRunning = false;
    std::shared_ptr<StateMachineData> _data;

private:
    std::optional<Table> _states;
};

}  // namespace orvo
