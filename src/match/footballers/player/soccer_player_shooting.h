// What the outfield footballer asks of its shooting component: the timing windows of a charge, the shot on
// release or at the automatic timing, the queued first-time shot and the kick event of the shot animation.
// The shooting component on the footballer's object implements it.
#pragma once
#include <glm/glm.hpp>

namespace orvo {

class ISoccerPlayerShooting {
public:
    virtual ~ISoccerPlayerShooting() = default;
    /// At the start of a shot charge.
    virtual void DetermineShotTimings() = 0;
    /// When a pass aimed at the footballer starts its reception.
    virtual void DetermineFirstTimeShotTimings() = 0;
    /// The shot at the aimed point after `chargingTime` seconds held (or queued first time while receiving).
    virtual void StartShot(glm::vec3 aimedPoint, float chargingTime) = 0;
    /// The kick animation's ball-kicked event on the host.
    virtual void OnBallKicked() = 0;
    /// The footballer lost the ball: the queued shot and the queued first-time shot are forgotten.
    virtual void ClearQueuedShots() = 0;

    /// The normalised charge (0..1) after holding the shot for `chargingTime` seconds.
    virtual float CalculateShotCharge(float chargingTime) const = 0;
    virtual float GetWeakShotMaxTiming() const = 0;
    virtual float GetCommonShotMaxTiming() const = 0;
    virtual float GetAwesomeShotMaxTiming() const = 0;
    /// The charge at which a held shot goes off by itself.
    virtual float GetAutoShotTiming() const = 0;
};

}  // namespace orvo
