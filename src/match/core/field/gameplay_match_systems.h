// What the footballers use of the match on the host: the playing field, its locator and the players'
// boundaries, reached through static slots that the match fills while it runs (null outside a match).
#pragma once
#include <glm/glm.hpp>

#include "match/core/shared/read_only_views.h"

namespace orvo {

struct SoccerPlayerGlobalStats;

class IGameplayPlayingField {
public:
    virtual ~IGameplayPlayingField() = default;
    /// The match state is Running or FTUE.
    virtual bool IsInOpenPlay() const = 0;
    /// The match state is Kickoff.
    virtual bool IsWaitingForKickOffPass() const = 0;
    /// The ball has an owner whose side differs from the footballer's.
    virtual bool IsDefending(const IReadOnlyBasePlayer& footballer) const = 0;
};

class IGameplayPlayingFieldLocator : public virtual ISharedPlayingFieldLocator {
public:
    virtual const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const = 0;
    virtual glm::vec3 GetBallPosition() const = 0;
    /// Between its own goal and the ball along x; false when its side has no goal.
    virtual bool IsGoalSide(const IReadOnlyBasePlayer& footballer) const = 0;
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
