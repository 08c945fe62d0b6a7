// A celebration's timeline: tracks of clips laid out in seconds, played from the moment its object is
// activated. Track 0 is the celebrating footballer's animation track (its clips are animator states, and a
// footballer's override clip replaces them for one play). Authored in the celebration's template:
//
//   - type: CelebrationTimeline
//     duration: 3                       # 0: the end of the last clip
//     tracks:
//       - kind: Animation               # clip: the bound animator's state, played at the clip's start
//         clips: [{start: 0, duration: 1.5, clip: Celebrate}, {start: 1.5, duration: 1.5, clip: Celebrate}]
//       - kind: Camera                  # target: an object with a virtual camera, active during the clip
//         clips: [{start: 1.2, duration: 1, target: {ref: PushIn}}]
//       - kind: Effect                  # clip: a template copied under target (else the timeline) for the clip
//         clips: [{start: 0.2, duration: 2, clip: templates/effects/GoalScore}]
//
// Stop, or reaching the end, ends every clip under way (cameras off, effect copies destroyed) and raises
// Stopped once.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;

enum class TimelineTrackKind { Animation, Camera, Effect };
ORVO_ENUM(TimelineTrackKind, Animation, Camera, Effect)

struct TimelineClip {
    float start = 0;     // seconds from the timeline's start
    float duration = 1;  // seconds
    std::string clip;
    Ref<SceneObject> target;

    ORVO_STRUCT(TimelineClip)
};

struct TimelineTrack {
    TimelineTrackKind kind = TimelineTrackKind::Animation;
    std::vector<TimelineClip> clips;

    ORVO_STRUCT(TimelineTrack)
};

class CelebrationTimeline : public Behaviour {
public:
    std::vector<TimelineTrack> tracks;
    float duration = 0;

    /// The animator that track 0 (and any other animation track) plays on.
    void Bind(Animator* animator) { _bound = animator; }
    Animator* Bound() const { return _bound; }
    /// The clip names of track 0, in clip order; empty without tracks.
    std::vector<std::string> Track0Clips() const;
    /// Sets clip `index` of track 0; an index past its clips is ignored.
    void SetTrack0Clip(std::size_t index, std::string clip);

    /// The timeline's length: `duration`, or the end of the last clip when that is 0.
    float Length() const;
    /// Moves the play head by `seconds`: clips whose start is passed begin, those whose end is passed end.
    void Advance(float seconds);
    void Stop();
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }
    Event<> Stopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Running {
        std::size_t track = 0, clip = 0;
        Ref<SceneObject> copy;  // an effect's copy
    };
    void Begin(std::size_t track, std::size_t clip);
    void End(Running& running);
    void EndAll();

    Animator* _bound = nullptr;
    bool _playing = false;
    float _time = 0;
    std::vector<Running> _running;
    std::vector<std::vector<char>> _begun;  // per track and clip: begun during this play

    ORVO_TYPE(CelebrationTimeline, Behaviour);
};

}  // namespace orvo
