// The local marker under the ball on a peer with a local player: it follows the ball every rendered frame
// and grows to the pick-up area of a loose ball, or to a fixed size under a held one.
#pragma once
#include "engine/scene/behaviour.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MPSoccerBallMarker : public Behaviour {
public:
    static constexpr float PlayerRadius = 0.75f;

    void SetSoccerBall(const IReadOnlySoccerBall* ball) { _soccerBall = ball; }
    /// Called by the ball in every rendered frame.
    void OnRender(float deltaTime);
    /// The scale the marker moves towards for the ball as it is now.
    glm::vec3 TargetScale() const;
    /// `current` moved straight towards `target` by at most `maxStep`.
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxStep);

    glm::vec3 _possessionScale{1.8f, 1, 1.8f};
    float _scaleSpeed = 5;  // scale units per second

private:
    const IReadOnlySoccerBall* _soccerBall = nullptr;

    ORVO_TYPE(MPSoccerBallMarker, Behaviour);
};

}  // namespace orvo
