// Networked state machines: a named machine over an ordered list of state components of one networked
// object. A state's id is its index in that list. The active id, the previous id and the tick of the last
// change are networked state of the object (held by its NetworkStateMachineController), written only
// where the change is made (the state authority).
//
//   - Activation runs synchronously on the calling peer: the old state's OnExitState, the change tick is
//     recorded, the new state becomes active, its OnEnterState.
//   - Each tick the active state's OnFixedUpdate runs on the state authority and on the input authority,
//     never on a mere proxy.
//   - Each rendered frame, on every peer, from the replicated view: OnExitStateRender for the state last
//     shown and OnEnterStateRender for the new one the first time the view shows a change (states active
//     only between two renders are skipped), then OnRender for the active state, then OnAfterRender.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/network_behaviour.h"

namespace orvo {

class NetworkStateMachine;

/// One state of a machine: a component of the machine's networked object, with its own networked state.
class NetworkStateBehaviour : public NetworkBehaviour {
public:
    /// Guards consulted only by TryActivateState.
    virtual bool CanEnterState() { return true; }
    virtual bool CanExitState() { return true; }

    /// Only on the peer that changes the state (the state authority).
    virtual void OnEnterState() {}
    virtual void OnExitState() {}
    /// Each tick while active, on the state and input authority.
    virtual void OnFixedUpdate() {}
    /// Each rendered frame, on every peer, as the replicated view changes.
    virtual void OnEnterStateRender() {}
    virtual void OnRender() {}
    virtual void OnExitStateRender() {}
    /// After the frame's render hooks of the machine, on every peer, for every state of the machine that
    /// wants it (see SetAfterRenderWanted). The inherited one does nothing and, once called, takes the state
    /// out of the machine's after-render walk for good (its type has none of its own): an override never
    /// calls it.
    virtual void OnAfterRender() { SetAfterRenderWanted(false); }

    /// The machine and index, once the machine is collected; null and -1 before.
    NetworkStateMachine* Machine() const { return _machine; }
    int StateId() const { return _stateId; }
    bool IsActive() const;
    bool WantsAfterRender() const { return _afterRenderWanted; }

protected:
    /// A state whose OnAfterRender has nothing to do until something happens says so, and says so again
    /// when it has: the machine's after-render walk skips the states that do not want it, and the whole
    /// walk while none does. Every state wants it at first.
    void SetAfterRenderWanted(bool wanted);

private:
    friend class NetworkStateMachine;
    NetworkStateMachine* _machine = nullptr;
    int _stateId = -1;
    bool _afterRenderWanted = true;

    ORVO_TYPE(NetworkStateBehaviour, NetworkBehaviour);
};

class NetworkStateMachineController;

class NetworkStateMachine {
public:
    /// The states stay owned by their object; the machine must not outlive it.
    NetworkStateMachine(std::string name, std::vector<NetworkStateBehaviour*> states);
    NetworkStateMachine(const NetworkStateMachine&) = delete;
    NetworkStateMachine& operator=(const NetworkStateMachine&) = delete;
    ~NetworkStateMachine();

    const std::string& Name() const { return _name; }
    const std::vector<NetworkStateBehaviour*>& States() const { return _states; }
    bool IsBound() const { return _controller != nullptr; }

    /// Activates the state without consulting any guard. When it is already active nothing happens and
    /// the result is false, unless `reset` asks to leave and enter it again. Throws std::out_of_range for
    /// an id outside the list and InvalidOperationError before the machine is bound.
    bool ForceActivateState(int stateId, bool reset = false);
    bool ForceActivateState(const NetworkStateBehaviour& state, bool reset = false);
    /// As ForceActivateState, but refused (false) when the active state's CanExitState or the new
    /// state's CanEnterState says no.
    bool TryActivateState(int stateId);

    /// The replicated view: -1 while no state was activated. (Asked many times a tick: answered here.)
    inline int ActiveStateId() const;
    int PreviousStateId() const;
    std::int32_t StateChangeTick() const;
    inline NetworkStateBehaviour* ActiveState() const;
    NetworkStateBehaviour* PreviousState() const;

private:
    friend class NetworkStateMachineController;
    friend class NetworkStateBehaviour;  // keeps _afterRenderMask
    NetworkStateBehaviour* StateAt(int stateId) const {
        // The replicated id came from the host: anything outside the list shows as no state.
        if (stateId < 0 || stateId >= static_cast<int>(_states.size()))
            return nullptr;
        return _states[static_cast<std::size_t>(stateId)];
    }
    void Bind(NetworkStateMachineController& controller, int slot);
    void Unbind();
    void FixedUpdate();
    void Render();

    std::string _name;
    std::vector<NetworkStateBehaviour*> _states;
    NetworkStateMachineController* _controller = nullptr;
    int _slot = -1;
    int _renderedStateId = -1;  // what this peer's render hooks last showed
    /// The active state as last read, and the controller's state version it was read at: the words change
    /// only with that version (written, received, made or released). Cleared by Bind and Unbind.
    static constexpr std::uint64_t kNotRead = ~std::uint64_t{0};
    mutable NetworkStateBehaviour* _activeRead = nullptr;
    mutable std::uint64_t _activeReadAt = kNotRead;
    /// Bit i: state i (below kMaskedStates) wants OnAfterRender; kept by SetAfterRenderWanted, so that the
    /// after-render walk visits only those instead of asking every state.
    static constexpr std::size_t kMaskedStates = 64;
    std::uint64_t _afterRenderMask = 0;
};

/// Implemented by a component that owns state machines; the controller on the same object collects them.
class INetworkStateMachineOwner {
public:
    virtual ~INetworkStateMachineOwner() = default;
    virtual void CollectStateMachines(std::vector<NetworkStateMachine*>& machines) = 0;
};

/// Holds the networked view of every machine of its object, ticks and renders them. One per networked
/// object, at most kMaxMachines machines.
class NetworkStateMachineController : public NetworkBehaviour {
public:
    static constexpr std::size_t kMaxMachines = 4;

    /// Asks every owner in the object's tree for its machines and binds them, once; later calls do
    /// nothing. Spawned calls it; owners may call it earlier (in the before-spawn step, where the state is
    /// already writable). Throws InvalidOperationError past kMaxMachines or for two machines of one name.
    void CollectStateMachines();
    const std::vector<NetworkStateMachine*>& Machines() const { return _machines; }

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    void FixedUpdateNetwork() override;
    void Render() override;
    void OnDestroy() override;

    /// Words per machine: active id + 1 (0 = none), previous id + 1, change tick.
    using MachineWords = NetworkArray<std::int32_t, kMaxMachines * 3>;

private:
    friend class NetworkStateMachine;
    void Forget(NetworkStateMachine& machine);
    /// Visits the machines bound when the walk starts that are still bound when their turn comes.
    template <typename F>
    void ForEachMachine(F&& visit);

    Networked<MachineWords> _machineWords;
    std::vector<NetworkStateMachine*> _machines;
    bool _collected = false;

    ORVO_TYPE(NetworkStateMachineController, NetworkBehaviour);
};

int NetworkStateMachine::ActiveStateId() const {
    if (_controller == nullptr)
        return -1;
    return _controller->_machineWords.At(static_cast<std::size_t>(_slot) * 3) - 1;
}

NetworkStateBehaviour* NetworkStateMachine::ActiveState() const {
    if (_controller == nullptr)
        return nullptr;
    const std::uint64_t version = _controller->StateVersion();
    if (version != _activeReadAt) {
        _activeRead = StateAt(ActiveStateId());
        _activeReadAt = version;
    }
    return _activeRead;
}

}  // namespace orvo
