/*
 * Places the marker at the ball and eases its scale towards a target chosen from the ball's state.
 */
#include "match/ball/presentation/soccer_ball_marker.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(MPSoccerBallMarker) {
    type.Field("_possessionScale", &MPSoccerBallMarker::_possessionScale)
        .Field("_scaleSpeed", &MPSoccerBallMarker::_scaleSpeed);
}

glm::vec3 MPSoccerBallMarker::MoveTowards(glm::vec3 current, glm::vec3 target, float maxStep) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    // The zero-length test keeps equal vectors away from the division below even when maxStep is
    // negative.
    if (len <= maxStep || len == 0)
        return target;
    return current + d / len * maxStep;
}

glm::vec3 MPSoccerBallMarker::TargetScale() const {
    if (_soccerBall == nullptr)
        return glm::vec3(1);
    if (_soccerBall->HasOwner())
        return _possessionScale;
    // One sum serves as the scale on all three axes: a collection radius of 0.5 gives 1.25.
    return glm::vec3(_soccerBall->GetCollectionRadius() + PlayerRadius);
}

void MPSoccerBallMarker::OnRender(float dt) {
    if (_soccerBall == nullptr)
        return;
    Transform& transform = GetSceneObject().GetTransform();
    transform.SetPosition(_soccerBall->Position());
    // At speed 5 and dt 0.02 the scale moves by at most 0.1.
    transform.SetLocalScale(MoveTowards(transform.LocalScale(), TargetScale(), _scaleSpeed * dt));
}

}  // namespace orvo
