// What a virtual camera answers each frame and what the brain hands the output camera: a pose and a lens,
// and the blends between two of them.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/type_info.h"

namespace orvo {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees

    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
};

/// How the brain moves from one live camera to the next. Cut (or a time of 0 s) switches within the frame;
/// the others ease position, rotation and field of view over `time` seconds.
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };
ORVO_ENUM(CameraBlendStyle, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear)

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    /// The eased share of the way at `linear` (0 to 1, clamped).
    float Ease(float linear) const;
    bool operator==(const CameraBlendDefinition&) const = default;

    ORVO_STRUCT(CameraBlendDefinition)
};

/// `from` at weight 0, `to` at weight 1: position and field of view linearly, rotation along the shorter arc.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight);

/// The share of `delta` a damped value moves in `deltaTime`: `damping` is about the seconds it takes to
/// cover 99% of the way. No damping (0 or less), or a negative `deltaTime` (a camera that has just gone
/// live), moves all the way at once. Frame-rate independent: two steps of dt equal one of 2·dt.
float Damp(float delta, float damping, float deltaTime);

}  // namespace orvo
