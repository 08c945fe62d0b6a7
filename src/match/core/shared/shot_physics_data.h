// How a kind of shot flies: its average speed along the straight line (m/s), the downward pull and the
// sideways curl (m/s², both positive numbers), and the deceleration along its horizontal direction.
#pragma once

namespace orvo {

struct ShotPhysicsData {
    float Speed = 0;
    float VerticalAcceleration = 0;
    float HorizontalAcceleration = 0;
    float GroundFriction = 0;
};

}  // namespace orvo
