/*
 * Plays all tracks against one clock: Restart zeroes the time and applies it at once, Update feeds
 * the frame's delta to Advance, and Apply writes each track's value to its target. Values are
 * worked out afresh from the total time, never accumulated, so uneven frames cause no drift.
 * Playing ends when the time reaches the longest track's end.
 */
#include "ui/framework/widgets/ui_tween_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(UiTweenTrack) {
    type.Field("target", &UiTweenTrack::target)
        .Field("property", &UiTweenTrack::property)
        .Field("from", &UiTweenTrack::from)
        .Field("to", &UiTweenTrack::to)
        .Field("duration", &UiTweenTrack::duration)
        .Field("delay", &UiTweenTrack::delay)
        .Field("ease", &UiTweenTrack::ease)
        .Field("loops", &UiTweenTrack::loops)
        .Field("pingPong", &UiTweenTrack::pingPong);
}

ORVO_REGISTER(UiTweenAnimation) {
    type.Field("tracks", &UiTweenAnimation::_tracks)
        .Field("unscaledTime", &UiTweenAnimation::_unscaledTime)
        .Field("playOnEnable", &UiTweenAnimation::_playOnEnable);
}

float UiTweenTrack::End() const {
    if (loops <= 0)
        return std::numeric_limits<float>::infinity();
    // Negative delays and durations count as zero. A delay of 0.2 and three loops of 0.5 end at
    // 1.7.
    return std::max(0.0f, delay) + std::max(0.0f, duration) * static_cast<float>(loops);
}

glm::vec3 UiTweenTrack::ValueAt(float time) const {
    const float local = time - std::max(0.0f, delay);
    if (local <= 0)
        return from;
    // The zero-duration test guards the divisions below. An endless track has an infinite end, so
    // the second test never stops it.
    if (duration <= 0 || local >= End() - std::max(0.0f, delay))
        return to;
    const float cycle = std::fmod(local, duration) / duration;
    // With duration 0.5 and local 0.7, the cycle is 0.4 and the loop index 1, so a ping-pong track
    // is on its way back.
    const bool back = pingPong && static_cast<long>(std::floor(local / duration)) % 2 == 1;
    const float eased = back ? 1 - Evaluate(ease, cycle) : Evaluate(ease, cycle);
    return from + (to - from) * eased;
}

// Zero without tracks, so such an animation is over at its first Advance.
float UiTweenAnimation::Duration() const {
    float longest = 0;
    for (const UiTweenTrack& track : _tracks)
        longest = std::max(longest, track.End());
    return longest;
}

void UiTweenAnimation::Restart() {
    _time = 0;
    _active = true;
    _paused = false;
    Apply();
}

void UiTweenAnimation::Stop() {
    _active = false;
    _paused = false;
}

void UiTweenAnimation::OnEnable() {
    if (_playOnEnable)
        Restart();
}

void UiTweenAnimation::Update() {
    if (!IsPlaying())
        return;
    const Clock& clock = Clock::Main();
    Advance(_unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void UiTweenAnimation::Advance(float seconds) {
    if (!_active)
        return;
    // Negative steps count as zero. Pausing is checked in Update only, so a direct call moves a
    // paused animation too.
    _time += std::max(0.0f, seconds);
    Apply();
    if (_time >= Duration())
        _active = false;  // every element rests at its end value
}

void UiTweenAnimation::Apply() {
    for (const UiTweenTrack& track : _tracks) {
        SceneObject* object = track.target ? track.target.Get() : &GetSceneObject();
        if (object == nullptr)
            continue;
        const glm::vec3 value = track.ValueAt(_time);
        switch (track.property) {
            case UiTweenProperty::AnchoredPosition:
                if (auto* rect = object->GetComponent<RectTransform>())
                    rect->anchoredPosition = {value.x, value.y};
                break;
            case UiTweenProperty::Scale:
                object->GetTransform().SetLocalScale(value);
                break;
            case UiTweenProperty::Rotation:
                // The x and y angles are overwritten with zero.
                object->GetTransform().SetLocalEulerAngles({0, 0, value.z});
                break;
            case UiTweenProperty::Alpha:
                // Clamped, since an overshooting ease could carry the alpha outside 0 to 1.
                if (auto* group = object->GetComponent<CanvasGroup>())
                    group->alpha = std::clamp(value.x, 0.0f, 1.0f);
                break;
        }
    }
}

}  // namespace orvo
