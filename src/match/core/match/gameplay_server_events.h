// The host's single entry for gameplay events: each is handed on to the match tracker, the game mode's
// hooks, the match status and the server event manager, in that order.
#pragma once
#include "match/core/match/server_gameplay_event_manager.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MPGameMode;
class MPMatchTracker;
struct TacklePerformedData;
class MatchStatus;

class GameplayServerEvents {
public:
    GameplayServerEvents(MPGameMode& gameMode, MatchStatus& matchStatus, MPMatchTracker& tracker,
                         IGameplayServerEventManager* eventManager)
        : _gameMode(gameMode), _matchStatus(matchStatus), _tracker(tracker), _eventManager(eventManager) {}

    void SetEventManager(IGameplayServerEventManager* eventManager) { _eventManager = eventManager; }

    /// A goal counts in the phases of play; an accidental one only when the mode allows it.
    void NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    /// The kick-off pass also starts open play.
    void NotifyPassAttempted(const PassData& passData);
    void NotifyShotTaken(const ShotData& shotData, bool onTarget);
    void NotifyTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                               float tackleDuration);
    void NotifyTacklePerformed(const TacklePerformedData& tacklePerformedData);
    void NotifyAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer, const IReadOnlyAbility* ability);
    void NotifyShotSaved(const IReadOnlyGoalKeeper& goalkeeper, const IReadOnlyBasePlayer* shotTaker);
    void NotifyPassCompleted(const IReadOnlyBasePlayer& passer, bool isSuccessful);
    /// A footballer started a skill move: flick direction 0 to 3, stick direction 0 to 4.
    void NotifySkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer, std::int32_t flickDirection,
                              std::int32_t flickInputDirection);

private:
    MPGameMode& _gameMode;
    MatchStatus& _matchStatus;
    MPMatchTracker& _tracker;
    IGameplayServerEventManager* _eventManager;
};

}  // namespace orvo
