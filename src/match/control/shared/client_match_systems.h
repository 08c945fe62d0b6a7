// The client side of a match as the controllers, the computer opponent, cameras, HUD and tutorial reach it:
// the client playing field, its locator and the client gameplay events, in static slots that their owners
// fill when created and clear when destroyed (null outside a match). The local client manager (a later
// module) implements them; they are declared here, below it, so that team control can use them.
#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class IBaseUser;
class IGameplayInputManager;
class NetworkRunner;

class IClientPlayingField : public virtual ISharedPlayingField {
public:
    virtual bool IsWaitingForKickOffPass() const = 0;
};

class IClientPlayingFieldLocator : public virtual ISharedPlayingFieldLocator {
public:
    virtual const IReadOnlyBasePlayer* GetLocalControlledPlayer() const = 0;
};

/// The typed events of the client event hub, raised from tick comparisons and the client match states.
class IClientGameplayEvents {
public:
    virtual ~IClientGameplayEvents() = default;
    Event<> MatchCompleteEvent;
    Event<const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*> PossessionChangedEvent;
    Event<TeamSide, bool> MatchSetupCompleteEvent;
    Event<TeamSide, const IReadOnlyBasePlayer*> GoalScoredMatchStateEvent;
    Event<TeamSide, const IReadOnlyBasePlayer*> GoalCelebrationEvent;
    Event<TeamSide> ReadyForKickOffEvent;
    Event<TeamSide> WaitForKickOffEvent;
    Event<bool, TeamSide> KickOffEvent;
    Event<const IReadOnlySoccerPlayer&> StartChargeShotEvent;
    Event<const ShotData&> ShotTakenEvent;
    Event<BallState, BallState> BallStateChangedEvent;
    Event<TeamSide, glm::vec3, const IReadOnlyBasePlayer*> BallEnteredGoalBoundsEvent;
    Event<const IReadOnlySoccerPlayer&> TackleReadyEvent;
    Event<const IBaseUser&> SuccessfulTackleEvent;
    Event<const IReadOnlyBasePlayer*> PlayerReceivedTackleEvent;
    Event<const IReadOnlyBasePlayer*> PlayerKnockedOutEvent;
    Event<const IBaseUser&> SuccessfulPassEvent;
    Event<const IReadOnlySoccerPlayer&> SkillReadyEvent;
    Event<const IBaseUser&> SkillPerformedEvent;
    Event<const IReadOnlySoccerPlayer&> AbilityReadyEvent;
    Event<const IBaseUser&> AbilityPerformedEvent;
};

/// What team control needs of the local client: whether its runner runs with the user spawned, the
/// user's game mode and the runner's clocks.
class ILocalClient {
public:
    virtual ~ILocalClient() = default;
    virtual bool IsFusionRunningAndUserSpawned() const = 0;
    virtual NetworkRunner* Runner() const = 0;
    virtual const IReadOnlyGameMode* GameMode() const = 0;
    virtual IGameplayInputManager* GameplayInput() const = 0;
};

struct ClientMatchSystems {
    static inline IClientPlayingField* PlayingField = nullptr;
    static inline IClientPlayingFieldLocator* PlayingFieldLocator = nullptr;
    static inline IClientGameplayEvents* ClientGameplayEvents = nullptr;
    /// The local client manager while a match scene is loaded.
    static inline ILocalClient* LocalClient = nullptr;
};

namespace client {

/// The client module's read-only facade over the slots (the host has its own, over GameplayMatchSystems).
struct MatchSystems {
    static IClientPlayingField* PlayingField() { return ClientMatchSystems::PlayingField; }
    static IClientPlayingFieldLocator* PlayingFieldLocator() { return ClientMatchSystems::PlayingFieldLocator; }
    static IClientGameplayEvents* ClientGameplayEvents() { return ClientMatchSystems::ClientGameplayEvents; }
};

}  // namespace client

}  // namespace orvo
