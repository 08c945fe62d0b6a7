// What the footballers use of the match on the host: the playing field, its locator and the players'
// boundaries, reached through static slots that the match fills while it runs (null outside a match).
#pragma once
#include <glm/glm.hpp>

#include "match/core/shared/read_only_views.h"

namespace orvo {

struct SoccerPlayerGlobalStats;
struct ArchetypeStats;
struct PlayerSpawnPoint;
class IGameplayCrowd;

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
    virtual glm::vec3 GetBallPosition() const = 0;
    /// The shooting settings of the archetype; null for the goalkeeper or when the match has none.
    virtual const orvo::ArchetypeStats* GetArchetypeStats(GameplayPlayerType type) const { return nullptr; }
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
};

}  // namespace orvo
