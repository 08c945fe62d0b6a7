// A tweened animation of user-interface elements set up in content: tracks that carry an element's anchored
// position, scale, rotation about the screen's axis or a canvas group's alpha from one value to another
// over a duration, after a delay, with an ease, once or a number of loops (forth and back with pingPong). `Restart` plays it from its
// start; `Pause` right after rests every element at its start; it is over once its last track has ended,
// the elements at their end values. It runs by the frame's scaled time (unscaled when asked).
//
//   - type: UiTweenAnimation
//     tracks:
//       - {target: {ref: Versus}, property: Alpha, from: [0, 0, 0], to: [1, 0, 0], duration: 0.25}
//       - {target: {ref: Versus}, property: Scale, from: [1.8, 1.8, 1], to: [1, 1, 1], duration: 0.35,
//          ease: OutBack}
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace orvo {

class SceneObject;

enum class UiTweenProperty { AnchoredPosition = 0, Scale = 1, Rotation = 2, Alpha = 3 };
ORVO_ENUM(UiTweenProperty, AnchoredPosition, Scale, Rotation, Alpha)

struct UiTweenTrack {
    /// The element moved; the animation's own object when unset.
    Ref<SceneObject> target;
    UiTweenProperty property = UiTweenProperty::Alpha;
    /// Anchored position: x and y; scale: all three; rotation: z in degrees; alpha: x.
    glm::vec3 from{0}, to{1, 1, 1};
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutCubic;
    /// Times the track runs from `from` to `to`; 0 or less runs it until the animation is stopped.
    int loops = 1;
    /// Every second loop runs back from `to` to `from` (a pulse rather than a jump back to the start).
    bool pingPong = false;

    /// Seconds from the animation's start to the track's end; infinite for an endless track.
    float End() const;
    /// The track's value `time` seconds after the animation's start.
    glm::vec3 ValueAt(float time) const;

    ORVO_STRUCT(UiTweenTrack)
};

class UiTweenAnimation : public Behaviour {
public:
    std::vector<UiTweenTrack> _tracks;
    bool _unscaledTime = false;
    /// Restarted whenever its object becomes active.
    bool _playOnEnable = false;

    /// From the start: every element at its start value now, moving from the next frame.
    void Restart();
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    /// Ends the animation where it is; it no longer counts as playing.
    void Stop();
    /// Started and not yet over (paused too, until stopped).
    bool IsActive() const { return _active; }
    /// Running now: started, not paused, not over.
    bool IsPlaying() const { return _active && !_paused; }
    /// Seconds from the start to the end of the last track; infinite with an endless track.
    float Duration() const;
    float Time() const { return _time; }
    /// Moves the animation on by `seconds` and puts every element where its track says.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _time = 0;
    bool _active = false;
    bool _paused = false;

    ORVO_TYPE(UiTweenAnimation, Behaviour);
};

}  // namespace orvo
