/*
 * Supplies the maths of camera motion: easing curves, the mix of two poses, and exponential
 * damping. Ease turns a linear share of time into the weight that BlendPoses takes, while Damp
 * works on its own, from a remaining distance and a time step.
 */
#include "engine/render/rig/camera_pose.h"

#include <algorithm>
#include <cmath>

namespace orvo {

ORVO_REGISTER(CameraBlendDefinition) {
    type.Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
}

float CameraBlendDefinition::Ease(float linear) const {
    float t = std::clamp(linear, 0.0f, 1.0f);
    switch (style) {
        // Ignores the input, so a cut is complete even at 0.
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::Linear:
            return t;
    }
    return t;
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
    CameraPose pose;
    pose.position = from.position + (to.position - from.position) * weight;
    // Normalising keeps rounding from leaving a rotation that is not of unit length.
    pose.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    pose.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight;
    return pose;
}

float Damp(float delta, float damping, float deltaTime) {
    // Written as a negated test so that a NaN damping also moves all the way.
    if (!(damping > 0.0f) || deltaTime < 0.0f)
        return delta;
    constexpr float kLogResidual = 4.60517019f;  // ln(100): 1% of the way is left after `damping` seconds
    // With delta 10, damping 1 and steps of 0.5 s, the first step returns 9 and the second 0.9 of
    // the remaining 1: 9.9 in all, or 99%.
    return delta * (1.0f - std::exp(-kLogResidual * deltaTime / damping));
}

}  // namespace orvo
