// The front-end stadium's camera moves between the home screen's view of the player's own half and the
// match search's view over both halves, where the opponent's half is swapped in. A `PitchTweenClip` carries
// one object (the stadium's camera) from wherever it is to a resting pose; a `PitchAnimation` names which
// move a clip is; `PitchAnimations`, on the stadium's stage, plays them by name:
//
//   - type: PitchAnimations
//     animations:
//       - {animationEnum: AnimHomeToMatchmaking, tweenClip: {ref: Stage/Camera Moves/To Matchmaking,
//       component: PitchTweenClip}}
//       - {animationEnum: AnimMatchmakingToHome, tweenClip: {ref: Stage/Camera Moves/To Home, component:
//       PitchTweenClip}}
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace orvo {

class SceneObject;
class Transform;
class Tween;

enum class PitchAnimEnum { AnimHomeToMatchmaking = 0, AnimMatchmakingToHome = 1 };
ORVO_ENUM(PitchAnimEnum, AnimHomeToMatchmaking, AnimMatchmakingToHome)

/// Moves `_target` from its pose when played to `_toPosition` and `_toRotation` (local, Euler degrees)
/// over `_duration` seconds of unscaled time. A clip played again restarts from where the target stands; a
/// stopped clip leaves it there; a clip whose target or own object goes ends quietly.
class PitchTweenClip : public Behaviour {
public:
    void Play();
    /// Puts the target at the clip's end at once.
    void Complete();
    void Stop();
    bool IsPlaying() const;

    Ref<Transform> _target;
    glm::vec3 _toPosition{0};
    glm::vec3 _toRotation{0};
    float _duration = 0.6f;
    Ease _ease = Ease::InOutCubic;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Tween> _motion;

    ORVO_TYPE(PitchTweenClip, Behaviour);
};

struct PitchAnimation {
    PitchAnimEnum _animationEnum = PitchAnimEnum::AnimHomeToMatchmaking;
    Ref<PitchTweenClip> _tweenClip;

    PitchAnimEnum AnimationEnum() const { return _animationEnum; }
    PitchTweenClip* TweenClip() const { return _tweenClip.Get(); }

    ORVO_STRUCT(PitchAnimation)
};

/// The stadium's camera moves, played by the screens that move between home and the match search.
class PitchAnimations : public Behaviour {
public:
    /// The stadium's, found under the front end's stage; none without a stadium.
    static PitchAnimations* OfStage(SceneObject* stage);

    /// Stops the other clips and plays the first of `animation`; false when there is none.
    bool Play(PitchAnimEnum animation);
    /// The same, jumping to its end (a screen shown without its transition).
    bool Complete(PitchAnimEnum animation);
    /// The move played last; none before the first.
    std::optional<PitchAnimEnum> Last() const { return _last; }

    std::vector<PitchAnimation> _animations;

private:
    PitchTweenClip* Find(PitchAnimEnum animation) const;
    void StopAll();
    bool Switch(PitchAnimEnum animation, bool atItsEnd);

    std::optional<PitchAnimEnum> _last;

    ORVO_TYPE(PitchAnimations, Behaviour);
};

}  // namespace orvo
