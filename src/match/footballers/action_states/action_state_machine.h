// A player's action-state machine: every change of the footballer's action goes through SetState, on
// the host. It sits on the networked state-machine add-on (machine "PlayerActions"), whose states are the
// player's action-state components in component order; the first is the state the player starts in.
#pragma once
#include <array>
#include <map>
#include <memory>

#include "match/footballers/action_states/action_state_behaviour.h"

namespace orvo {

class MPActionStateMachine : public NetworkBehaviour, public INetworkStateMachineOwner {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayerStateMachine; }

    /// The add-on's active state; null before the first activation.
    MPActionStateBehaviour* CurrentState() const;
    /// Host, from the player's initialisation: initialises every state and activates the first one.
    void Initialize();
    /// The only way to change the action. Unforced requests must pass the state's entry rule; forced ones
    /// skip every rule, the cooldown included. True when the state was entered or was already active (its
    /// entry step then ran again; it was neither left nor re-entered). Throws when called while another
    /// SetState runs ("Error: Trying to switch states whilst already transitioning") and
    /// std::out_of_range for a key without a state.
    bool SetState(ActionStateKey stateKey, const ActionStateData* actionStateData = nullptr, bool force = false);
    bool TryGetState(ActionStateKey key, MPActionStateBehaviour*& state) const;
    /// Adds the state under its key; a second state with the same key is refused with an error.
    void RegisterState(MPActionStateBehaviour& state);

    NetworkStateMachine* StateMachine() const { return _stateMachine.get(); }
    bool IsTransitioning() const { return _isTransitioning; }

    void CollectStateMachines(std::vector<NetworkStateMachine*>& machines) override;

protected:
    /// Whether `state` belongs to this kind of machine.
    virtual bool Accepts(const MPActionStateBehaviour& state) const { return true; }

private:
    /// Collects through the object's controller (the state is writable from the before-spawn step on).
    void EnsureCollected();

    std::vector<MPActionStateBehaviour*> _actionStates;
    std::unique_ptr<NetworkStateMachine> _stateMachine;
    std::map<ActionStateKey, MPActionStateBehaviour*> _states;
    /// The map's entries again by the key's one bit (every state's key is a single flag): the per-tick state
    /// queries find their state without walking the map. Kept beside the map wherever it changes.
    std::array<MPActionStateBehaviour*, 32> _statesByBit{};
    bool _isTransitioning = false;
    std::unique_ptr<ActionStateData> _defaultStateData;

    ORVO_TYPE(MPActionStateMachine, NetworkBehaviour);
};

class MPSoccerPlayerActionStateMachine : public MPActionStateMachine {
public:
    MPSoccerPlayerActionStateBehaviour* CurrentState() const {
        return static_cast<MPSoccerPlayerActionStateBehaviour*>(MPActionStateMachine::CurrentState());
    }

protected:
    bool Accepts(const MPActionStateBehaviour& state) const override {
        return dynamic_cast<const MPSoccerPlayerActionStateBehaviour*>(&state) != nullptr;
    }

    ORVO_TYPE(MPSoccerPlayerActionStateMachine, MPActionStateMachine);
};

}  // namespace orvo
