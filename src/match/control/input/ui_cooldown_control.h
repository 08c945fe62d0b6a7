// What the on-screen action sticks and buttons share: their control path, the label that a cooldown hides,
// the container shown while the control is disabled, the cooldown's radial fill, trail and seconds, and
// the visual-state clips.
#pragma once
#include <map>
#include <vector>

#include "engine/input/on_screen/on_screen_control.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class ClipAnimation;
class Label;
class LocalizedLabel;
class UiImage;

class UICooldownControl : public OnScreenControl {
public:
    /// The trail turns to this many degrees about z over a whole cooldown.
    static constexpr float _cooldownRotateEndValue = -360.0f;

    const std::string& ControlPathText() const override { return m_ControlPath; }

    /// `cooldownRatio` runs from 0 when a cooldown starts to 1 when the action is ready; the remaining time
    /// is in seconds. Plays the completion clip once when a shown cooldown ends.
    void SetCooldownVisuals(float cooldownRemainingDuration, float cooldownRatio);
    /// The disabled container shows exactly while not interactable.
    void SetDisabledVisualsStatus(bool interactable);
    bool IsShowingCooldown() const { return _isShowingCooldown; }

    std::string m_ControlPath;

protected:
    /// Plays the clip of `state` ("Default", "OnClick", "CooldownComplete", "AbilityReady"); false when none.
    const std::string* ClipFor(const std::string& state) const;
    virtual void OnCooldownComplete() = 0;

    Ref<Label> _textButtonLocalizeStringEvent;
    Ref<SceneObject> _objDisabledContainer;
    std::vector<Ref<SceneObject>> _cooldownVisualsList;
    Ref<UiImage> _imgCooldown;
    Ref<SceneObject> _cooldownTrailContainer;
    Ref<LocalizedLabel> _cooldownDurationLocalizeStringEvent;  // one argument: whole seconds
    Ref<ClipAnimation> _animation;
    std::map<std::string, std::string> _joystickAnimations;  // visual state name -> clip
    bool _isShowingCooldown = false;

    ORVO_TYPE(UICooldownControl, OnScreenControl);
};

}  // namespace orvo
