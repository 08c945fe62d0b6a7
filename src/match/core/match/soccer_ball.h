// The ball as the host's match flow needs it until the ball's own rules are built: a networked position,
// its respawn point and whether it collides. One ball per peer's match is current.
#pragma once
#include "engine/net/network_runner.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class MPSoccerBall : public NetworkBehaviour {
public:
    /// The spawned ball of `runner`'s match, or null.
    static MPSoccerBall* Of(const NetworkRunner* runner);

    /// Host: the respawn point; the ball starts there with collisions off.
    void Init(glm::vec3 respawnPosition);
    void SetCollisionActive(bool active) { _collisionActive = active; }
    bool IsCollisionActive() const { return _collisionActive.Get(); }
    /// Back to the respawn point, free (the kick-off places it again).
    void Respawn();
    glm::vec3 Position() const { return _position.Get(); }
    void SetPosition(glm::vec3 position) { _position = position; }
    BallState GetState() const { return _state.Get(); }
    void SetState(BallState state) { _state = state; }

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;

private:
    Networked<glm::vec3> _position;
    Networked<glm::vec3> _respawnPosition;
    Networked<bool> _collisionActive;
    Networked<BallState> _state;

    ORVO_TYPE(MPSoccerBall, NetworkBehaviour);
};

}  // namespace orvo
