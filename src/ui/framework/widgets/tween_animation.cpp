/*
 * Moves an element's position, fade and scale together from one progress number. Restart creates
 * the tween that feeds Apply, while Complete calls Apply directly with the final value. The tween
 * is kept so that the other controls can hold, resume or kill it.
 */
#include "ui/framework/widgets/tween_animation.h"

#include <glm/vec3.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(TweenAnimation) {
    type.Field("duration", &TweenAnimation::_duration)
        .Field("delay", &TweenAnimation::_delay)
        .Field("ease", &TweenAnimation::_ease)
        .Field("playOnEnable", &TweenAnimation::_playOnEnable)
        .Field("fromOffset", &TweenAnimation::_fromOffset)
        .Field("fade", &TweenAnimation::_fade)
        .Field("fromAlpha", &TweenAnimation::_fromAlpha)
        .Field("toAlpha", &TweenAnimation::_toAlpha)
        .Field("fromScale", &TweenAnimation::_fromScale)
        .Field("toScale", &TweenAnimation::_toScale);
}

void TweenAnimation::Apply(float progress) {
    _progress = progress;
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>()) {
        // The rest position is taken once, on the first Apply, before any offset is added. With a
        // rest x of 10, an offset of 420 and progress 0.25, x becomes 10 + 420 * 0.75 = 325.
        if (!_rest)
            _rest = rect->anchoredPosition;
        rect->anchoredPosition = *_rest + _fromOffset * (1.0f - progress);
    }
    if (_fade)
        _fade->alpha = _fromAlpha + (_toAlpha - _fromAlpha) * progress;
    // With both scales at 1 the object's scale is left alone, so one set elsewhere survives.
    if (_fromScale != 1 || _toScale != 1) {
        const float scale = _fromScale + (_toScale - _fromScale) * progress;
        GetSceneObject().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
    }
}

void TweenAnimation::Restart() {
    if (_motion)
        _motion->Kill();
    // Takes the starting pose at once, so the element does not wait out the delay at its rest.
    Apply(0);
    _motion = Tween::Float(0, 1, _duration, [this](float p) { Apply(p); });
    _motion->SetEase(_ease)->SetDelay(_delay)->SetLink(*this);
}

void TweenAnimation::Pause() {
    if (_motion)
        _motion->Pause();
}

void TweenAnimation::Play() {
    // A held tween resumes. One stopped at 0.4 starts over from 0, and at progress 1 nothing
    // happens.
    if (_motion && _motion->IsActive())
        _motion->Play();
    else if (_progress < 1)
        Restart();
}

void TweenAnimation::Stop() {
    if (_motion)
        _motion->Kill();
    _motion.reset();
}

void TweenAnimation::Complete() {
    // The tween goes first, or its next step would overwrite the final pose.
    Stop();
    Apply(1);
}

bool TweenAnimation::IsPlaying() const { return _motion && _motion->IsPlaying(); }

void TweenAnimation::OnEnable() {
    if (_playOnEnable)
        Restart();
}

void TweenAnimation::OnDestroy() { Stop(); }

}  // namespace orvo
