// Builds one match on this peer: the local client side (unless a dedicated server), the runner's start,
// the authoritative server on the peer that hosts, and the wait until every side this peer runs has set
// the match up. The local client side is the client's own (its local client manager), reached through
// ILocalClientSide.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "match/core/bridge/gameplay_launcher.h"
#include "match/core/match/character_prefab_cache.h"
#include "match/session/host/match_scene.h"
#include "match/session/launcher/match_inactivity_tracker.h"
#include "match/session/runner/fusion_manager.h"

namespace orvo {

/// What the gameplay manager uses of the local side of a match.
class ILocalClientSide {
public:
    virtual ~ILocalClientSide() = default;
    /// Sets the client side up; it completes `clientSetupHandle` once its side of the match is set up, or
    /// with the failure that ended it first.
    virtual Task<void> Init(const GameplayData& gameplayData, IGameplaySessionHandle& sessionHandle,
                            std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> clientSetupHandle,
                            std::shared_ptr<IAchievementProgressionTracking> achievementTracking) = 0;
    /// The final mode once the runner started (automatic host-or-client resolved).
    virtual void OnGameModeKnown(GameMode mode) = 0;
    virtual void GetClientInput(NetworkRunner& runner, NetworkInput& input) = 0;
    /// Once per rendered frame, after the runner's update.
    virtual void Frame(NetworkRunner& runner) {}
    virtual void OnDisconnectedFromServer() = 0;
    virtual bool IsMatchComplete() const = 0;
    /// Ends the client's match: a forced quit, or the connection to the server lost.
    virtual void CompleteMatch(GameplayCompleteReason reason) = 0;
    virtual void OnGameplayLoadingScreenReadyForExit() = 0;
    virtual void OnMatchmakingScreenFullyExited() = 0;
    /// Asks the server to let the local user leave (its user's disconnect request), once.
    virtual void RequestDisconnect() = 0;
    virtual void DeInit() = 0;
    /// The person asked to leave.
    Event<> QuitRequest;
};

struct GameplaySetupResult {
    GameplayCompleteData CompleteData;
    std::vector<std::shared_ptr<IMetricTracker>> SessionMetricTrackers;
};

class GameplayManager {
public:
    /// The templates of a match of `matchLengthSeconds` and the pitch.
    explicit GameplayManager(float matchLengthSeconds = 180);
    ~GameplayManager();
    GameplayManager(const GameplayManager&) = delete;
    GameplayManager& operator=(const GameplayManager&) = delete;

    /// Makes the local client side (the local client manager's template); required unless dedicated.
    std::function<std::unique_ptr<ILocalClientSide>()> makeLocalClient;
    /// Where the footballer models of the match are loaded from before it starts; null means the process's
    /// asset manager. Must outlive the match.
    IAssetManagementFacade* assets = nullptr;
    /// Where peers meet and the match-quality relay (see FusionManager).
    FusionManager& Fusion() { return _fusion; }
    /// The application's pause and resume notices that a single-player match watches; the application's
    /// own when unset.
    std::shared_ptr<IAppFlowObservable> appFlow;

    Task<GameplaySetupResult> InititializeAndStartGame(GameplayData gameplayData,
                                                        std::shared_ptr<IGameplaySessionHandle> sessionHandle,
                                                        std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                                                        std::shared_ptr<IAchievementProgressionTracking> achievementTracking,
                                                        std::shared_ptr<IGameServerWorkerDelegate> workerDelegate);
    /// Once per rendered frame: the runner, the connection monitors and the local client side.
    void Frame(float deltaSeconds);
    /// A player peer's local user asks to leave, once.
    void RequestQuit();
    /// The server's match ends with ForceQuit; elsewhere the local client's.
    void ForceQuit();
    /// The local client side let go (unless dedicated), the runner shut down and the footballer models
    /// given back.
    void Unload();
    /// The match's footballer models, once the match is being set up; null before.
    const CharacterPrefabCache* PrefabCache() const { return _characterPrefabCache.get(); }

    NetworkRunner* Runner() const { return _fusion.Runner(); }
    Server* GetServer() const { return _scene.GetServer(); }
    ILocalClientSide* LocalClient() const { return _localClient.get(); }
    GameMode Mode() const { return _gameMode; }
    /// The watch on a single-player match left in the background, while its runner runs.
    const MatchInactivityTracker* InactivityTracker() const { return _inactivityTracker.get(); }

private:
    void OnFusionStarted(NetworkRunner& runner);
    void OnShutdown(ShutdownReason reason);
    /// The application came back from a pause longer than the runner's connection time-out.
    void OnSingleplayerSuspendTimeout();

    FusionManager _fusion;
    MatchScene _scene;
    std::unique_ptr<ILocalClientSide> _localClient;
    std::unique_ptr<CharacterPrefabCache> _characterPrefabCache;
    Server* _server = nullptr;
    GameplayData _gameplayData;
    std::shared_ptr<IGameplaySessionHandle> _gameplaySessionHandle;
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> _serverCompleteSetup;
    std::shared_ptr<IFTUEProgressionTracking> _ftueTracking;
    std::shared_ptr<IGameServerWorkerDelegate> _gameServerWorkerDelegate;
    GameMode _gameMode = GameMode::Single;
    std::unique_ptr<MatchInactivityTracker> _inactivityTracker;
    Disposable _quitListener, _shutdownListener, _disconnectListener;
    bool _requestedQuit = false;
};

}  // namespace orvo
