// An authored tween on its own object: over `duration` seconds, after `delay`, the user-interface element
// slides from `fromOffset` (added to where it rests) back to its rest, its fade group goes from `fromAlpha`
// to `toAlpha`, and it scales from `fromScale` to `toScale`, all with one ease. Restart plays it from the
// beginning; Pause holds it; Stop leaves it where it is; Complete jumps to the end.
//
//   - type: TweenAnimation
//     duration: 0.35
//     ease: OutCubic
//     fromOffset: [420, 0]
//     fade: {ref: Stats, component: CanvasGroup}
//     fromAlpha: 0
#pragma once
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace orvo {

class CanvasGroup;
class Tween;

class TweenAnimation : public Behaviour {
public:
    void Restart();
    void Pause();
    void Play();
    void Stop();
    void Complete();
    bool IsPlaying() const;
    /// 0 at the beginning, 1 at the end, as last applied.
    float Progress() const { return _progress; }

    float _duration = 0.4f;
    float _delay = 0;
    Ease _ease = Ease::OutCubic;
    bool _playOnEnable = false;
    glm::vec2 _fromOffset{0};
    Ref<CanvasGroup> _fade;
    float _fromAlpha = 1, _toAlpha = 1;
    float _fromScale = 1, _toScale = 1;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply(float progress);

    std::optional<glm::vec2> _rest;
    float _progress = 1;
    std::shared_ptr<Tween> _motion;
    ORVO_TYPE(TweenAnimation, Behaviour);
};

}  // namespace orvo
