// The goalkeeper's throw, queued when his Pass state is accepted and released at the throw event of its
// animation: to a team-mate as a charged pass, or into a direction as a free kick of the ball.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/type_info.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/network_id.h"

namespace orvo {

/// All zero means nothing is queued.
struct GoalkeeperQueuedPassData {
    bool IsCreated = false;
    NetworkBehaviourID Passer;
    NetworkBehaviourID TargetID;  // none for a throw into a direction
    glm::vec3 PassDirection{0};   // zero for a throw to a team-mate

    ORVO_STRUCT(GoalkeeperQueuedPassData);

    static GoalkeeperQueuedPassData ToTarget(NetworkBehaviourID passer, NetworkBehaviourID target) {
        return {true, passer, target, glm::vec3(0)};
    }
    static GoalkeeperQueuedPassData IntoDirection(NetworkBehaviourID passer, glm::vec3 direction) {
        return {true, passer, NetworkBehaviourID::None(), direction};
    }
};

/// What releasing a throw does to the match, on the host.
class IGoalkeeperThrowSink {
public:
    virtual ~IGoalkeeperThrowSink() = default;
    virtual bool GoalkeeperHasBall() const = 0;
    /// A free kick of the ball from the goalkeeper.
    virtual void KickBall(glm::vec3 velocity) = 0;
    /// A charged pass to the footballer `target`; false when it names no live footballer any more.
    virtual bool PassTo(NetworkBehaviourID target, float speed) = 0;
};

/// Releases the queued throw at `speed` and clears it; nothing when none is queued. The record is cleared
/// before the ball is touched, so a throw event raised again from inside the release does nothing.
/// A throw whose team-mate no longer exists is dropped: the goalkeeper keeps the ball.
void ReleaseQueuedThrow(GoalkeeperQueuedPassData& queued, float speed, IGoalkeeperThrowSink& sink);

class IReadOnlySoccerPlayer;
class MPGoalkeeper;

/// The goalkeeper's distribution: enters his Pass state, keeps the throw in a networked record and lets the
/// ball go at the throw event of the animation.
class MPGoalkeeperPassing : public NetworkBehaviour {
public:
    /// Open play, he has the ball, and he is in Move.
    bool CanPass() const;
    /// The team-mate closest in angle to the stick (x, y) as world (x, 0, y), or none past MaxPassAngle.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2 direction) const;
    /// Requests Pass (unforced); when accepted the throw to `passingTargetId` is queued.
    bool StartPass(NetworkBehaviourID passingTargetId);
    /// Requests Pass (unforced); when accepted the throw into `passingDir` is queued.
    bool StartPass(glm::vec3 passingDir);
    /// The throw event: releases the queued throw (host).
    void OnBallThrown();
    float CalculatePassSpeed() const;
    GoalkeeperQueuedPassData QueuedPassData() const { return _queuedPassData; }

private:
    MPGoalkeeper& Goalkeeper() const;
    bool Queue(const GoalkeeperQueuedPassData& pass);

    Networked<GoalkeeperQueuedPassData> _queuedPassData;
    mutable MPGoalkeeper* _goalkeeper = nullptr;

    ORVO_TYPE(MPGoalkeeperPassing, NetworkBehaviour);
};

}  // namespace orvo
