// Small networked objects shared by the tests and the second-process peer.
#pragma once
#include <set>

#include "engine/net/network_runner.h"
#include "engine/net/tick_timer.h"

namespace orvo::nettest {

class Counter : public NetworkBehaviour {
public:
    void FixedUpdateNetwork() override {
        if (HasStateAuthority())
            _ticks = _ticks + 1;
    }
    void RPC_Bump(const RpcInfo& info) {
        _bumps = _bumps + 1;
        lastSender = info.source;
    }
    void RPC_OwnerOnly(const RpcInfo& info) { _ownerCalls = _ownerCalls + 1; }
    /// Counts each sender once, however often it calls.
    void RPC_Ready(const RpcInfo& info) {
        readySenders.insert(info.source);
        _ready = static_cast<std::int32_t>(readySenders.size());
    }

    Networked<std::int32_t> _ticks;
    Networked<std::int32_t> _bumps;
    Networked<std::int32_t> _ownerCalls;
    Networked<glm::vec3> _position{glm::vec3(1, 2, 3)};
    Networked<NetworkString<32>> _label{"start"};
    Networked<bool> _flag;
    Networked<std::uint8_t> _small{7};
    Networked<std::int32_t> _ready;
    PlayerRef lastSender;
    std::set<PlayerRef> readySenders;

    ORVO_TYPE(Counter, NetworkBehaviour);
};

/// Records each tick's input as the host sees it.
struct PadInput {
    std::int32_t tick = 0;
    float stick = 0;
};

NetworkPrefabRef CounterPrefab();
void RegisterTestPrefabs();
/// Start arguments for the session `session` in the one-process `network`.
StartGameArgs LoopbackArgs(GameMode mode, const std::string& session,
                           std::shared_ptr<LoopbackNetwork> network);

}  // namespace orvo::nettest
