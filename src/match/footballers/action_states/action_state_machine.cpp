/*
 * Builds one networked machine from the action-state components below the player and routes each
 * change of action through a single guarded request. Collection fills the ordered list, the key
 * map and the bit table once; Initialize then prepares the states and activates the first.
 * SetState finds the target, asks its entry rule unless forced, hands it the entry record and only
 * then activates it.
 */
#include "match/footballers/action_states/action_state_machine.h"

#include <bit>
#include <stdexcept>

#include <fmt/format.h>

namespace orvo {

ORVO_REGISTER(MPActionStateMachine) {}
ORVO_REGISTER(MPSoccerPlayerActionStateMachine) {}

namespace {

/// Clears the transition flag however the entry ends, a throwing entry step included, so that one
/// failed request does not make every later request throw.
class TransitionGuard {
public:
    // Raises the flag without looking at its old value, so the check for a running transition has
    // to come before the guard is built.
    explicit TransitionGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~TransitionGuard() { _flag = false; }
    // A copy would clear the flag when destroyed, while the original transition was still running.
    TransitionGuard(const TransitionGuard&) = delete;
    TransitionGuard& operator=(const TransitionGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

void MPActionStateMachine::CollectStateMachines(std::vector<NetworkStateMachine*>& machines) {
    // The states are gathered only on the first call; later calls hand out the same machine, so
    // pointers to it stay valid.
    if (!_stateMachine) {
        _actionStates.clear();
        _states.clear();
        _statesByBit.fill(nullptr);
        for (auto* state : GetSceneObject().GetComponentsInChildren<MPActionStateBehaviour>(true)) {
            if (Accepts(*state))
                _actionStates.push_back(state);
        }
        // Copied in the same order, so the front of _actionStates is also the add-on's first
        // state.
        std::vector<NetworkStateBehaviour*> states(_actionStates.begin(), _actionStates.end());
        _stateMachine = std::make_unique<NetworkStateMachine>("PlayerActions", std::move(states));
        for (MPActionStateBehaviour* state : _actionStates)
            RegisterState(*state);
    }
    machines.push_back(_stateMachine.get());
}

void MPActionStateMachine::EnsureCollected() {
    if (_stateMachine && _stateMachine->IsBound())
        return;
    auto* controller = GetSceneObject().GetComponentInParent<NetworkStateMachineController>(true);
    if (controller == nullptr) {
        throw InvalidOperationError(fmt::format("{} needs a NetworkStateMachineController on its object.",
                                                GetType().Name()));
    }
    controller->CollectStateMachines();
}

void MPActionStateMachine::RegisterState(MPActionStateBehaviour& state) {
    const ActionStateKey key = state.ActionStateKey();
    auto [it, added] = _states.emplace(key, &state);
    if (added) {
        const auto bits = static_cast<std::uint32_t>(key);
        // A key of value 8 has one bit and goes to slot 3. A key of 0 or with several bits has no
        // slot and is found through the map alone.
        if (std::has_single_bit(bits))
            _statesByBit[static_cast<std::size_t>(std::countr_zero(bits))] = &state;
    }
    if (!added && it->second != &state) {
        throw std::invalid_argument(fmt::format("Two action states of one machine have the key {}.",
                                                static_cast<std::int32_t>(key)));
    }
}

MPActionStateBehaviour* MPActionStateMachine::CurrentState() const {
    if (!_stateMachine)
        return nullptr;
    // The cast needs no check because the machine was built solely from MPActionStateBehaviour
    // components.
    return static_cast<MPActionStateBehaviour*>(_stateMachine->ActiveState());
}

bool MPActionStateMachine::TryGetState(ActionStateKey key, MPActionStateBehaviour*& state) const {
    const auto bits = static_cast<std::uint32_t>(key);
    // A single-bit key is answered from the table alone, with no fallback to the map, so both must
    // be filled together.
    if (std::has_single_bit(bits)) {
        state = _statesByBit[static_cast<std::size_t>(std::countr_zero(bits))];
        return state != nullptr;
    }
    auto it = _states.find(key);
    state = it == _states.end() ? nullptr : it->second;
    return state != nullptr;
}

void MPActionStateMachine::Initialize() {
    EnsureCollected();
    for (NetworkStateBehaviour* state : _stateMachine->States()) {
        if (auto* typed = dynamic_cast<MPActionStateBehaviour*>(state))
            typed->Initialize();
    }
    // Activated directly and not through SetState, so the first state gets neither an entry-rule
    // check nor an entry record.
    if (!_actionStates.empty())
        _stateMachine->ForceActivateState(*_actionStates.front());
}

bool MPActionStateMachine::SetState(ActionStateKey stateKey, const ActionStateData* actionStateData, bool force) {
    if (_isTransitioning)
        throw InvalidOperationError("Error: Trying to switch states whilst already transitioning");
    // Placed after the check, so a nested call that throws leaves the outer transition's flag
    // raised.
    TransitionGuard transitioning(_isTransitioning);
    EnsureCollected();
    MPActionStateBehaviour* current = CurrentState();
    if (actionStateData == nullptr) {
        // The default record is allocated once and reused, so its key must be refreshed on each
        // request or the entry rule would judge an old state.
        if (_defaultStateData)
            _defaultStateData->FromActionStateKey = current != nullptr ? current->ActionStateKey() : ActionStateKey::None;
        else
            _defaultStateData = std::make_unique<ActionStateData>(current);
        actionStateData = _defaultStateData.get();
    }
    auto found = _states.find(stateKey);
    if (found == _states.end()) {
        throw std::out_of_range(fmt::format("{} has no action state for the key {}.", GetSceneObject().GetName(),
                                            static_cast<std::int32_t>(stateKey)));
    }
    MPActionStateBehaviour& state = *found->second;
    // The rule sees the key in the record, which for a caller's own record may differ from the
    // current state. A refusal returns before the entry step, so the target's values stay as they
    // were.
    if (!force && !state.CanEnter(actionStateData->FromActionStateKey))
        return false;
    // Must precede activation, so that the state already holds this request's values when its
    // enter hook runs.
    state.OnPreEnterState(*actionStateData);
    _stateMachine->ForceActivateState(state);
    return true;
}

}  // namespace orvo
