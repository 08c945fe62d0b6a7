/*
 * Gives the shared test objects their type info, remote calls, prefab and start arguments.
 * RegisterTestPrefabs has to run before anything spawns CounterPrefab(), since the key finds the
 * factory only through the global table.
 */
#include "test_objects.h"

namespace orvo::nettest {

// The order of these calls is the order of the state words, which tests index directly: the three
// ints take words 0 to 2, so _position starts at 3.
ORVO_REGISTER(Counter) {
    type.Field("_ticks", &Counter::_ticks)
        .Field("_bumps", &Counter::_bumps)
        .Field("_ownerCalls", &Counter::_ownerCalls);
    type.Field("_position", &Counter::_position)
        .Field("_label", &Counter::_label)
        .Field("_flag", &Counter::_flag);
    type.Field("_small", &Counter::_small).Field("_ready", &Counter::_ready);
}
ORVO_RPC(Counter, RPC_Bump, RpcSources::All)
ORVO_RPC(Counter, RPC_OwnerOnly, RpcSources::InputAuthority)
ORVO_RPC(Counter, RPC_Ready, RpcSources::All)

StartGameArgs LoopbackArgs(GameMode mode, const std::string& session,
                           std::shared_ptr<LoopbackNetwork> network) {
    StartGameArgs args;
    args.gameMode = mode;
    args.sessionName = session;
    args.loopback = std::move(network);
    return args;
}

NetworkPrefabRef CounterPrefab() {
    return NetworkPrefabRef::FromKey("Test/Counter");
}

void RegisterTestPrefabs() {
    NetworkPrefabTable::Global().Register(CounterPrefab(), [] {
        auto object = NetworkObject::MakeDetached("Counter");
        object->GetComponent<NetworkObject>()->AddBehaviour<Counter>();
        return object;
    });
}

}  // namespace orvo::nettest
