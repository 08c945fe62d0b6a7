// What the footballers' kicks ask of the match ball. The networked ball implements it; until it does, a
// test's ball stands in. Every kick runs on the host, from the footballer that holds the ball.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "match/core/shared/possession.h"

namespace orvo {

class MPSoccerPlayer;

class IKickableBall : public virtual IPossessableBall {
public:
    /// A ground pass at `speed` (units per second) to the receiver's predicted position; the ball names the
    /// receiver as its pass target and starts his reception (`MPSoccerPlayer::StartReceivingPass`).
    virtual void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) = 0;
    /// Off the side wall at x = xWall or the end wall at z = zWall (exactly one is set) to the receiver.
    virtual void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed,
                                 std::optional<float> xWall, std::optional<float> zWall) = 0;
    /// A lob along the unit direction; to the nearest team-mate who can reach its landing, else a free kick.
    virtual void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) = 0;
    /// A free kick with that velocity.
    virtual void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) = 0;
};

/// The component the footballer tells when the ball it waits for arrives: a queued first-time pass or shot.
class IQueuedReceiveBallHandler {
public:
    virtual ~IQueuedReceiveBallHandler() = default;
    /// The ball has arrived: the queued kick goes off now.
    virtual void OnPerformQueuedReceiveBallAction() = 0;
    virtual void OnQueuedReceiveBallActionCancelled() = 0;
};

}  // namespace orvo
