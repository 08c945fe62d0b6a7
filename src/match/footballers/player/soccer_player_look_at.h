// Turns an outfield footballer's head, every rendered frame: the local user's controlled footballer looks
// along its stick, computer-steered ones at the ball (or ahead), other people's straight ahead.
#pragma once
#include "engine/net/network_behaviour.h"

namespace orvo {

class MPSoccerPlayer;
class SoccerPlayerAnimator;
class Transform;

class MPSoccerPlayerLookAt : public NetworkBehaviour {
public:
    void Render() override;

    void SetAnimator(SoccerPlayerAnimator* animator) { _animator = animator; }
    void SetHeadBone(Transform* headBone) { _headBone = headBone; }
    glm::vec3 CurrentLookDirection() const { return _currentLookDirection; }

    static constexpr float kTurnRateRadians = 4 * 3.14159265f;  // per second: 720 degrees

private:
    MPSoccerPlayer& Player() const;

    SoccerPlayerAnimator* _animator = nullptr;
    Transform* _headBone = nullptr;
    float _lookLerpSpeed = 10;  // per second
    glm::vec3 _clientInputDirection{0};
    glm::vec3 _currentLookDirection{0, 0, 1};
    mutable MPSoccerPlayer* _player = nullptr;

    ORVO_TYPE(MPSoccerPlayerLookAt, NetworkBehaviour);
};

}  // namespace orvo
