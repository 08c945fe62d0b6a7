/*
 * Keeps the player's meta game as an immutable snapshot and replaces it by running commands.
 * Execute computes the next snapshot, publishes it, sends its analytics events and hands the
 * command to the remote executor. Run wraps Execute to report failures instead of throwing, and
 * Tick uses Execute for work that has fallen due. SyncUserData swaps in the server's data. Create,
 * unlike the constructor, also starts the session and the ticking.
 */
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "metagame/client/data_model/data_model.h"

namespace orvo {

// The parameters have been moved from when _current is built, so its initialiser reads the members
// _configs and _timeContext; the class must declare both before _current.
GameDataModel::GameDataModel(std::string environmentName, std::shared_ptr<const IConfigSource> configs,
                             UserData userData, std::shared_ptr<IRemoteCommandExecutor> remote,
                             std::shared_ptr<ITimeContext> timeContext, GameDataModelServices services)
    : _environmentName(std::move(environmentName)),
      _configs(std::move(configs)),
      _remote(std::move(remote)),
      _timeContext(std::move(timeContext)),
      _services(std::move(services)),
      _current(std::make_shared<const MetaGameModel>(_configs, std::move(userData), _timeContext)) {
    if (_services.analytics == nullptr) {
        _services.analytics = std::make_shared<AnalyticsDummy>();
    }
    if (_services.userDataSync == nullptr) {
        _services.userDataSync = std::make_shared<UserDataSyncProtocolDummy>();
    }
}

Task<std::shared_ptr<GameDataModel>> GameDataModel::Create(
    std::string environmentName, std::shared_ptr<const IConfigSource> configs, UserData userData,
    std::shared_ptr<IRemoteCommandExecutor> remoteCommandExecutor, std::shared_ptr<ITimeContext> timeContext,
    GameDataModelServices services) {
    auto model = std::make_shared<GameDataModel>(std::move(environmentName), std::move(configs),
                                                 std::move(userData), std::move(remoteCommandExecutor),
                                                 std::move(timeContext), std::move(services));
    if (model->_services.iapFacadeFactory) {
        model->_iap = model->_services.iapFacadeFactory(*model);
    }
    // Execute, not Run: if the session cannot start, the exception leaves Create and the caller
    // gets no model.
    model->Execute(std::make_shared<Cmd_StartSession>());
    co_await model->_remote->Flush();
    // A strong pointer in the callback would keep the model alive through its own subscription,
    // which _tick holds.
    std::weak_ptr<GameDataModel> weak = model;
    model->_tick = EndOfFrameStream().Subscribe([weak](std::int64_t) {
        if (auto alive = weak.lock()) {
            alive->Tick();
        }
    });
    co_return model;
}

void GameDataModel::Execute(const std::shared_ptr<IModelCommand>& command) {
    if (_disposed) {
        throw std::logic_error("The data model is disposed: no command can run.");
    }
    // One reading of the clock serves the local run and Send, so the remote side can apply the
    // command at the same time. If RunCommand throws, nothing is published or sent.
    const DateTime now = _timeContext->UtcNow();
    CommandOutcome outcome = RunCommand(*Current(), *command, now);
    _current.SetValueAndForceNotify(std::make_shared<const MetaGameModel>(std::move(outcome.Model)));
    for (const ModelAnalyticsEvent& event : outcome.Events) {
        // The new snapshot is already published, so a failed event must not escape: it would skip
        // Send and leave the remote copy a command behind.
        try {
            _services.analytics->SendEvent(event.Name, event.Parameters);
        } catch (const std::exception& error) {
            Log::Error("metagame", "The analytics event {} was not sent: {}", event.Name, error.what());
        }
    }
    _remote->Send(command, now);
}

bool GameDataModel::Run(std::shared_ptr<IModelCommand> command) {
    try {
        Execute(command);
        return true;
    } catch (const std::exception& error) {
        Log::Error("metagame", "{}", error.what());
        _operationFailed.Invoke(error.what());
        return false;
    }
}

// Each check reads Current() afresh, because a command run by the check before it has replaced the
// snapshot.
void GameDataModel::Tick() {
    // After a failure the housekeeping waits for the model to change, rather than failing every frame.
    if (_syncing || _disposed || Current() == _failedHousekeeping) {
        return;
    }
    try {
        const DateTime now = _timeContext->UtcNow();
        if (now.ticks >= Current()->GetNextStoreRefreshTime().ticks) {
            Execute(std::make_shared<Cmd_RefreshShop>());
        }
        auto season = Current()->GetCurrentSeasonPassConfig();
        // No running season counts as an empty id: a player last enrolled in "s1" gets the command
        // once that season is over, since "" differs from "s1".
        if ((season != nullptr ? season->Id : std::string()) !=
            Current()->GetUserData().LeagueData.LastEnrolledSeasonId) {
            Execute(std::make_shared<Cmd_UpdateLeagueSeason>());
        }
        if (Current()->GetGameplayConfig()->TicketGenerationIntervalMinutes > 0 &&
            now.ticks >= Current()->GetTimestampGenTicketEnd().ticks) {
            Execute(std::make_shared<Cmd_GenerateTickets>());
        }
        if (Current()->AreChallengesDue()) {
            Execute(std::make_shared<Cmd_RefreshChallenges>());
        }
    } catch (const std::exception& error) {
        Log::Error("metagame", "The meta game's housekeeping failed: {}", error.what());
        _failedHousekeeping = Current();
        _operationFailed.Invoke(error.what());
    }
}

void GameDataModel::StartMatch(const std::string& matchId, bool dedicatedServer) {
    if (!dedicatedServer) {
        Run(std::make_shared<Cmd_StartMatch>(matchId));
    }
}

// With a dedicated server no Cmd_EndMatch is run here; either way the method then syncs until the
// data shows no open match. Failures are thrown, whereas StartMatch reports them through Run.
Task<> GameDataModel::EndMatch(PlayerEndMatchStats stats, std::string matchId, bool dedicatedServer) {
    co_await _remote->Flush();
    if (!dedicatedServer) {
        Execute(std::make_shared<Cmd_EndMatch>(matchId, stats));
        co_await _remote->Flush();
    }
    auto gameplay = Current()->GetGameplayConfig();
    // At least one sync is made even when the retries are zero or negative. With 3 retries and an
    // interval of 500, three syncs are each followed by a 0.5 s wait before the timeout is thrown.
    for (int attempt = 0; attempt < std::max(gameplay->PostMatchSyncRetries, 1); ++attempt) {
        co_await SyncUserData();
        if (Current()->GetUserData().OpenMatchId.empty()) {
            co_return;
        }
        co_await Scheduler::RealSeconds(gameplay->PostMatchSyncIntervalMS / 1000.0);
    }
    throw std::runtime_error("Timed out while waiting for post-match sync");
}

// Flushing first lets the server's answer include the commands already applied here. _syncing then
// holds Tick back, as the answer would overwrite whatever housekeeping changed meanwhile.
Task<> GameDataModel::SyncUserData() {
    co_await _remote->Flush();
    _syncing = true;
    std::optional<UserData> server;
    try {
        server = co_await _services.userDataSync->SyncUserData();
    } catch (...) {
        // Left set, the flag would keep Tick idle after a failed sync.
        _syncing = false;
        throw;
    }
    _syncing = false;
    if (server) {
        _current.SetValueAndForceNotify(
            std::make_shared<const MetaGameModel>(_configs, std::move(*server), _timeContext));
    }
}

Task<> GameDataModel::SetDataCollectionData(DataCollectionPopupResults results) {
    Execute(std::make_shared<Cmd_SetDataCollection>(results));
    co_await _remote->Flush();
}

void GameDataModel::SetDebugTimeOffset(std::int64_t offsetTicks) {
    auto* debug = dynamic_cast<ITimeContextWithDebug*>(_timeContext.get());
    if (debug == nullptr) {
        throw std::runtime_error("Couldn't cast TimeContext to ITimeContextWithDebug");
    }
    debug->SetDebugTimeOffset(offsetTicks);
}

// Afterwards Execute throws and Run returns false.
void GameDataModel::Dispose() {
    _tick.Dispose();
    _disposed = true;
}

}  // namespace orvo
