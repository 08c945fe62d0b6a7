// An on-screen action stick: the swipe from where the finger touched down gives a direction for a
// Vector2 control, while its companion modifier control is held down. Shows its action's cooldown.
#pragma once
#include "engine/core/event.h"
#include "engine/render/color.h"
#include "match/control/input/ui_cooldown_control.h"

namespace orvo {

class RectTransform;
class UIInputModifierTrigger;

enum class SwipeJoystickVisualState { Default, OnClick, CooldownComplete, AbilityReady };
ORVO_ENUM(SwipeJoystickVisualState, Default, OnClick, CooldownComplete, AbilityReady)

class UISwipeJoystick : public UICooldownControl,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    bool IsHeld() const { return _isHeld; }
    float HeldTime() const;
    glm::vec2 InputValue() const { return _inputValue; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    void UpdateDefaultPosition();
    /// Lets go of the modifier, and while held puts the stick back at rest; sends no stick value.
    void ReleaseHandle();
    void PlayAnimationByState(SwipeJoystickVisualState state);
    void SetHandleAlpha(float alpha);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    Event<UISwipeJoystick&> InputStarted;
    Event<UISwipeJoystick&> InputEnding;
    Event<UISwipeJoystick&> InputUpdated;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCooldownComplete() override { PlayAnimationByState(SwipeJoystickVisualState::CooldownComplete); }

private:

    bool _isMoveJoystickOnInput = false;
    Ref<RectTransform> _bufferRect, _joyStickRect, _handleRect;
    Ref<UIInputModifierTrigger> _inputModifierTrigger;
    float _joyStickRange = 50;
    float _minimumJoyStickMagnitude = 0;  // user-interface units of swipe
    bool _snapToInitialTouchPosition = true;
    bool _normalizeOutput = true;
    Ref<UiImage> _imgHandle;
    Color _handleOriginalColor = Color::White();
    Color _handleFurthestColor = Color::White();

    double _startTime = 0;
    glm::vec2 _startSwipePosition{0};
    glm::vec2 _joyStickDefaultPosition{0};
    bool _isHeld = false;
    bool _interactable = true;
    SwipeJoystickVisualState _currentJoystickVisualState = SwipeJoystickVisualState::Default;
    glm::vec2 _inputValue{0};

    ORVO_TYPE(UISwipeJoystick, UICooldownControl);
};

}  // namespace orvo
