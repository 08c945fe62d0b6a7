/*
 * Passes the match phase and the connected user ids on to a status sink, which may be null. It
 * follows one match status at a time through a change listener, and keeps its own player list up
 * to date even without a sink.
 */
#include "match/session/server/server_status_reporter.h"

#include "foundation/collections/key_name.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo {

ServerStatusReporter::ServerStatusReporter(std::shared_ptr<IGameServerWorkerDelegate> sink)
    : _gameServerWorkerDelegate(std::move(sink)) {
    _connectedPlayers.reserve(2);
    // Gives the sink a phase before any match status exists.
    Report(MatchStateName::None);
}

ServerStatusReporter::~ServerStatusReporter() {
    // The listener captures this reporter, so it must be removed before the reporter dies. A
    // status that is already gone needs nothing.
    if (MatchStatus* status = _status.Get())
        status->RemoveStateChanged(_listener);
}

void ServerStatusReporter::Report(MatchStateName state) {
    if (_gameServerWorkerDelegate)
        _gameServerWorkerDelegate->UpdateStatus(KeyName(state));
}

void ServerStatusReporter::OnMatchStatusSpawned(MatchStatus& status) {
    // Without this a replaced status would go on reporting beside the new one.
    if (MatchStatus* old = _status.Get())
        old->RemoveStateChanged(_listener);
    _status = Ref<MatchStatus>(&status);
    Report(status.MatchState());
    _listener = status.AddStateChanged([this](MatchStateName state) { Report(state); });
}

void ServerStatusReporter::OnMatchStarted() {
    if (_gameServerWorkerDelegate)
        _gameServerWorkerDelegate->OnMatchStarted();
}

void ServerStatusReporter::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
    std::string id = runner.IsSinglePlayer() ? std::string() : FusionUtils::GetUserId(runner, player);
    // Single-player games, players without an id and ids already listed cause no update.
    if (id.empty() || std::find(_connectedPlayers.begin(), _connectedPlayers.end(), id) != _connectedPlayers.end())
        return;
    _connectedPlayers.push_back(id);
    if (_gameServerWorkerDelegate)
        _gameServerWorkerDelegate->UpdateConnectedPlayers(_connectedPlayers);
}

void ServerStatusReporter::OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {
    if (runner.IsSinglePlayer())
        return;
    // Rebuilt rather than erased from, since the list holds ids, not players. The one leaving may
    // still be active, so it is skipped: with two players active, one id remains.
    _connectedPlayers.clear();
    for (PlayerRef active : runner.ActivePlayers())
        if (active != player)
            _connectedPlayers.push_back(FusionUtils::GetUserId(runner, active));
    if (_gameServerWorkerDelegate)
        _gameServerWorkerDelegate->UpdateConnectedPlayers(_connectedPlayers);
}

}  // namespace orvo
