// A plain on-screen button (the tackle): pressing it holds its button control down.
#pragma once
#include "engine/core/event.h"
#include "match/control/input/ui_cooldown_control.h"

namespace orvo {

enum class InputButtonVisualState { Default, OnClick, CooldownComplete };
ORVO_ENUM(InputButtonVisualState, Default, OnClick, CooldownComplete)

class UIInputButton : public UICooldownControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool IsPressed() const { return _isPressed; }
    /// Seconds of engine time since the press, 0 while not pressed.
    float HeldTime() const;
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    bool IsVisible() const;
    void SetVisible(bool visible);
    /// Restarts the state's clip, then plays the Default clip; nothing without a clip for the state.
    void PlayAnimationByState(InputButtonVisualState state);

    void OnPointerDown(PointerEventData& event) override;
    /// Releases a press even when the button stopped being interactable while held.
    void OnPointerUp(PointerEventData& event) override;

    Event<UIInputButton&> InputStarted;
    Event<UIInputButton&> InputEnding;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCooldownComplete() override { PlayAnimationByState(InputButtonVisualState::CooldownComplete); }

private:
    void EndPress();

    float _startTime = 0;
    bool _isPressed = false;
    bool _isInteractable = true;

    ORVO_TYPE(UIInputButton, UICooldownControl);
};

/// A companion control with a button of its own, which its swipe stick holds down while touched.
class UIInputModifierTrigger : public OnScreenControl {
public:
    const std::string& ControlPathText() const override { return m_ControlPath; }
    void SendValueToInputControl(float value) { SendValueToControl({value, 0}); }

    std::string m_ControlPath;

    ORVO_TYPE(UIInputModifierTrigger, OnScreenControl);
};

}  // namespace orvo
