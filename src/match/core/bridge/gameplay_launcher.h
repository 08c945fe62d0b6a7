// The door into and out of a match as the user interface sees it: the launcher takes a GameplayData and
// hands back a session whose end is a GameplayCompleteData. The match session implements the launcher;
// the user interface, the tutorial progress and the settings implement the trackers it is given.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"
#include "foundation/settings/game_settings_event_tracking.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/bridge/gameplay_result.h"

namespace orvo {

class IMetricTracker;
class IAchievementProgressionTracking;

/// The tutorial match's link to the player's tutorial progress.
class IFTUEProgressionTracking {
public:
    virtual ~IFTUEProgressionTracking() = default;
    virtual void NotifyFTUESubStepComplete(const std::string& id) = 0;
    virtual void NotifyFTUEComplete() = 0;
    virtual void UpdateFTUEProgress(const std::string& id, std::int32_t score) = 0;
    virtual void NotifyFTUETaskSkipped(const std::string& id) = 0;
    virtual std::string GetNextFTUEStep() = 0;
};

/// What a dedicated-server host reports outwards, when it is given one.
class IGameServerWorkerDelegate {
public:
    virtual ~IGameServerWorkerDelegate() = default;
    virtual void OnMatchStarted() = 0;
    /// The name of each new host match phase.
    virtual void UpdateStatus(const std::string& status) = 0;
    /// Sent when a player joins.
    virtual void UpdateConnectedPlayers(const std::vector<std::string>& connectedPlayers) = 0;
};

/// A running match. Disposing it releases the session.
class IGameplaySessionHandle : public IDisposable {
public:
    /// Completes with the match's record when the match is over.
    virtual Task<GameplayCompleteData> Begin() = 0;
    /// Ends the session with this record.
    virtual void Complete(GameplayCompleteData gameplayResult) = 0;
};

class IGameplaySetupResult {
public:
    virtual ~IGameplaySetupResult() = default;
    /// None when the set-up failed; CompleteData then says why.
    virtual std::shared_ptr<IGameplaySessionHandle> GameplaySessionHandle() const = 0;
    virtual const GameplayCompleteData& CompleteData() const = 0;
    virtual const std::vector<std::shared_ptr<IMetricTracker>>& SessionMetricTrackers() const = 0;
};

class IGameplayLauncher {
public:
    virtual ~IGameplayLauncher() = default;
    /// `gameServerWorkerDelegate` may be none (the launch from the user interface passes none).
    virtual Task<std::shared_ptr<IGameplaySetupResult>> LoadAndInitializeGameplay(
        GameplayData gameplayData, std::shared_ptr<IFTUEProgressionTracking> ftue,
        std::shared_ptr<IAchievementProgressionTracking> achievement,
        std::shared_ptr<IGameServerWorkerDelegate> gameServerWorkerDelegate) = 0;
    /// The loading screen may now leave.
    virtual void OnGameplayLoadingScreenReadyForExit() = 0;
};

}  // namespace orvo
