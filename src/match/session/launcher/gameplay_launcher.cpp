/*
 * Connects the user interface's launch call to the gameplay manager through a session handle made
 * for each launch. The handle's callbacks lead back to the manager: disposing it unloads the
 * match, and beginning it tells the local client that the matchmaking screen has gone.
 */
#include "match/session/launcher/gameplay_launcher.h"

namespace orvo {

// Owns the set-up's outcome, so the references it returns are valid only as long as this object
// lives.
class GameplayLauncher::MatchSetupResult : public IGameplaySetupResult {
public:
    MatchSetupResult(std::shared_ptr<IGameplaySessionHandle> handle, GameplaySetupResult result)
        : _handle(std::move(handle)), _result(std::move(result)) {}
    std::shared_ptr<IGameplaySessionHandle> GameplaySessionHandle() const override { return _handle; }
    const GameplayCompleteData& CompleteData() const override { return _result.CompleteData; }
    const std::vector<std::shared_ptr<IMetricTracker>>& SessionMetricTrackers() const override {
        return _result.SessionMetricTrackers;
    }

private:
    std::shared_ptr<IGameplaySessionHandle> _handle;
    GameplaySetupResult _result;
};

Task<std::shared_ptr<IGameplaySetupResult>> GameplayLauncher::LoadAndInitializeGameplay(
    GameplayData gameplayData, std::shared_ptr<IFTUEProgressionTracking> ftue,
    std::shared_ptr<IAchievementProgressionTracking> achievement,
    std::shared_ptr<IGameServerWorkerDelegate> gameServerWorkerDelegate) {
    GameplayManager* manager = &_gameplayManager;
    // The callbacks hold a plain pointer, so the manager must outlive each handle that can still
    // be begun or disposed.
    _gameplaySessionHandle = std::make_shared<GameplaySessionHandle>([manager] { manager->Unload(); }, [manager] {
        if (ILocalClientSide* client = manager->LocalClient())
            client->OnMatchmakingScreenFullyExited();
    });
    // A copy for this launch: a later launch replaces the member while this one may still be
    // waiting, and the result must carry its own handle.
    std::shared_ptr<GameplaySessionHandle> handle = _gameplaySessionHandle;
    GameplaySetupResult result = co_await _gameplayManager.InititializeAndStartGame(
        std::move(gameplayData), handle, std::move(ftue), std::move(achievement), std::move(gameServerWorkerDelegate));
    co_return std::make_shared<MatchSetupResult>(handle, std::move(result));
}

void GameplayLauncher::OnGameplayLoadingScreenReadyForExit() {
    if (ILocalClientSide* client = _gameplayManager.LocalClient())
        client->OnGameplayLoadingScreenReadyForExit();
}

}  // namespace orvo
