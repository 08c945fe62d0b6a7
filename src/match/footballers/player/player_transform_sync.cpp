/*
 * Reads the transform into networked fields on the state authority, at spawn and on each tick, and
 * writes their interpolated values back to the transform on other peers as they render.
 */
#include "match/footballers/player/player_transform_sync.h"

#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(MPPlayerTransformSync) {
    type.Field("_position", &MPPlayerTransformSync::_position).Field("_forward", &MPPlayerTransformSync::_forward);
}

void MPPlayerTransformSync::Capture() {
    _position = GetTransform().Position();
    _forward = GetTransform().Forward();
}

void MPPlayerTransformSync::Spawned() {
    // Without this the fields would hold their defaults until the first tick.
    if (HasStateAuthority())
        Capture();
}

void MPPlayerTransformSync::FixedUpdateNetwork() {
    if (HasStateAuthority())
        Capture();
}

void MPPlayerTransformSync::Render() {
    if (HasStateAuthority())
        return;
    const glm::vec3 position = _position.Interpolated();
    glm::vec3 forward = _forward.Interpolated();
    // A forward from a peer may be anything: only a finite, non-degenerate one turns the player.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return;
    GetTransform().SetPosition(position);
    // Dropping the height keeps the player upright: (0.6, 0.8, 0) turns it to (1, 0, 0), while (0,
    // 1, 0) leaves no length and the old rotation stays.
    forward.y = 0;
    const float length = glm::length(forward);
    if (std::isfinite(length) && length > 0.0001f)
        GetTransform().SetRotation(LookRotation(forward / length));
}

}  // namespace orvo
