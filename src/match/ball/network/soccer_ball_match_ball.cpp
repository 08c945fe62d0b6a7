/*
 * Passes goalkeeper actions and physics kicks straight to the wrapped MPSoccerBall, adding no
 * checks or state of its own.
 */
#include "match/ball/network/soccer_ball_match_ball.h"

#include "match/footballers/goalkeeper/goalkeeper.h"

namespace orvo {

void SoccerBallMatchBall::MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) {
    _ball.MarkShotForSave(goalkeeper, save);
}

void SoccerBallMatchBall::ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) {
    // The kicker comes in by reference and goes on by address, so the ball gets an actual player
    // here, not a null pointer.
    _ball.ReceivePhysicsKick(&kicker, velocity);
}

void SoccerBallMatchBall::GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) {
    _ball.GoalkeeperTackleCollectBall(goalkeeper, collectionTime);
}

bool SoccerBallMatchBall::TryGoalkeeperCollectIdleBall(MPGoalkeeper& goalkeeper, float desired, float max,
                                                       glm::vec3& position, float& time) {
    return _ball.TryGoalkeeperCollectIdleBall(goalkeeper, desired, max, position, time);
}

}  // namespace orvo
