/*
 * Keeps a player's side and the id of its game mode, and answers questions about teams, status and
 * figures by looking up the game mode from that id on each read. The host sets both through
 * Initialize, and replication carries them to the other peers. Spawned and Despawned maintain a
 * table of each runner's own user, from which Local reads. A request to leave sets a flag directly
 * under state authority and otherwise travels there by RPC.
 */
#include "match/session/users/base_user.h"

namespace orvo {

ORVO_REGISTER(BaseUser) {
    type.Field("_localTeamSide", &BaseUser::_localTeamSide).Field("_gameMode", &BaseUser::_gameMode);
}
ORVO_REGISTER(MultiplayerUser) {}
ORVO_REGISTER(SingleplayerUser) {}

ORVO_RPC(BaseUser, RPC_RequestDisconnect, RpcSources::InputAuthority)

namespace {
std::map<const NetworkRunner*, BaseUser*>& Locals() {
    static std::map<const NetworkRunner*, BaseUser*> locals;
    return locals;
}
}  // namespace

BaseUser* BaseUser::Local(const NetworkRunner* runner) {
    auto found = Locals().find(runner);
    return found == Locals().end() ? nullptr : found->second;
}

void BaseUser::Spawned() {
    _hasRequestedDisconnect = false;
    // Other players' user objects are spawned on this peer too, and they must not be taken for the
    // local one.
    if (Runner() != nullptr && Runner()->IsPlayer() && InputAuthority() == Runner()->LocalPlayer())
        Locals()[Runner()] = this;
}

void BaseUser::Despawned(NetworkRunner& runner, bool) {
    // Removes the entry only if it is still this object, as a newer user may have taken its place.
    if (auto found = Locals().find(&runner); found != Locals().end() && found->second == this)
        Locals().erase(found);
}

void BaseUser::Initialize(TeamSide side, MPGameMode* gameMode) {
    _localTeamSide = side;
    // An id is stored because a pointer would mean nothing on another peer.
    _gameMode = gameMode != nullptr ? gameMode->Id() : NetworkBehaviourID{};
}

MPGameMode* BaseUser::FindGameMode() const {
    if (Runner() == nullptr || !IsSpawned())
        return nullptr;
    return _gameModeLookup.Find(Runner(), _gameMode.Get());
}

const ITeamManager* BaseUser::TeamManager() const {
    MPGameMode* mode = FindGameMode();
    return mode != nullptr ? mode->TeamManager() : nullptr;
}

const IMatchStatus* BaseUser::MatchStatus() const {
    MPGameMode* mode = FindGameMode();
    return mode != nullptr ? mode->MatchStatus() : nullptr;
}

const IMPTeamMatchStats* BaseUser::TeamMatchStats() const {
    // Looked up on each read: on a client the game mode may be spawned after the user, and it may go first.
    MPGameMode* mode = FindGameMode();
    const IMPTeamMatchStats* stats = nullptr;
    if (mode != nullptr)
        mode->Tracker().TryGetTeamMatchStats(LocalTeamSide(), stats);
    return stats;
}

void BaseUser::RequestDisconnect() {
    if (HasStateAuthority()) {
        _hasRequestedDisconnect = true;
        return;
    }
    Rpc("RPC_RequestDisconnect");
}

void BaseUser::RPC_RequestDisconnect(const RpcInfo& info) {
    // The runner admits only the input authority; a local call on the host is the host's own user.
    if (!info.isLocal && info.source != InputAuthority())
        return;
    _hasRequestedDisconnect = true;
}

}  // namespace orvo
