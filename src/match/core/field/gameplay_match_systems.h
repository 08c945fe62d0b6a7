// What the footballers use of the match on the host: the playing field, its locator and the players'
// boundaries, reached through static slots that the match fills while it runs (null outside a match).
#pragma once
#include <glm/glm.hpp>

#include "match/core/shared/read_only_views.h"

namespace orvo {

struct SoccerPlayerGlobalStats;
struct MPGoalkeeperGlobalStats;
struct ArchetypeStats;
struct PlayerSpawnPoint;
class IGameplayCrowd;
class IMatchStatus;
class IMPMatchTracker;
class IGameplayServerEventManager;
class MPGameMode;
/// The host's rule calculators (passing, tackling, shooting), defined beside the rules themselves.
class IGameplayUtils;

class IGameplayPlayingField {
public:
    virtual ~IGameplayPlayingField() = default;
    /// The match state is Running or FTUE.
    virtual bool IsInOpenPlay() const = 0;
    /// The match state is Kickoff.
    virtual bool IsWaitingForKickOffPass() const = 0;
    /// The ball has an owner whose side differs from the footballer's.
    virtual bool IsDefending(const IReadOnlyBasePlayer& footballer) const = 0;
    /// Nothing calls it; it does nothing.
    virtual void ForceEndMatch() {}
};

class IGameplayPlayingFieldLocator : public virtual ISharedPlayingFieldLocator {
public:
    virtual const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const = 0;
    /// The scene's goalkeeper tuning; null when the scene has none.
    virtual const MPGoalkeeperGlobalStats* GoalkeeperGlobalStats() const { return nullptr; }
    /// The shooting archetype of a kind of footballer; null for a goalkeeper or an unknown kind.
    virtual const ArchetypeStats* GetArchetypeStats(GameplayPlayerType playerType) const { return nullptr; }
    virtual glm::vec3 GetBallPosition() const = 0;
    /// Between its own goal and the ball along x; false when its side has no goal.
    virtual bool IsGoalSide(const IReadOnlyBasePlayer& footballer) const = 0;
    /// The home goal when the point lies in its box, else the away goal when in its box; otherwise false
    /// and null.
    virtual bool IsWithinGoal(glm::vec3 position, const IReadOnlyGoal*& goal) const {
        goal = nullptr;
        return false;
    }
    /// The ball when it is spawned, the team manager when it is spawned, the crowd when its controller is:
    /// a later call replaces the earlier one.
    virtual void RegisterSoccerBall(const IReadOnlySoccerBall* ball) {}
    virtual void RegisterTeamManager(const ITeamManager* teamManager) {}
    virtual void RegisterCrowd(IGameplayCrowd* crowd) {}
    virtual IGameplayCrowd* GetCrowd() const { return nullptr; }
    /// The goalkeeper point the side's team holds; null before the teams exist.
    virtual const PlayerSpawnPoint* GetGoalkeeperSpawnPoint(TeamSide side) const { return nullptr; }
    /// Home when the local person plays Home, otherwise Away; the AI's side is the other.
    virtual TeamSide GetMyTeamSide() const { return TeamSide::Home; }
    virtual TeamSide GetAITeamSide() const { return GetMyTeamSide() == TeamSide::Home ? TeamSide::Away : TeamSide::Home; }
};

/// The pitch rectangle shrunk by the players' buffers.
class IPlayerBoundaries {
public:
    virtual ~IPlayerBoundaries() = default;
    virtual bool IsWithinPlayerBoundaries(glm::vec3 position) const = 0;
    /// The nearest position inside the boundaries (the position itself when inside).
    virtual glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 position) const = 0;
};

struct GameplayMatchSystems {
    static inline IGameplayPlayingField* PlayingField = nullptr;
    static inline IGameplayPlayingFieldLocator* PlayingFieldLocator = nullptr;
    static inline IPlayerBoundaries* PlayerBoundaries = nullptr;
    static inline IMatchStatus* MatchStatus = nullptr;
    static inline IGameplayUtils* GameplayUtils = nullptr;
    static inline MPGameMode* GameMode = nullptr;
    static inline IGameplayServerEventManager* ServerEventManager = nullptr;
    static inline IMPMatchTracker* MatchTracker = nullptr;

    /// Empties `slot` only while it still holds `service`, so one peer of several in a process leaving
    /// does not empty the slot another filled since.
    template <typename Slot, typename Service>
    static void Leave(Slot*& slot, Service* service) {
        if (slot == service)
            slot = nullptr;
    }

    /// The match ball's radius through the locator; 0 outside a match or before the ball is registered.
    static float BallRadius() {
        const IReadOnlySoccerBall* ball = PlayingFieldLocator != nullptr ? PlayingFieldLocator->GetSoccerBall()
                                                                         : nullptr;
        return ball != nullptr ? ball->GetRadius() : 0.0f;
    }
};

}  // namespace orvo
