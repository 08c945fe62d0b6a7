// The last phase: tell the clients how the match ended, prepare the result, wait for the clients' own end
// (disconnecting each as it gets there) or 20 s, and hand the result back once (to the set-up as well when
// the match ended before its set-up completed).
#include "match/core/shared/network_input.h"
#include "match/session/server/server_match_states.h"

namespace orvo {

namespace {

// What an ending means to others. An empty state leaves the match status as it is.
struct EndMapping {
    ClientStateCommandName command = ClientStateCommandName::None;
    std::optional<MatchStateName> state;
};

// A match played to the end shows Results; the other listed reasons become EarlyEnd and differ
// only in the command. SingleplayerSuspendTimeout, for one, gives Timeout and EarlyEnd. A reason
// not listed gives the None command and no phase change, so a new reason needs a case here.
EndMapping MapReason(GameplayCompleteReason reason) {
    using C = ClientStateCommandName;
    switch (reason) {
        case GameplayCompleteReason::MatchFinish:
            return {C::Results, MatchStateName::Results};
        case GameplayCompleteReason::ReceivedClientDisconnectRequest:
            return {C::ClientRequestedDisconnect, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::ForceQuit:
            return {C::ForceQuit, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::ServerSideNetworkError:
            return {C::ServerSideNetworkError, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::SetupFail:
            return {C::SetupFail, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::OpponentDisconnect:
            return {C::OpponentDisconnect, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::SinglePlayerQuit:
            return {C::SinglePlayerQuit, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::HostQuit:
            return {C::HostQuit, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::ServerRequestedDisconnect:
            return {C::ServerRequestedDisconnect, MatchStateName::EarlyEnd};
        case GameplayCompleteReason::SingleplayerSuspendTimeout:
            return {C::Timeout, MatchStateName::EarlyEnd};
        default:
            return {};
    }
}

}  // namespace

void ServerMatchState_MatchEnd::OnEnter() {
    // Both fields are reset on entry, so an earlier pass through this state cannot block or time
    // out the new one.
    _hasCompleteBeenCalled = false;
    _timeoutTimestamp = Runner().SimulationTime() + _timeoutLength;
    EndMapping mapping = MapReason(Data().GameplayCompleteReason);
    if (mapping.state && Data().MatchStatus != nullptr)
        Data().MatchStatus->SetState(*mapping.state);
    // A missing handle counts as set-up not completed. The choice is made once, here: it decides
    // whether the complete data carries a result or null.
    if (Data().ServerCompleteSetupHandle && Data().ServerCompleteSetupHandle->IsCompleted())
        PostSetupEnd(mapping.command);
    else
        PreSetupEnd(mapping.command);
}

// Set-up never completed, so there may be no score, teams or users to report. The command goes out
// without naming a player, and the data holds only the validity and error code.
void ServerMatchState_MatchEnd::PreSetupEnd(ClientStateCommandName command) {
    if (Data().ClientStateCommandSystem != nullptr)
        Data().ClientStateCommandSystem->IssueCommand(command);
    ResultTypeGrouping grouping = MatchEndUtils::GetResultTypeGrouping(Data().GameplayCompleteReason);
    _completeData = {grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, nullptr};
}

// Builds the full result. Game mode, match status and command system may each be gone, and then
// default stats, a default score or no command take their place.
void ServerMatchState_MatchEnd::PostSetupEnd(ClientStateCommandName command) {
    ServerMatchStateMachineData& data = Data();
    GameplayCompleteReason reason = data.GameplayCompleteReason;
    ResultTypeGrouping grouping = MatchEndUtils::GetResultTypeGrouping(reason);
    MatchScore score = data.MatchStatus != nullptr ? data.MatchStatus->MatchScore() : MatchScore{};

    // None unless one side asked to leave or was told to. Then the first registered user of the
    // conceding side is named: with player 1 at home, player 2 away and the away side conceding,
    // the command names player 2.
    PlayerRef commandPlayer = PlayerRef::None();
    if (reason == GameplayCompleteReason::ReceivedClientDisconnectRequest ||
        reason == GameplayCompleteReason::ServerRequestedDisconnect) {
        commandPlayer = PlayerRef::FromRaw(-1);  // invalid: nobody of that side is registered
        for (const auto& [player, user] : data.UserObjects) {
            if (user && user->LocalTeamSide() == data.ConcedingTeam) {
                commandPlayer = player;
                break;
            }
        }
    }
    if (data.ClientStateCommandSystem != nullptr)
        data.ClientStateCommandSystem->IssueCommand(command, commandPlayer);

    // Stays false when the host does not play itself, and when its user is missing or plays away.
    bool localTeamHome = false;
    if (Runner().IsPlayer()) {
        auto own = data.UserObjects.find(Runner().LocalPlayer());
        localTeamHome = own != data.UserObjects.end() && own->second && own->second->LocalTeamSide() == TeamSide::Home;
    }
    bool tutorial = data.GameplayData.MPGameModeName == MPGameModeName::FTUE;
    PlayerMatchStats home, away;
    if (data.MPGameMode != nullptr) {
        // The tracker is told of the end before its stats are read, so keep this order.
        data.MPGameMode->Tracker().MatchEnded(tutorial);
        home = data.MPGameMode->Tracker().GetMatchStats(TeamSide::Home);
        away = data.MPGameMode->Tracker().GetMatchStats(TeamSide::Away);
    }
    LocalPlayerNetworkStatus network;
    if (Runner().IsPlayer())
        network.ConnectionType = Runner().CurrentConnectionType();
    // The conceding side goes in beside the score, because the score alone cannot show who left: a
    // side that is ahead may be the one that quit.
    auto outcome = MatchEndUtils::GetOutcome(score, data.ConcedingTeam, grouping.GameplayResultValidity,
                                             grouping.GameplayResultType);
    // home and away are moved from here and must not be read afterwards.
    auto result = std::make_shared<GameplayResult>(score, std::move(home), std::move(away),
                                                   data.GameplayData.homeTeam.PlayerProfile,
                                                   data.GameplayData.awayTeam.PlayerProfile, tutorial, localTeamHome,
                                                   grouping.GameplayResultType, outcome, network);
    _completeData = {grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, std::move(result)};
}

void ServerMatchState_MatchEnd::FixedUpdateNetwork() {
    if (_hasCompleteBeenCalled)
        return;
    // Completion is tested before anyone is disconnected, so a client let go in this tick counts
    // from the next one. With a playing host and one client, the tick that sees the client
    // finished cuts the users from 2 to 1; the next can complete if the host has finished too.
    if (ShouldCompleteMatch())
        CompleteMatch();
    else
        TryDisconnectPlayers();
}

bool ServerMatchState_MatchEnd::ShouldCompleteMatch() const {
    NetworkRunner& runner = Runner();
    const ServerMatchStateMachineData& data = Data();
    // Comes first, so a client that never reports its end cannot hold the match open past the
    // deadline.
    if (runner.SimulationTime() >= _timeoutTimestamp)
        return true;
    // Here only the local player's own end matters; other clients are not waited for.
    if (runner.IsSinglePlayer() || data.GameplayCompleteReason == GameplayCompleteReason::ForceQuit)
        return IsClientInState(ClientMatchStateName::MatchEnd, runner.LocalPlayer());
    // A host that does not play waits until every client has been removed.
    if (!runner.IsPlayer())
        return data.UserObjects.empty();
    // A playing host stays registered, so fewer than two users means the other has left. The
    // second test then waits for the host's own end; with no users left it is true at once.
    return data.UserObjects.size() < 2 && AreAllClientsInState(ClientMatchStateName::MatchEnd);
}

void ServerMatchState_MatchEnd::TryDisconnectPlayers() {
    NetworkRunner& runner = Runner();
    if (runner.IsSinglePlayer())
        return;
    // Collected first, because DisconnectClient erases from UserObjects and would invalidate the
    // loop's iterator.
    std::vector<PlayerRef> done;
    done.reserve(2);
    // The host's own player is skipped; ShouldCompleteMatch judges it by its reported state
    // instead.
    for (const auto& [player, user] : Data().UserObjects)
        if (player != runner.LocalPlayer() && IsClientInState(ClientMatchStateName::MatchEnd, player))
            done.push_back(player);
    for (PlayerRef player : done)
        DisconnectClient(player);
}

void ServerMatchState_MatchEnd::CompleteMatch() {
    ServerMatchStateMachineData& data = Data();
    // Set before the handles are called, so that a tick arriving as a result of them finds the
    // match already completed.
    _hasCompleteBeenCalled = true;
    // A match that ended before its set-up completed ends the set-up with this result too (a set-up that
    // completed keeps its own). An early end that still counts, a quit, reads there as a set-up that
    // succeeded, after which the launcher waits for the session: the session always ends here.
    if (data.ServerCompleteSetupHandle)
        data.ServerCompleteSetupHandle->TrySetResult(_completeData);
    if (data.GameplaySessionHandle)
        data.GameplaySessionHandle->Complete(_completeData);
}

}  // namespace orvo
