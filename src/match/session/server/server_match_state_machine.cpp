/*
 * Drives the host's match flow. The machine passes session events and ticks to the current state,
 * but only while it runs. Joins and leaves are treated apart, because they also reach the status
 * reporter and a late joiner is turned away. The base state answers the ending events by noting
 * who concedes, storing a reason in the shared data and switching to the end state, which reads
 * both. Clients answer through their network input, whose first byte tells the host which phase
 * they are in.
 */
#include "match/session/server/server_match_state_machine.h"

#include "match/core/shared/network_input.h"
#include "match/session/server/server_match_states.h"

namespace orvo {

void ServerMatchStateMachineData::GetUsers(std::map<PlayerRef, IBaseUser*>& users) const {
    // Players whose user object is gone are left out, so callers get no null pointers, and the map
    // can be smaller than UserObjects.
    users.clear();
    for (const auto& [player, user] : UserObjects)
        if (user)
            users[player] = user.Get();
}

// ---- the base state

void ServerMatchState::Init(const std::shared_ptr<StateMachineData>& data) {
    // The cast gives null for data of another type. Nothing fails here; the first call of Data()
    // throws instead.
    _serverMatchStateData = std::dynamic_pointer_cast<ServerMatchStateMachineData>(data);
}

ServerMatchStateMachineData& ServerMatchState::Data() const {
    if (!_serverMatchStateData)
        throw std::logic_error("A server match state runs only inside a server match state machine");
    return *_serverMatchStateData;
}

NetworkRunner& ServerMatchState::Runner() const {
    if (Data().Runner == nullptr)
        throw std::logic_error("The server match has no network runner");
    return *Data().Runner;
}

// True only for endings that cut the match short: HostQuit gives true, while None (still playing)
// and MatchFinish (played out) give false.
bool ServerMatchState::IsEarlyExiting() const {
    GameplayCompleteReason reason = Data().GameplayCompleteReason;
    return reason != GameplayCompleteReason::None && reason != GameplayCompleteReason::MatchFinish;
}

void ServerMatchState::EndMatch(GameplayCompleteReason reason) {
    // The reason has to be stored before the switch, because the end state's OnEnter picks its
    // command, phase and result from it.
    Data().GameplayCompleteReason = reason;
    Switch(ServerMatchStateName::MatchEnd);
}

void ServerMatchState::OnServerRequestedDisconnect(PlayerRef player) {
    // The side must be noted before EndMatch, since the end state uses it for the result and to
    // address its command. A player who is not registered leaves ConcedingTeam as it was.
    if (auto found = Data().UserObjects.find(player); found != Data().UserObjects.end() && found->second)
        Data().ConcedingTeam = found->second->LocalTeamSide();
    EndMatch(GameplayCompleteReason::ServerRequestedDisconnect);
}

void ServerMatchState::OnPlayerRequestDisconnect(PlayerRef player) {
    if (auto found = Data().UserObjects.find(player); found != Data().UserObjects.end() && found->second)
        Data().ConcedingTeam = found->second->LocalTeamSide();
    GameplayCompleteReason reason = GameplayCompleteReason::ReceivedClientDisconnectRequest;
    // Only the host's own player counts as the host quitting. The IsNone test matters when there
    // is no local player: a none player would otherwise equal a none LocalPlayer and be read as
    // the host. Any other player keeps the client-request reason.
    if (player == Runner().LocalPlayer() && !player.IsNone())
        reason = Runner().IsSinglePlayer() ? GameplayCompleteReason::SinglePlayerQuit : GameplayCompleteReason::HostQuit;
    EndMatch(reason);
}

void ServerMatchState::OnDisconnectedSingle(PlayerRef player) {
    // The side that left concedes, so that the result names it (a home win whoever left would be wrong).
    if (auto found = Data().UserObjects.find(player); found != Data().UserObjects.end() && found->second)
        if (Data().GameplayCompleteReason == GameplayCompleteReason::None && Data().ConcedingTeam == TeamSide::None)
            Data().ConcedingTeam = found->second->LocalTeamSide();
    // Comes after the side was read, because this erases the user. In the end state the EndMatch
    // below does nothing, but the removal still counts there: it lowers the number of users the
    // end waits for.
    RemovePlayer(player);
    EndMatch(GameplayCompleteReason::OpponentDisconnect);
}

// Losing several players at once is a network error, not a concession, so ConcedingTeam is not
// touched.
void ServerMatchState::OnDisconnectedGroup(const std::vector<PlayerRef>& players) {
    for (PlayerRef player : players)
        RemovePlayer(player);
    EndMatch(GameplayCompleteReason::ServerSideNetworkError);
}

void ServerMatchState::RemovePlayer(PlayerRef player) {
    auto found = Data().UserObjects.find(player);
    if (found == Data().UserObjects.end())
        return;
    // The pointer is taken before the erase, which destroys the map's Ref. When Despawn runs, the
    // player is already unregistered. A user whose object is gone or not spawned is only erased.
    // An unknown player is ignored, so removing one twice does no harm.
    BaseUser* user = found->second.Get();
    Data().UserObjects.erase(found);
    if (user != nullptr && user->Object() != nullptr && user->IsSpawned())
        Runner().Despawn(*user->Object());
}

void ServerMatchState::DisconnectClient(PlayerRef player) {
    // The host's own player has no remote connection to drop and stays registered.
    if (player == Runner().LocalPlayer())
        return;
    Runner().Disconnect(player);
    RemovePlayer(player);
}

bool ServerMatchState::IsClientInState(ClientMatchStateName state, PlayerRef player) const {
    const std::vector<std::uint8_t>* bytes = Runner().InputBytes(player);
    // The input struct differs between single-player and multiplayer, so its size shows whether
    // the bytes are the expected ones. Missing or odd-sized input reads as None: a client that has
    // sent nothing fails a test for MatchEnd but passes one for None.
    std::size_t expected =
        Runner().IsSinglePlayer() ? sizeof(SingleplayerInputData) : sizeof(MultiplayerInputData);
    ClientMatchStateName reported = ClientMatchStateName::None;
    if (bytes != nullptr && bytes->size() == expected)
        reported = static_cast<ClientMatchStateName>((*bytes)[0]);
    return reported == state;
}

// With no users registered this is true, so a caller that needs somebody present must check the
// count itself. Entries are judged by player, even if their user object is gone.
bool ServerMatchState::AreAllClientsInState(ClientMatchStateName state) const {
    for (const auto& [player, user] : Data().UserObjects)
        if (!IsClientInState(state, player))
            return false;
    return true;
}

// ---- the machine

StateTable<ServerMatchStateName> ServerMatchStateMachine::CreateStates() {
    // Each name but None gets a state. They must derive from ServerMatchState, because
    // CurrentMatchState() casts without a check.
    Table table;
    table.Emplace<ServerMatchState_MatchSetup>(ServerMatchStateName::MatchSetup)
        .Emplace<ServerMatchState_MatchStart>(ServerMatchStateName::MatchStart)
        .Emplace<ServerMatchState_WaitingForKickOff>(ServerMatchStateName::WaitingForKickoff)
        .Emplace<ServerMatchState_KickOff>(ServerMatchStateName::KickOff)
        .Emplace<ServerMatchState_MatchRunning>(ServerMatchStateName::MatchRunning)
        .Emplace<ServerMatchState_GoalScored>(ServerMatchStateName::GoalScored)
        .Emplace<ServerMatchState_MatchEnd>(ServerMatchStateName::MatchEnd)
        .Emplace<ServerMatchState_FTUE>(ServerMatchStateName::FTUE);
    return table;
}

void ServerMatchStateMachine::OnPlayerJoined(PlayerRef player) {
    NetworkRunner* runner = Data().Runner;
    // Only the set-up admits players, even once the machine has stopped.
    if (CurrentStateName() != ServerMatchStateName::MatchSetup && runner != nullptr) {
        // A remote player arriving after set-up is disconnected and neither the state nor the
        // reporter hears of it. The host's own player is just ignored.
        if (player != runner->LocalPlayer())
            runner->Disconnect(player);
        return;
    }
    if (!IsRunning())
        return;
    CurrentMatchState().OnPlayerJoined(player);
    if (Data().ServerStatusReporter && runner != nullptr)
        Data().ServerStatusReporter->OnPlayerJoined(*runner, player);
}

void ServerMatchStateMachine::OnPlayerLeft(PlayerRef player) {
    // The reporter is told even when the machine has stopped, so its player list stays current;
    // the state hears only while running.
    if (Data().ServerStatusReporter && Data().Runner != nullptr)
        Data().ServerStatusReporter->OnPlayerLeft(*Data().Runner, player);
    if (IsRunning())
        CurrentMatchState().OnPlayerLeft(player);
}

void ServerMatchStateMachine::FixedUpdateNetwork() {
    if (IsRunning())
        CurrentMatchState().FixedUpdateNetwork();
}

void ServerMatchStateMachine::OnDisconnectedSingle(PlayerRef player) {
    if (IsRunning())
        CurrentMatchState().OnDisconnectedSingle(player);
}

void ServerMatchStateMachine::OnDisconnectedGroup(const std::vector<PlayerRef>& players) {
    if (IsRunning())
        CurrentMatchState().OnDisconnectedGroup(players);
}

void ServerMatchStateMachine::OnServerRequestedDisconnect(PlayerRef player) {
    if (IsRunning())
        CurrentMatchState().OnServerRequestedDisconnect(player);
}

void ServerMatchStateMachine::OnPlayerRequestDisconnect(PlayerRef player) {
    if (IsRunning())
        CurrentMatchState().OnPlayerRequestDisconnect(player);
}

void ServerMatchStateMachine::ForceQuit() {
    // Once the end state is current, its empty EndMatch swallows this, so a forced quit cannot
    // change a result already prepared.
    if (IsRunning())
        CurrentMatchState().ForceEnd();
}

void ServerMatchStateMachine::OnPrematureShutdown() {
    if (IsRunning())
        CurrentMatchState().OnPrematureShutdown();
}

void ServerMatchStateMachine::OnSingleplayerSuspendTimeout() {
    if (IsRunning())
        CurrentMatchState().OnSingleplayerSuspendTimeout();
}

}  // namespace orvo
