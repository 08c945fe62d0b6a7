// What the abilities need of the match on the host beyond the footballer itself: the ball's ability
// moves, the teams' footballers, the goals, the match's event hub and the footballer's own ball play
// (tackling, passing marks, shooting). The match fills the slot while it runs; null outside a match.
#pragma once
#include <glm/glm.hpp>

#include "match/core/shared/match_enums.h"

namespace orvo {

class MPBasePlayer;
class MPSoccerPlayer;
class Transform;
struct AssignableShots;
struct ShotData;
struct TackleStunData;

/// The ball as the abilities move it.
class IAbilityBall {
public:
    virtual ~IAbilityBall() = default;
    virtual BallState GetState() const = 0;
    virtual glm::vec3 Position() const = 0;
    /// Where effects that follow the ball are parented; null where there is none.
    virtual Transform* BallTransform() const = 0;
    /// The player holding the ball, or null.
    virtual MPBasePlayer* Owner() const = 0;
    /// The player a pass in flight is meant for, or null.
    virtual const MPBasePlayer* PassTarget() const = 0;
    /// False, nothing changed, while a goalkeeper holds the ball; otherwise a magnet pass to `footballer`
    /// arriving after `magnetTime` (state MagnetPass; he starts receiving it).
    virtual bool TryActivateMagnet(MPSoccerPlayer& footballer, float magnetTime) = 0;
    /// A ground pass rolling to `destination` within `passTime` (state ThroughBall); the receiver starts
    /// receiving it and the pass is reported.
    virtual void StartThroughBall(MPSoccerPlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                                  float passTime) = 0;
    /// Draws the ball into the tornado at `centre`, spins it and flings it out along `flingDirection`.
    virtual void StartTornadoCollect(MPSoccerPlayer& summoner, glm::vec3 centre, float collectTime,
                                     glm::vec3 flingDirection, float flingSpeed, float radius, float duration,
                                     float height) = 0;
};

class IAbilityMatch {
public:
    virtual ~IAbilityMatch() = default;
    virtual IAbilityBall* Ball() const = 0;
    virtual MatchStateName MatchState() const = 0;
    virtual std::int32_t PlayerCount(TeamSide side) const = 0;
    /// The side's outfield footballer at `index` in team order, or null.
    virtual MPSoccerPlayer* Footballer(TeamSide side, std::int32_t index) const = 0;
    /// Among the passer's active, non-stunned team-mates, the one whose direction from the passer makes
    /// the smallest angle with `aim`; null when none qualifies.
    virtual MPSoccerPlayer* ClosestTeamMateToDirection(const MPSoccerPlayer& passer, glm::vec3 aim) const = 0;
    virtual glm::vec3 OpposingGoalPosition(TeamSide side) const = 0;
    /// Counts the use in the match statistics and tells the game mode.
    virtual void NotifyAbilityTriggered(MPSoccerPlayer& footballer, AbilityEnum ability) = 0;
    /// The tackling rules decide; on success the tackler's ability hears of it, the target is stunned and
    /// loses the ball. True on success.
    virtual bool PerformTackle(MPSoccerPlayer& tackler, MPSoccerPlayer& target,
                               const TackleStunData& stun) = 0;
    /// Marks (or, with null, clears) the passer's pass target.
    virtual void MarkPassingTarget(MPSoccerPlayer& passer, MPSoccerPlayer* receiver) = 0;
    /// The shooting component's shot with the given kind; false when it refuses.
    virtual bool StartShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots* shotType) = 0;
    /// The point a shot aimed with `direction` at a charge of `charge` goes to.
    virtual glm::vec3 CalculateShotTarget(const MPSoccerPlayer& shooter, glm::vec2 direction,
                                          float charge) const = 0;
    /// The shooting windows' ends, normalised charge.
    virtual float AwesomeShotMaxTiming(const MPSoccerPlayer& shooter) const = 0;
    virtual float CommonShotMaxTiming(const MPSoccerPlayer& shooter) const = 0;
};

/// A match installed in place of the match's own objects (tests, tools); null normally.
struct AbilityMatchSystems {
    static inline IAbilityMatch* Match = nullptr;
};

}  // namespace orvo
