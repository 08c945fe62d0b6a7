/*
 * Runs the state machines of a networked object, whose active state, previous state and change
 * tick live in the controller's networked words. On spawn the controller gathers the machines from
 * the owners in its object's tree and binds each to a slot of three words; before that a machine
 * cannot be activated. An activation calls the exit and enter hooks at once and writes the words
 * between them. Render works apart from this: it compares the active state with the one it last
 * showed and calls the render hooks from the difference.
 */
#include "engine/net/state_machine/network_state_machine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/net/network_runner.h"

namespace orvo {

ORVO_REGISTER(NetworkStateBehaviour) {}

ORVO_REGISTER(NetworkStateMachineController) {
    type.Field("_machineWords", &NetworkStateMachineController::_machineWords);
}

bool NetworkStateBehaviour::IsActive() const {
    return _machine != nullptr && _machine->ActiveState() == this;
}

// Keeps the flag and the machine's mask in step, since Render goes by the mask for machines of up
// to kMaskedStates states and by the flag for larger ones. State 3 owns bit 3, value 8.
void NetworkStateBehaviour::SetAfterRenderWanted(bool wanted) {
    if (_afterRenderWanted == wanted)
        return;
    _afterRenderWanted = wanted;
    if (_machine != nullptr && static_cast<std::size_t>(_stateId) < NetworkStateMachine::kMaskedStates) {
        const std::uint64_t bit = std::uint64_t{1} << _stateId;
        _machine->_afterRenderMask =
            wanted ? _machine->_afterRenderMask | bit : _machine->_afterRenderMask & ~bit;
    }
}

// ---------------------------------------------------------------------------------------------- machine

NetworkStateMachine::NetworkStateMachine(std::string name, std::vector<NetworkStateBehaviour*> states)
    : _name(std::move(name)), _states(std::move(states)) {
    // A state's id is its place in this list, and ids are what the networked words carry, so every
    // peer must list the states in the same order.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        NetworkStateBehaviour* state = _states[i];
        if (state == nullptr) {
            throw std::invalid_argument(fmt::format("State {} of machine \"{}\" is missing.", i, _name));
        }
        // This also refuses a state listed twice, as its first place has already set _machine.
        if (state->_machine != nullptr) {
            throw std::invalid_argument(fmt::format("State {} of machine \"{}\" already belongs to \"{}\".", i,
                                                    _name, state->_machine->Name()));
        }
        state->_machine = this;
        state->_stateId = static_cast<int>(i);
        // Picks up a wish made before the state had a machine, when there was no mask to change.
        if (i < kMaskedStates && state->_afterRenderWanted)
            _afterRenderMask |= std::uint64_t{1} << i;
    }
}

// Leaves the controller's list first, so no pointer to this machine stays there, then frees the
// states to join another machine. The states are read here, so they must outlive the machine.
NetworkStateMachine::~NetworkStateMachine() {
    if (_controller != nullptr)
        _controller->Forget(*this);
    for (NetworkStateBehaviour* state : _states) {
        if (state->_machine == this) {
            state->_machine = nullptr;
            state->_stateId = -1;
        }
    }
}

void NetworkStateMachine::Bind(NetworkStateMachineController& controller, int slot) {
    _controller = &controller;
    _slot = slot;
    // With no state shown yet, the first Render after binding runs the enter render hook of
    // whatever state is active by then.
    _renderedStateId = -1;
    _activeReadAt = kNotRead;
}

void NetworkStateMachine::Unbind() {
    _controller = nullptr;
    _slot = -1;
    _activeReadAt = kNotRead;
}

int NetworkStateMachine::PreviousStateId() const {
    if (_controller == nullptr)
        return -1;
    // Ids are stored plus one, so a word of 0 reads as -1, no state. Slot 2 reads word 2 * 3 + 1 =
    // 7, where a 4 means state 3.
    return _controller->_machineWords.At(static_cast<std::size_t>(_slot) * 3 + 1) - 1;
}

std::int32_t NetworkStateMachine::StateChangeTick() const {
    if (_controller == nullptr)
        return 0;
    return _controller->_machineWords.At(static_cast<std::size_t>(_slot) * 3 + 2);
}

NetworkStateBehaviour* NetworkStateMachine::PreviousState() const {
    return StateAt(PreviousStateId());
}

bool NetworkStateMachine::ForceActivateState(const NetworkStateBehaviour& state, bool reset) {
    if (state._machine != this) {
        throw std::invalid_argument(fmt::format("The state is not one of machine \"{}\".", _name));
    }
    return ForceActivateState(state._stateId, reset);
}

// Switches without asking CanExitState or CanEnterState. With `reset` the active state may be
// activated again: it exits, enters and becomes its own previous state, with a new change tick.
bool NetworkStateMachine::ForceActivateState(int stateId, bool reset) {
    if (_controller == nullptr) {
        throw InvalidOperationError(
            fmt::format("Machine \"{}\" is activated before its object collected it.", _name));
    }
    NetworkStateBehaviour* next = StateAt(stateId);
    if (next == nullptr) {
        throw std::out_of_range(
            fmt::format("Machine \"{}\" has no state {} (it has {}).", _name, stateId, _states.size()));
    }
    const int activeId = ActiveStateId();
    if (activeId == stateId && !reset)
        return false;
    // The exit hook runs before the words change and the enter hook after, so each runs while its
    // own state is the active one.
    if (NetworkStateBehaviour* active = StateAt(activeId))
        active->OnExitState();
    NetworkRunner* runner = _controller->Runner();
    const std::int32_t tick = runner != nullptr ? runner->Tick() : 0;
    const auto base = static_cast<std::size_t>(_slot) * 3;
    // One Modify writes the three words together. Going from state 1 to state 3 at tick 500 in
    // slot 2 sets word 7 to 2, word 6 to 4 and word 8 to 500.
    _controller->_machineWords.Modify([&](auto& words) {
        words[base + 1] = activeId + 1;
        words[base] = stateId + 1;
        words[base + 2] = tick;
    });
    next->OnEnterState();
    return true;
}

bool NetworkStateMachine::TryActivateState(int stateId) {
    NetworkStateBehaviour* next = StateAt(stateId);
    if (next == nullptr) {
        throw std::out_of_range(
            fmt::format("Machine \"{}\" has no state {} (it has {}).", _name, stateId, _states.size()));
    }
    NetworkStateBehaviour* active = ActiveState();
    if (active == next)
        return false;
    // Both sides can refuse; with no active state only the next one is asked. A refusal returns
    // false, while an id the machine does not have throws above.
    if ((active != nullptr && !active->CanExitState()) || !next->CanEnterState())
        return false;
    return ForceActivateState(stateId);
}

void NetworkStateMachine::FixedUpdate() {
    // The active state is looked up once, so a state activated inside this hook gets its first
    // tick at the next update.
    if (NetworkStateBehaviour* active = ActiveState())
        active->OnFixedUpdate();
}

void NetworkStateMachine::Render() {
    // Only the state active at this moment counts. Going from 1 to 2 to 3 between two renders
    // shows the exit of 1 and the entry of 3, and a reset of the shown state runs no enter or exit
    // render hook.
    const int shown = ActiveStateId();
    if (shown != _renderedStateId) {
        NetworkStateBehaviour* left = StateAt(_renderedStateId);
        _renderedStateId = shown;
        if (left != nullptr)
            left->OnExitStateRender();
        // An exit hook may have changed or torn down the machine: show what is active now.
        if (_controller == nullptr)
            return;
        if (NetworkStateBehaviour* entered = StateAt(_renderedStateId))
            entered->OnEnterStateRender();
    }
    // The enter hook may have unbound the machine as well; the loops below test _controller for
    // the same reason after each hook.
    if (_controller == nullptr)
        return;
    if (NetworkStateBehaviour* active = StateAt(_renderedStateId))
        active->OnRender();
    // The list of states is fixed at construction: read once, not at every step.
    NetworkStateBehaviour* const* states = _states.data();
    const std::size_t count = _states.size();
    if (count <= kMaskedStates) {
        // In state order, over the states that want it as the walk reaches them: one whose flag an earlier
        // state's hook changed is seen as it is now.
        std::size_t next = 0;
        while (next < count && _controller != nullptr) {
            // Drops the bits of states already passed. With states 1, 3 and 4 wanted and next at
            // 2, bits 3 and 4 remain and state 3 is taken.
            const std::uint64_t ahead = _afterRenderMask & (~std::uint64_t{0} << next);
            if (ahead == 0)
                return;
            // Bits are set only for ids in the list, so the lowest one left is a valid index.
            const auto i = static_cast<std::size_t>(std::countr_zero(ahead));
            states[i]->OnAfterRender();
            next = i + 1;
        }
        return;
    }
    for (std::size_t i = 0; i < count && _controller != nullptr; ++i) {
        if (states[i]->_afterRenderWanted)
            states[i]->OnAfterRender();
    }
}

// ---------------------------------------------------------------------------------------------- controller

void NetworkStateMachineController::CollectStateMachines() {
    if (_collected)
        return;
    // Set before the walk, so a call made during it returns at once. Despawned clears it, and a
    // later spawn collects anew.
    _collected = true;
    std::vector<NetworkStateMachine*> found;
    GetSceneObject().ForEachInTree([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (auto* owner = dynamic_cast<INetworkStateMachineOwner*>(component.get()))
                owner->CollectStateMachines(found);
        }
    });
    // The order found decides the slots, so peers must build the object's tree and its owners
    // alike for a slot to mean the same machine.
    for (NetworkStateMachine* machine : found) {
        // A machine reported twice keeps its first slot.
        if (machine == nullptr || machine->_controller == this)
            continue;
        if (_machines.size() == kMaxMachines) {
            throw InvalidOperationError(fmt::format("An object holds at most {} state machines; \"{}\" is one too many.",
                                                    kMaxMachines, machine->Name()));
        }
        for (NetworkStateMachine* other : _machines) {
            if (other->Name() == machine->Name()) {
                throw InvalidOperationError(
                    fmt::format("Two state machines of one object are named \"{}\".", machine->Name()));
            }
        }
        // The first machine gets words 0 to 2, the second 3 to 5.
        machine->Bind(*this, static_cast<int>(_machines.size()));
        _machines.push_back(machine);
    }
}

void NetworkStateMachineController::Forget(NetworkStateMachine& machine) {
    // Called from the machine's destructor. The other machines keep the slots they were bound
    // with, so their words do not move.
    std::erase(_machines, &machine);
}

void NetworkStateMachineController::Spawned() {
    CollectStateMachines();
}

void NetworkStateMachineController::Despawned(NetworkRunner& runner, bool hasState) {
    for (NetworkStateMachine* machine : _machines)
        machine->Unbind();
    _machines.clear();
    _collected = false;
}

void NetworkStateMachineController::OnDestroy() {
    // A machine that outlives the controller must not keep a pointer to it.
    for (NetworkStateMachine* machine : _machines)
        machine->Unbind();
    _machines.clear();
}

void NetworkStateMachineController::FixedUpdateNetwork() {
    if (!HasStateAuthority() && !HasInputAuthority())
        return;  // a proxy only shows the replicated view
    // A state's tick may add or drop machines (a despawn): walk a copy, skipping the ones gone.
    ForEachMachine([](NetworkStateMachine& machine) { machine.FixedUpdate(); });
}

template <typename F>
void NetworkStateMachineController::ForEachMachine(F&& visit) {
    if (_machines.size() == 1) {
        visit(*_machines.front());  // the usual case: nothing can have changed before its turn
        return;
    }
    std::array<NetworkStateMachine*, kMaxMachines> machines{};  // never more: CollectStateMachines refuses
    const std::size_t count = std::min(_machines.size(), kMaxMachines);
    std::copy_n(_machines.begin(), count, machines.begin());
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer is only compared until it is found in the live list. If machine A's
        // hook destroys B, Forget has taken B out, so B is passed over and C still gets its turn.
        if (std::find(_machines.begin(), _machines.end(), machines[i]) != _machines.end())
            visit(*machines[i]);
    }
}

void NetworkStateMachineController::Render() {
    // Unlike the fixed update this has no authority test, so proxies run the render hooks too.
    ForEachMachine([](NetworkStateMachine& machine) { machine.Render(); });
}

}  // namespace orvo
