// A clip as the animator plays it: a length in frames at a frame rate, looping or not, and events at
// authored frames. Written inside a graph's state, or as a settings asset of its own that states share
// (`clip: {settings: Animation/Clips/Run}`):
//
//   type: AnimationClip   # in a file of its own
//   frameRate: 30
//   frames: 24          # length: frames / frameRate seconds
//   loop: false
//   events:
//     - {frame: 12, name: BallKicked}   # delivered as TriggerEvent("BallKicked") when play passes frame 12
#pragma once
#include <string>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

struct AnimationEvent {
    float frame = 0.0f;  // may fall between frames
    std::string name;

    ORVO_STRUCT(AnimationEvent)
};

struct AnimationClip {
    float frameRate = 30.0f;
    float frames = 30.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;

    /// Seconds; never below 1/1000 so that normalised time stays finite.
    float Length() const;
    /// An event's time in seconds from the clip's start.
    float EventTime(const AnimationEvent& event) const;
    /// Throws std::invalid_argument naming the first problem: a frame rate or length that is not above 0,
    /// a length in seconds that is not finite, an event outside the clip.
    void Validate() const;

    ORVO_STRUCT(AnimationClip)
};

}  // namespace orvo
