// Remote procedure calls: checked on the server, sent by clients.
#include "engine/net/network_runner.h"

#include "engine/core/log.h"
#include "engine/net/network_runner_limits.h"

namespace orvo {

using namespace runner_detail;

namespace {

/// The remote call being handled, for the length of its handler; the outer one is back however it ends.
class CurrentRpcScope {
public:
    // Runs a remote procedure on the host, either for a client's packet or for the host's own
    // call, while a client only sends the request. Both local paths look the name up with FindRpc
    // and hold a CurrentRpcScope around the handler, so _currentRpc describes the innermost call
    // and nested calls unwind in order.
    CurrentRpcScope(const RpcInfo*& slot, const RpcInfo* info) : _slot(slot), _outer(slot) { slot = info; }
    ~CurrentRpcScope() { _slot = _outer; }
    CurrentRpcScope(const CurrentRpcScope&) = delete;
    CurrentRpcScope& operator=(const CurrentRpcScope&) = delete;

private:
    const RpcInfo*& _slot;
    const RpcInfo* _outer;
};

}  // namespace

void NetworkRunner::OnRpc(ConnectionId connection, const RpcMessage& rpc) {
    Player* player = PlayerByConnection(connection);
    if (player == nullptr)
        return Drop(connection, "a remote call before the join was accepted");
    // Each refusal is counted and logged with its caller. The name came from the peer, so it is
    // escaped before it reaches the log.
    auto refuse = [&](std::string why) {
        ++_stats.rpcsRefused;
        PeerLog(LogLevel::Warning, "Refused the remote call \"{}\" from {}: {}", EscapeForLog(rpc.name),
                player->ref.ToString(), why);
    };
    NetworkObject* object = FindObject(NetworkId{rpc.object});
    if (object == nullptr)
        return refuse("no such object");
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    if (rpc.behaviour < 0 || static_cast<std::size_t>(rpc.behaviour) >= object->_behaviours.size()) {
        return refuse("no such behaviour");
    }
    NetworkBehaviour& behaviour = *object->_behaviours[static_cast<std::size_t>(rpc.behaviour)];
    const RpcEntry* entry = FindRpc(behaviour.GetType(), rpc.name);
    if (entry == nullptr)
        return refuse(fmt::format("{} has no such remote procedure", behaviour.GetType().Name()));
    if (entry->sources == RpcSources::InputAuthority && object->InputAuthority() != player->ref) {
        return refuse("only the object's input authority may call it");
    }
    // The caller is taken from the connection's player, not from the packet, so a client cannot
    // name someone else.
    RpcInfo info{player->ref, false};
    CurrentRpcScope scope(_currentRpc, &info);
    entry->handler(behaviour, info);
}

// An unknown name throws even when the runner is stopped, because the lookup comes first; a known
// one is then silently ignored.
void NetworkRunner::InvokeRpc(NetworkBehaviour& behaviour, std::string_view name) {
    const RpcEntry* entry = FindRpc(behaviour.GetType(), name);
    if (entry == nullptr) {
        throw InvalidOperationError(
            fmt::format("{} has no remote procedure {}", behaviour.GetType().Name(), name));
    }
    if (!_running)
        return;
    if (IsServerMode()) {
        // The host calls the handler directly, so it has finished by the time this returns. A
        // client returns at once, with the call only sent.
        RpcInfo info{_localPlayer, true};
        CurrentRpcScope scope(_currentRpc, &info);
        entry->handler(behaviour, info);
        return;
    }
    Send(_serverConnection, RpcMessage{behaviour.Object()->Id()._raw, behaviour._index, std::string(name)},
         Delivery::Reliable);
}

}  // namespace orvo
