// A shot's flight on the host: the trajectory that reaches the target at the shot's speed (with its
// curl, under the ceiling and inside the side walls), the save marking that ends it early, where it
// crosses a goalkeeper's line, and where a loose ball can be gathered.
#pragma once
#include <glm/glm.hpp>

#include "match/ball/flight/ball_flight.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/shared/shot_physics_data.h"

namespace orvo {

class BallShot {
public:
    explicit BallShot(BallFlight& flight) : _flight(flight) {}

    /// The flight from the ball's position to `target`; `shooterForward` picks the side the shot curls to.
    ShotSimulationData GetShotSimulationData(glm::vec3 target, glm::vec3 shooterForward,
                                             const ShotPhysicsData& physics) const;
    /// Perpendicular to the shot's line, away from the side the shooter faces.
    static glm::vec3 CalculateCurveDirection(glm::vec3 dir, glm::vec3 shooterForward);
    /// The launch velocity that reaches `destination` after `time` under `acceleration`.
    static glm::vec3 CalculateShotVelocity(glm::vec3 origin, glm::vec3 destination, glm::vec3 acceleration,
                                           float time);

    /// Launches the shot; `isMiss` makes it bounce off walls.
    void StartShot(glm::vec3 target, glm::vec3 shooterForward, const ShotPhysicsData& physics, bool isMiss,
                   float now);
    /// Only in state Shot: a Catch or Parry ends the shot when the dive ends; Concede and Miss change
    /// nothing. True when a saving goalkeeper is now set.
    bool MarkShotForSave(SaveOutcome outcome, float diveTime, float now);
    bool HasSavingGoalkeeper() const { return _saving; }
    void ClearSavingGoalkeeper() { _saving = false; }
    float ShotCompleteTime() const { return _shotCompleteTime; }
    const ShotSimulationData& Simulation() const { return _sim; }
    bool IsShotComplete(float now) const {
        return _flight.State() == BallState::Shot && now >= _shotCompleteTime;
    }

    /// Where the recorded launch crosses `x`, and the time left until then; the target and the whole
    /// flight time when that crossing is behind the start or cannot be computed.
    glm::vec3 GetShotDestinationAtX(float x, float now, float& timeTilX) const;
    glm::vec3 GetShotPositionAtT(float t) const { return _sim.GetShotPositionAtShotTime(t); }
    /// Where a loose ball is after `time` under its current velocity and acceleration.
    glm::vec3 CalculateCollectionPosition(float time) const;
    static bool TryCalculateTimeTilBoundary(float edge, float x0, float v, float a, float& t);

private:
    BallFlight& _flight;
    ShotSimulationData _sim;
    glm::vec3 _target{0};
    float _shotCompleteTime = 0;
    bool _saving = false;
};

}  // namespace orvo
