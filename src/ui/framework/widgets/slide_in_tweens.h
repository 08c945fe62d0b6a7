// Parts of a panel that slide in from an off-screen place when the panel shows: each `TweenTarget` jumps
// to its start and slides back to where it stood, and a `TweenList` plays or cancels a group of them. A
// user-interface element moves by its anchored position, any other object by its world position. A
// cancelled or interrupted slide leaves the element where it rests.
//
//   - type: TweenList
//     tweenTargets:
//       - {target: {ref: Panel, component: Transform}, moveVector: [-1000, 0, 0], duration: 0.4, ease: OutCubic}
#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace orvo {

class Transform;
class Tween;

enum class OffScreenDirection { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
ORVO_ENUM(OffScreenDirection, None, Left, Right, Top, Bottom)

struct TweenTarget {
    Ref<Transform> _target;
    float _duration = 0.5f;
    float _delay = 0;
    Ease _ease = Ease::OutCubic;
    /// Uses `_customCurve` instead of `_ease`.
    bool _useCustomCurve = false;
    /// The off-screen start: the anchored position of a user-interface element, the world position otherwise.
    glm::vec3 _moveVector{0};
    AnimationCurve _customCurve = AnimationCurve::Linear(0, 0, 1, 1);
    OffScreenDirection _startPosition = OffScreenDirection::Left;

    /// Remembers where the element rests and puts it at its start. Nothing without a target.
    void SetToBeginPosition();
    glm::vec3 GetOffScreenPosition() const { return _moveVector; }
    /// From the start back to the resting place; nothing without a target.
    void PlayTween();
    /// The same, the slide ending (at rest) with `owner` when that is destroyed first.
    void PlayTween(const Object* owner);
    /// Stops a running slide, the element at its resting place.
    void Cancel();
    bool IsSliding() const;
    glm::vec3 FinalPosition() const { return _finalPosition; }

    ORVO_STRUCT(TweenTarget)

private:
    glm::vec3 Current() const;
    void Place(glm::vec3 position);

    glm::vec3 _finalPosition{0};
    std::shared_ptr<Tween> _motion;
};

class TweenList : public Behaviour {
public:
    void PlayTween();
    void CancelTween();
    std::vector<TweenTarget> _tweenTargets;

protected:
    void OnDisable() override { CancelTween(); }

private:
    ORVO_TYPE(TweenList, Behaviour);
};

}  // namespace orvo
