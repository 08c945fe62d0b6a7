// The one door from the user interface into a match: hands the launch record to the gameplay manager and
// returns the set-up's outcome with the session handle whose Begin ends with the match.
#pragma once
#include "match/session/launcher/gameplay_manager.h"
#include "match/session/launcher/gameplay_session_handle.h"

namespace orvo {

class GameplayLauncher : public IGameplayLauncher {
public:
    explicit GameplayLauncher(GameplayManager& gameplayManager) : _gameplayManager(gameplayManager) {}

    Task<std::shared_ptr<IGameplaySetupResult>> LoadAndInitializeGameplay(
        GameplayData gameplayData, std::shared_ptr<IFTUEProgressionTracking> ftue,
        std::shared_ptr<IAchievementProgressionTracking> achievement,
        std::shared_ptr<IGameServerWorkerDelegate> gameServerWorkerDelegate) override;
    void OnGameplayLoadingScreenReadyForExit() override;

    /// The handle of the current match, or null before the first launch.
    std::shared_ptr<GameplaySessionHandle> SessionHandle() const { return _gameplaySessionHandle; }

private:
    class MatchSetupResult;

    GameplayManager& _gameplayManager;
    std::shared_ptr<GameplaySessionHandle> _gameplaySessionHandle;
};

}  // namespace orvo
