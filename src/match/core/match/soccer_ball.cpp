#include "match/core/match/soccer_ball.h"

namespace orvo {

ORVO_REGISTER(MPSoccerBall) {
    type.Field("_position", &MPSoccerBall::_position)
        .Field("_respawnPosition", &MPSoccerBall::_respawnPosition)
        .Field("_collisionActive", &MPSoccerBall::_collisionActive)
        .Field("_state", &MPSoccerBall::_state);
}

namespace {
// One per runner: a host and its clients may share a process.
std::map<const NetworkRunner*, MPSoccerBall*>& Live() {
    static std::map<const NetworkRunner*, MPSoccerBall*> live;
    return live;
}
}  // namespace

MPSoccerBall* MPSoccerBall::Of(const NetworkRunner* runner) {
    auto found = Live().find(runner);
    return found == Live().end() ? nullptr : found->second;
}

void MPSoccerBall::Init(glm::vec3 respawnPosition) {
    _respawnPosition = respawnPosition;
    _position = respawnPosition;
    _collisionActive = false;
    _state = BallState::Idle;
}

void MPSoccerBall::Respawn() {
    _position = _respawnPosition.Get();
    _state = BallState::Idle;
}

void MPSoccerBall::Spawned() {
    Live()[Runner()] = this;
}

void MPSoccerBall::Despawned(NetworkRunner& runner, bool) {
    if (auto found = Live().find(&runner); found != Live().end() && found->second == this)
        Live().erase(found);
}

}  // namespace orvo
