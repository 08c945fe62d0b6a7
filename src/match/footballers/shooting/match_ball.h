// What shots and goalkeepers ask of the networked ball on the host: the shot's start and its save, where
// the shot crosses an x, the goalkeeper's throws, kicks and collections. The match's ball module installs
// the resolver of the current one; without it the locator's ball is asked.
#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class IPossessableBall;
class MPBasePlayer;
class MPGoalkeeper;
class MPSoccerPlayer;
struct GoalkeeperSaveData;

class IMatchBall {
public:
    virtual ~IMatchBall() = default;

    virtual const IReadOnlySoccerBall& View() const = 0;
    /// The ball as a player takes possession of it.
    virtual IPossessableBall& Possessable() = 0;

    /// Launches the shot (the shooter loses the ball) and reports it taken.
    virtual void StartShot(const ShotData& shot, const IShotType& shotType) = 0;
    /// For a catch or a parry the shot ends at the dive's end with `goalkeeper`'s save; otherwise it runs on.
    virtual void MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) = 0;
    /// Where the recorded shot crosses `x` and the seconds until then; the target and the whole flight
    /// time when it never does.
    virtual glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const = 0;

    /// A free kick from `kicker` (the holder loses the ball).
    virtual void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) = 0;
    virtual void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) = 0;
    /// Off the side wall at x = xWall or the end wall at z = zWall (exactly one is set) to the receiver.
    virtual void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed,
                                 std::optional<float> xWall, std::optional<float> zWall) = 0;
    virtual void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) = 0;
    /// Stops the ball dead and gives it to the goalkeeper after `collectionTime` seconds.
    virtual void GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) = 0;
    /// A loose ball the goalkeeper can reach: where and after how long he meets it; false when he cannot.
    virtual bool TryGoalkeeperCollectIdleBall(MPGoalkeeper& goalkeeper, float desiredCollectionTime,
                                              float maxCollectionTime, glm::vec3& collectionPosition,
                                              float& collectionTime) = 0;
    /// The whole time of the pass in flight (seconds), for a first-time shot's charge.
    virtual float GetTotalPassTime() const = 0;
    /// The goal is booked: the ball stays in the net until the kick-off.
    virtual void OnGoalScored(TeamSide scoringSide) = 0;

    /// The host's ball of the running match, or null.
    static IMatchBall* Current();
    /// Replaces how the current ball is found (the match installs it; null restores the locator's).
    static inline std::function<IMatchBall*()> Resolver;
};

}  // namespace orvo
