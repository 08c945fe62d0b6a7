// The ball's wall-bounce burst: the host records each bounce in a small networked block, and every peer
// that renders plays the effect once for each record it sees (only the latest of several between two of
// its frames).
#pragma once
#include <functional>

#include "engine/net/network_behaviour.h"
#include "engine/net/networked.h"

namespace orvo {

enum class BallFXTriggerType : std::int32_t { None = 0, WallBounce = 1 };
ORVO_ENUM(BallFXTriggerType, None, WallBounce)

class BallFX : public NetworkBehaviour {
public:
    /// Host: the ball at `ballPosition` (where it was at the start of the tick) met a wall.
    void OnBallWallBounce(glm::vec3 bounceDir, glm::vec3 ballPosition, float ballRadius);
    void Render() override;
    /// Plays the burst through the effects manager when there is one.
    void BallWallBounceFX();

    /// How many effects this peer has shown; each one also goes to `onShown` (tests and tools listen).
    int EffectsShown() const { return _effectsShown; }
    std::function<void(glm::vec3 position, glm::vec3 direction)> onShown;

private:
    Networked<float> _triggerTimestamp;
    Networked<BallFXTriggerType> _triggerType;
    Networked<glm::vec3> _bouncePos;
    Networked<glm::vec3> _bounceDir;
    float _lastTriggerTimestamp = 0;
    int _effectsShown = 0;

    ORVO_TYPE(BallFX, NetworkBehaviour);
};

}  // namespace orvo
