// The host's three gameplay facts that the server match states wait for: a goal, a pass, a shot.
#pragma once
#include "engine/core/event.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/shared/match_records.h"

namespace orvo {

class IGameplayServerEventManager {
public:
    virtual ~IGameplayServerEventManager() = default;
    virtual void NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) = 0;
    virtual void NotifyPassAttempted(const PassData& passData) = 0;
    virtual void NotifyShotTaken(const ShotData& shotData) = 0;
};

/// Enters itself as the match systems' server event manager while it lives.
class ServerGameplayEventManager : public IGameplayServerEventManager {
public:
    ServerGameplayEventManager() { GameplayMatchSystems::ServerEventManager = this; }
    ~ServerGameplayEventManager() override {
        GameplayMatchSystems::Leave(GameplayMatchSystems::ServerEventManager,
                                    static_cast<IGameplayServerEventManager*>(this));
    }
    ServerGameplayEventManager(const ServerGameplayEventManager&) = delete;
    ServerGameplayEventManager& operator=(const ServerGameplayEventManager&) = delete;

    Event<TeamSide, const IReadOnlyBasePlayer*> GoalScoredEvent;
    Event<PassData> PassAttemptedEvent;
    Event<ShotData> ShotTakenEvent;

    void NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) override {
        GoalScoredEvent.Invoke(scoringSide, scorer);
    }
    void NotifyPassAttempted(const PassData& passData) override { PassAttemptedEvent.Invoke(passData); }
    void NotifyShotTaken(const ShotData& shotData) override { ShotTakenEvent.Invoke(shotData); }
};

}  // namespace orvo
