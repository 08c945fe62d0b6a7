// The on-screen movement stick: its base jumps under the finger and follows it on a leash, and the
// finger's offset from the base is the movement value of a Vector2 control.
#pragma once
#include "engine/core/event.h"
#include "engine/input/on_screen/on_screen_control.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class RectTransform;
class UiImage;

class UIMobileJoystick : public OnScreenControl,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
public:
    /// A finger this far (user-interface units) from the base's pivot is full deflection.
    static constexpr float kFullDeflection = 100;

    const std::string& ControlPathText() const override { return m_ControlPath; }
    bool IsHeld() const { return _isHeld; }
    float HeldTime() const;
    glm::vec2 InputValue() const { return _inputValue; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    void UpdateDefaultPosition();
    /// The stick's base, which the finger carries inside the touch area; null when not set.
    RectTransform* BaseRect() const;
    glm::vec2 DefaultPosition() const { return _joyStickDefaultPosition; }
    /// While held: the base back home, the handle centred, not held; sends nothing.
    void ReleaseHandle();
    /// A point in the base's space as a stick value: q / 100, zero inside the dead zone, at most length 1.
    glm::vec2 ConvertLocalPosition(glm::vec2 local) const;

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    Event<UIMobileJoystick&> InputStarted;
    Event<UIMobileJoystick&> InputEnding;
    Event<UIMobileJoystick&> InputUpdated;

    std::string m_ControlPath;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdatePointer(glm::vec2 value);

    Ref<RectTransform> _bufferRect, _joyStickRect, _handleRect;
    Ref<SceneObject> _objDirectionalPin;
    Ref<RectTransform> _pointyStretchRectTransform;
    float _pointyStretchRange = 20;
    float _joyStickRange = 50;
    float _minimumJoyStickMagnitude = 0;
    bool _snapToInitialTouchPosition = true;
    bool _moveToTouchPosition = true;
    Color _disableColor{0.5f, 0.5f, 0.5f, 1};

    glm::vec2 _joyStickDefaultPosition{0};
    double _startTime = 0;
    bool _isHeld = false;
    bool _interactable = true;
    glm::vec2 _touchPosition{0};  // canvas units: where the finger pulls the base
    float _pointerWidth = 0;
    glm::vec2 _inputValue{0};

    ORVO_TYPE(UIMobileJoystick, OnScreenControl);
};

}  // namespace orvo
