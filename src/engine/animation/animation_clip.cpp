/*
 * Works out a clip's times from its frame counts and rejects unusable clips, with both time
 * methods falling back to 30 frames a second so that an unvalidated rate cannot divide by zero.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvo {

ORVO_REGISTER(AnimationEvent) { type.Field("frame", &AnimationEvent::frame).Field("name", &AnimationEvent::name); }

ORVO_REGISTER(AnimationClip) {
    type.Field("frameRate", &AnimationClip::frameRate)
        .Field("frames", &AnimationClip::frames)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
}

float AnimationClip::Length() const {
    float rate = frameRate > 0.0f ? frameRate : 30.0f;
    // 24 frames at 30 give 0.8 s; 0 frames give 0.001 s.
    return std::max(frames / rate, 0.001f);
}

void AnimationClip::Validate() const {
    if (!std::isfinite(frameRate) || frameRate <= 0.0f || !std::isfinite(frames) || frames <= 0.0f) {
        throw std::invalid_argument("a clip needs a frame rate and a length above 0 (frames)");
    }
    // Two finite values can still overflow when divided, such as 1e30 frames at a rate of 1e-30.
    if (!std::isfinite(frames / frameRate)) {
        throw std::invalid_argument("the clip's length in seconds (frames / frameRate) is not finite");
    }
    for (const auto& event : events) {
        // Events exactly on frame 0 or on the last frame are accepted.
        if (!std::isfinite(event.frame) || event.frame < 0.0f || event.frame > frames) {
            throw std::invalid_argument("the event \"" + event.name + "\" lies outside its clip");
        }
    }
}

float AnimationClip::EventTime(const AnimationEvent& event) const {
    float rate = frameRate > 0.0f ? frameRate : 30.0f;
    return event.frame / rate;
}

}  // namespace orvo
