/*
 * Runs a host and a client in one process over a loopback network and checks how a networked state
 * machine behaves on both. Each test spawns a prefab that carries a machine and four states,
 * changes state on the host, steps both runners frame by frame, and then compares hook counters.
 * Every peer builds its own copy of the object, so a counter tells what ran on that peer alone.
 * Changes made on the host can be read there at once, but the client is only checked after some
 * frames have been stepped.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "engine/net/state_machine/network_state_machine.h"

namespace orvo {
namespace {

/// Counts every hook it receives on its own peer.
class CountingState : public NetworkStateBehaviour {
public:
    bool CanEnterState() override { return mayEnter; }
    bool CanExitState() override { return mayExit; }
    void OnEnterState() override { ++enters; }
    void OnExitState() override { ++exits; }
    void OnFixedUpdate() override { ++ticks; }
    void OnEnterStateRender() override { ++renderEnters; }
    void OnRender() override { ++renders; }
    void OnExitStateRender() override { ++renderExits; }
    // Counts before it switches itself off, so the frame in which a state stops still adds one.
    void OnAfterRender() override {
        ++afterRenders;
        if (stopAfterRender)
            SetAfterRenderWanted(false);
    }
    void WantAfterRender(bool wanted) { SetAfterRenderWanted(wanted); }

    // Both guards agree by default; a test turns one off to see who asks it.
    bool mayEnter = true, mayExit = true, stopAfterRender = false;
    int enters = 0, exits = 0, ticks = 0, renderEnters = 0, renders = 0, renderExits = 0, afterRenders = 0;

    ORVO_TYPE(CountingState, NetworkStateBehaviour);
};

/// A state with none of the render hooks of its own.
class PlainState : public NetworkStateBehaviour {
    ORVO_TYPE(PlainState, NetworkStateBehaviour);
};

class MachineOwner : public NetworkBehaviour, public INetworkStateMachineOwner {
public:
    // A state's id is its index in this list: the `CountingState` components get 0 to 2 and
    // `PlainState` gets 3. The tests rely on these numbers, so a new state type must not be put in
    // before the last one. The caller receives a plain pointer, while the machine stays owned by
    // this behaviour.
    void CollectStateMachines(std::vector<NetworkStateMachine*>& machines) override {
        std::vector<NetworkStateBehaviour*> states;
        for (auto* state : GetSceneObject().GetComponents<CountingState>())
            states.push_back(state);
        states.push_back(GetSceneObject().GetComponent<PlainState>());  // the last id
        machine = std::make_unique<NetworkStateMachine>("PlayerActions", states);
        machines.push_back(machine.get());
    }
    // Valid for ids 0 to 2 only. Id 3 is a `PlainState`, and the unchecked cast would be undefined
    // behaviour for it.
    CountingState& State(int id) const { return static_cast<CountingState&>(*machine->States()[id]); }
    std::unique_ptr<NetworkStateMachine> machine;

    ORVO_TYPE(MachineOwner, NetworkBehaviour);
};

ORVO_REGISTER(CountingState) {}
ORVO_REGISTER(PlainState) {}
ORVO_REGISTER(MachineOwner) {}

const NetworkPrefabRef kMachinePrefab = NetworkPrefabRef::FromKey("Test/StateMachine");

struct MachineSession {
    MachineSession() {
        // Registered before either runner starts. The table is shared by the whole process, so one
        // entry serves both host and client. The factory captures nothing and can outlive this
        // session.
        NetworkPrefabTable::Global().Register(kMachinePrefab, [] {
            auto root = NetworkObject::MakeDetached("Machine");
            auto& object = *root->GetComponent<NetworkObject>();
            object.AddBehaviour<NetworkStateMachineController>();
            object.AddBehaviour<MachineOwner>();
            for (int i = 0; i < 3; ++i)
                object.AddBehaviour<CountingState>();
            object.AddBehaviour<PlainState>();
            return root;
        });
        StartGameArgs args;
        args.gameMode = GameMode::Host;
        args.sessionName = "machines";
        args.loopback = network;
        host->StartGame(args);
        // The same arguments are reused, so the client keeps the session name and the loopback
        // network that the host was started with.
        args.gameMode = GameMode::Client;
        args.connectionToken = {'c'};
        client->StartGame(args);
        Step(3);
    }
    // The host updates first in every frame, then the client, each by a sixtieth of a second.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host->Update(1.0f / 60);
            client->Update(1.0f / 60);
        }
    }
    // Returns the host's copy and remembers its id for `OnClient`. A second spawn overwrites that
    // id, so a test with two objects has to save the first one.
    MachineOwner& Spawn(PlayerRef inputAuthority = PlayerRef::None()) {
        NetworkObject* object = host->Spawn(kMachinePrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), inputAuthority);
        id = object->Id();
        return *object->GetBehaviour<MachineOwner>();
    }
    // Gives the client's own copy of the last spawned object, with its own machine and counters,
    // or null while the client doesn't have it.
    MachineOwner* OnClient() const {
        NetworkObject* seen = client->FindObject(id);
        return seen != nullptr ? seen->GetBehaviour<MachineOwner>() : nullptr;
    }
    // Declared before the runners, so the session lets go of the network after it has let go of
    // them.
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
    NetworkId id;
};

TEST(NetStateMachine, ForcedActivationRunsExitThenEnterOnlyOnAChange) {
    MachineSession session;
    MachineOwner& owner = session.Spawn();
    NetworkStateMachine& machine = *owner.machine;
    ASSERT_TRUE(machine.IsBound());
    // Nothing is active until the first activation; there is no default state.
    EXPECT_EQ(machine.ActiveState(), nullptr);

    EXPECT_TRUE(machine.ForceActivateState(0));
    EXPECT_FALSE(machine.ForceActivateState(0));  // already active: nothing happens
    EXPECT_EQ(owner.State(0).enters, 1);
    EXPECT_EQ(owner.State(0).exits, 0);

    owner.State(1).mayEnter = false;  // guards are never consulted by a forced activation
    EXPECT_TRUE(machine.ForceActivateState(1));
    EXPECT_EQ(owner.State(0).exits, 1);
    EXPECT_EQ(owner.State(1).enters, 1);
    EXPECT_EQ(machine.ActiveStateId(), 1);
    EXPECT_EQ(machine.PreviousStateId(), 0);
    // No frame has been stepped since the change, so the host is still on the tick that was
    // recorded.
    EXPECT_EQ(machine.StateChangeTick(), session.host->Tick());

    // With `reset` the active state is left and entered again, which takes its enters from 1 to 2.
    // Without it the call would return false, as it did for state 0.
    EXPECT_TRUE(machine.ForceActivateState(1, /*reset=*/true));
    EXPECT_EQ(owner.State(1).exits, 1);
    EXPECT_EQ(owner.State(1).enters, 2);

    // Four states make 3 the last valid id, so the size itself is the first one out of range.
    EXPECT_THROW(machine.ForceActivateState(static_cast<int>(machine.States().size())), std::out_of_range);
    EXPECT_THROW(machine.ForceActivateState(-1), std::out_of_range);
}

TEST(NetStateMachine, TheActiveStateFollowsEveryChangeOnEachPeerAndGoesWithTheObject) {
    MachineSession session;
    MachineOwner& owner = session.Spawn();
    NetworkStateMachine& machine = *owner.machine;
    session.Step(5);
    MachineOwner* seen = session.OnClient();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->machine->ActiveState(), nullptr);
    // Moves up, down and back to a state used before, so an answer kept from an earlier change
    // would show.
    for (int id : {0, 2, 1, 2}) {
        machine.ForceActivateState(id);
        EXPECT_EQ(machine.ActiveState(), machine.States()[id]) << "read right after the write";
        session.Step(5);
        EXPECT_EQ(seen->machine->ActiveState(), seen->machine->States()[id]) << "read after the snapshot";
        // Reads again with no frame in between: a repeated lookup must give the same state.
        EXPECT_EQ(seen->machine->ActiveState(), seen->machine->States()[id]);
    }
    session.host->Despawn(*owner.Object());
    EXPECT_EQ(machine.ActiveState(), nullptr);  // unbound with its object, though it was read just before
}

TEST(NetStateMachine, TryActivationAsksBothGuards) {
    MachineSession session;
    MachineOwner& owner = session.Spawn();
    NetworkStateMachine& machine = *owner.machine;
    machine.ForceActivateState(0);
    owner.State(0).mayExit = false;
    // State 1 would accept, but the active state refuses to leave.
    EXPECT_FALSE(machine.TryActivateState(1));
    owner.State(0).mayExit = true;
    owner.State(1).mayEnter = false;
    // Now the active state may leave and the target refuses; either guard alone is enough to stop
    // the change.
    EXPECT_FALSE(machine.TryActivateState(1));
    EXPECT_TRUE(machine.TryActivateState(2));
    EXPECT_EQ(machine.ActiveStateId(), 2);
    // A refused attempt must not run the target's enter hook.
    EXPECT_EQ(owner.State(1).enters, 0);
}

TEST(NetStateMachine, TicksRunOnTheStateAndInputAuthorityButNotOnAProxy) {
    MachineSession session;
    MachineOwner& proxied = session.Spawn();
    // Saved now because the next `Spawn` replaces `session.id`.
    NetworkId proxiedId = session.id;
    proxied.machine->ForceActivateState(0);
    // The client's player gets input authority over this object, so the client ticks its active
    // state too. For the first object the client is only a proxy.
    MachineOwner& owned = session.Spawn(session.client->LocalPlayer());
    owned.machine->ForceActivateState(0);
    session.Step(20);
    // A loose bound for 20 frames: the test doesn't rely on exactly one tick per frame.
    EXPECT_GT(proxied.State(0).ticks, 10);
    EXPECT_EQ(proxied.State(1).ticks, 0);

    MachineOwner* ownedOnClient = session.OnClient();
    ASSERT_NE(ownedOnClient, nullptr);
    EXPECT_GT(ownedOnClient->State(0).ticks, 0);
    // Points `OnClient` back at the first object.
    session.id = proxiedId;
    MachineOwner* proxyOnClient = session.OnClient();
    ASSERT_NE(proxyOnClient, nullptr);
    EXPECT_EQ(proxyOnClient->State(0).ticks, 0);
    EXPECT_EQ(proxyOnClient->State(0).enters, 0);  // enter and exit run only where the change is made
}

TEST(NetStateMachine, EveryPeerRendersEntriesAndExitsFromTheReplicatedView) {
    MachineSession session;
    MachineOwner& owner = session.Spawn();
    owner.machine->ForceActivateState(0);
    session.Step(20);
    MachineOwner* seen = session.OnClient();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->machine->ActiveStateId(), 0);
    EXPECT_EQ(seen->State(0).renderEnters, 1);
    // Well below the 20 frames stepped, since the client can only render the state once it has
    // received the object.
    EXPECT_GT(seen->State(0).renders, 10);
    EXPECT_EQ(owner.State(0).renderEnters, 1);  // the host renders too

    // Two changes between renders: the view skips state 1 altogether.
    owner.machine->ForceActivateState(1);
    // No frame is stepped between the two calls, so neither peer renders while state 1 is active.
    owner.machine->ForceActivateState(2);
    session.Step(20);
    for (MachineOwner* peer : {&owner, seen}) {
        EXPECT_EQ(peer->State(0).renderExits, 1);
        EXPECT_EQ(peer->State(1).renderEnters, 0);
        EXPECT_EQ(peer->State(1).renderExits, 0);
        EXPECT_EQ(peer->State(2).renderEnters, 1);
    }
    // The previous id comes from the last change, 1 to 2, and not from what was rendered: the
    // client reports state 1 although it never showed it.
    EXPECT_EQ(seen->machine->PreviousStateId(), 1);
}

TEST(NetStateMachine, AfterRenderReachesEveryStateThatWantsItEachFrame) {
    MachineSession session;
    MachineOwner& owner = session.Spawn();
    // One frame lets every state's after-render hook run once, which is when `PlainState` drops
    // out.
    session.Step();
    EXPECT_FALSE(owner.machine->States()[3]->WantsAfterRender());  // its inherited hook ran: left out
    owner.State(1).WantAfterRender(false);
    owner.State(2).stopAfterRender = true;  // stops inside its own next after-render
    // Baselines are taken after that first frame, so the checks below count only later frames. No
    // state is activated in this test: the hook reaches inactive states as well.
    std::array<int, 3> before{};
    for (int id = 0; id < 3; ++id)
        before[id] = owner.State(id).afterRenders;
    session.Step(4);
    EXPECT_EQ(owner.State(0).afterRenders, before[0] + 4);
    EXPECT_EQ(owner.State(1).afterRenders, before[1]);
    // State 2 is reached in the first of the four frames, stops itself there and misses the other
    // three.
    EXPECT_EQ(owner.State(2).afterRenders, before[2] + 1);

    // None wants it, then one asks again: it is reached from the next frame on, the others stay out.
    owner.State(0).WantAfterRender(false);
    session.Step(2);
    EXPECT_EQ(owner.State(0).afterRenders, before[0] + 4);
    owner.State(1).WantAfterRender(true);
    session.Step(3);
    EXPECT_EQ(owner.State(1).afterRenders, before[1] + 3);
    EXPECT_EQ(owner.State(0).afterRenders, before[0] + 4);
    EXPECT_EQ(owner.State(2).afterRenders, before[2] + 1);
}

}  // namespace
}  // namespace orvo
