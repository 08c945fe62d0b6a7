#include "engine/animation/animation_clip.h"

#include <algorithm>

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
    return std::max(frames / rate, 0.001f);
}

float AnimationClip::EventTime(const AnimationEvent& event) const {
    float rate = frameRate > 0.0f ? frameRate : 30.0f;
    return event.frame / rate;
}

}  // namespace orvo
