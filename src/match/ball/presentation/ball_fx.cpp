/*
 * Turns a wall bounce into a networked record on the peer with state authority, and into a burst
 * where that record is rendered; the timestamp alone tells Render that a record is new.
 */
#include "match/ball/presentation/ball_fx.h"

#include "assets/vfx/fx_manager.h"
#include "engine/net/network_runner.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(BallFX) {
    type.Field("_triggerTimestamp", &BallFX::_triggerTimestamp)
        .Field("_triggerType", &BallFX::_triggerType)
        .Field("_bouncePos", &BallFX::_bouncePos)
        .Field("_bounceDir", &BallFX::_bounceDir);
}

void BallFX::OnBallWallBounce(glm::vec3 d, glm::vec3 p, float r) {
    if (!HasStateAuthority())
        return;
    _triggerTimestamp = Runner()->SimulationTime();
    _triggerType = BallFXTriggerType::WallBounce;
    // Steps back two radii against the bounce direction: with p.x = 10, r = 0.11 and d = (1, 0, 0)
    // the burst sits at x = 9.78.
    _bouncePos = p - d * (2 * r);
    _bounceDir = d;
}

void BallFX::Render() {
    if (Runner() == nullptr || !Runner()->IsForward())
        return;
    float stamp = _triggerTimestamp.Get();
    if (!(stamp > _lastTriggerTimestamp))
        return;
    _lastTriggerTimestamp = stamp;
    if (_triggerType.Get() == BallFXTriggerType::WallBounce)
        BallWallBounceFX();
}

void BallFX::BallWallBounceFX() {
    glm::vec3 position = _bouncePos.Get(), direction = _bounceDir.Get();
    ++_effectsShown;
    if (onShown)
        onShown(position, direction);
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects)
        return;
    // A direction of almost no length gives no facing, so the identity rotation is used.
    glm::quat facing = glm::length(direction) > 1e-5f ? LookRotation(direction) : glm::quat(1, 0, 0, 0);
    effects->PlayVfx(FXKey::BallHitBarrier, position, facing);
}

}  // namespace orvo
