// What a button looks like in each of its states: a component the button hands every state change to, as
// clips per state or as a scale tween (shrink on press, grow on hover and selection).
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace orvo {

class ClipAnimation;
class Tween;

/// 0 to 4 are the selectable states Normal, Highlighted, Pressed, Selected and Disabled.
enum class ButtonAnimationState : std::int32_t { Default = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4, OnEnable = 5 };
ORVO_ENUM(ButtonAnimationState, Default, Highlighted, Pressed, Selected, Disabled, OnEnable)

class OrvoButtonAnimationComponent : public Behaviour {
public:
    virtual void PlayAnimation(ButtonAnimationState state, bool instant) {}
    /// The object animated; this one when not set.
    Ref<SceneObject> _button;

protected:
    SceneObject& Target() const;

private:
    ORVO_TYPE(OrvoButtonAnimationComponent, Behaviour);
};

class UIButtonAnimationClips : public OrvoButtonAnimationComponent {
public:
    void PlayAnimation(ButtonAnimationState state, bool instant) override;
    Ref<ClipAnimation> _animation;
    /// Clip names by state name ("Pressed").
    std::map<std::string, std::string> _animationClips;
    float _fadeLength = 0.2f;  // seconds

protected:
    void OnEnable() override;

private:
    ORVO_TYPE(UIButtonAnimationClips, OrvoButtonAnimationComponent);
};

class UIButtonSimpleScaleTween : public OrvoButtonAnimationComponent {
public:
    void PlayAnimation(ButtonAnimationState state, bool instant) override;

    Ease _easeType = Ease::InOutSine;
    float _buttonScaleDuration = 0.2f;  // seconds
    glm::vec3 _buttonOnClickScale{0.95f, 0.95f, 1.0f};
    glm::vec3 _buttonOnHoverScale{1.05f, 1.05f, 1.0f};
    glm::vec3 _buttonOnSelectedScale{1.05f, 1.05f, 1.0f};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    glm::vec3 _buttonOriginalScale{0.0f};
    std::shared_ptr<Tween> _motionHandle;
    ORVO_TYPE(UIButtonSimpleScaleTween, OrvoButtonAnimationComponent);
};

}  // namespace orvo
