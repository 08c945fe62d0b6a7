// The goalkeeper's movement on the host: with the ball he runs with the stick, without it he steers to a
// position worked out from the ball, the deepest outfield player and his goal area, always clamped to the
// pitch and to his goal area, and turns towards the ball, his pass target or up-field. Every peer feeds
// the animator's speed parameters from the networked direction and speed.
#pragma once
#include "engine/net/network_behaviour.h"
#include "match/core/shared/network_input.h"
#include "match/footballers/shared/turn_limit.h"

namespace orvo {

class MPGoalkeeper;
class MPGoalkeeperActionStateBehaviour;

class MPGoalkeeperMovement : public NetworkBehaviour {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayerMovement; }
    void FixedUpdateNetwork() override;
    void Render() override;

    /// Input not paused, the current state lets him move, and open play.
    bool CanMove() const;
    void StopMoving();
    bool IsInFriendlyPossession() const;
    /// The positioning target against the ball; also where a shot's dive distance is measured from.
    glm::vec3 DetermineGoalkeeperTargetPosition() const;
    void GoalkeeperPossessionMovement(const PlayerInputData& input);
    void FriendlyPossessionMovement();
    void OppositionPossessionMovement();
    void Move();
    bool CanRotate() const;
    void Rotate();

    glm::vec3 Direction() const { return _direction; }
    float Speed() const { return _speed; }
    float InputMultiplier() const { return _inputMultiplier; }
    glm::vec3 CachedTargetPosition() const { return _cachedTargetPosition; }

private:
    MPGoalkeeper& Goalkeeper() const { return _goalkeeper != nullptr ? *_goalkeeper : FindGoalkeeper(); }
    MPGoalkeeper& FindGoalkeeper() const;
    float TickLength() const;
    /// Steers at most MoveSpeed towards `target` in the ground plane.
    void SteerTowards(glm::vec3 target, float speed);
    // The public steps for a current state already looked up: a tick looks it up once (nothing in the
    // movement changes the state).
    bool CanMove(const MPGoalkeeperActionStateBehaviour* state) const;
    void Move(MPGoalkeeperActionStateBehaviour* state);
    static bool CanRotate(const MPGoalkeeperActionStateBehaviour* state);

    Networked<glm::vec3> _direction;
    Networked<float> _speed;
    Networked<float> _inputMultiplier;
    Networked<float> _previousInputMultiplier;
    glm::vec3 _cachedTargetPosition{0};
    // The last facing turned towards and its rotation: the same facing (he holds the ball, it lies still)
    // gives the same rotation. Never used for the zero facing, which does not turn him.
    glm::vec3 _lookedFacing{0};
    glm::quat _lookedRotation{1, 0, 0, 0};
    TurnLimit _turnLimit;
    mutable MPGoalkeeper* _goalkeeper = nullptr;

    ORVO_TYPE(MPGoalkeeperMovement, NetworkBehaviour);
};

}  // namespace orvo
