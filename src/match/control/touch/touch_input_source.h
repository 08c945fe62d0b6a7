// The on-screen controls of a match as one set: one movement stick, six swipe sticks and the tackle
// button. The gameplay input manager shows and hides it and hands it the control flags; the set enables
// exactly the controls whose actions are allowed and tells which virtual device they feed.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/control/gameplay/gameplay_input_manager.h"

namespace orvo {

class OnScreenControl;
class UIInputButton;
class UIMobileJoystick;
class UISwipeJoystick;

/// An input source with a user-interface container and a visibility.
class GameplayInputSource : public Behaviour {
public:
    virtual glm::vec2 MovementInput() const { return glm::vec2(0); }
    virtual void ApplyControlFlags(InputControlFlags flags) = 0;
    bool IsVisible() const { return _isVisible; }
    void SetVisibility(bool visible);
    void Activate();
    void DeActivate();

    Ref<SceneObject> _uiContainer;

protected:
    virtual void OnActivated() {}
    virtual void OnDeActivated() {}
    virtual void OnUpdateVisibility() {}

    bool _isVisible = false;

    ORVO_TYPE(GameplayInputSource, Behaviour);
};

class TouchInputSource : public GameplayInputSource, public ITouchInputSource {
public:
    glm::vec2 MovementInput() const override;
    void ApplyControlFlags(InputControlFlags flags) override;
    bool Visible() const override { return IsVisible(); }
    void SetVisible(bool visible) override { SetVisibility(visible); }
    std::shared_ptr<orvo::InputDevice> InputDevice() const override;
    /// Starts following the saved button layout (the layout settings come with the settings screens).
    void Initialize() override {}
    bool TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const override;
    SceneObject& Object() override { return GetSceneObject(); }

    Ref<UIMobileJoystick> _movementJoystick;
    Ref<UISwipeJoystick> _switchJoystick, _shootJoystick, _passJoystick, _skillJoystick, _abilityJoystick,
        _clearBallJoystick;
    Ref<UIInputButton> _tackleButton;

protected:
    void Start() override { ApplyControlFlags(InputControlFlags::None); }

    ORVO_TYPE(TouchInputSource, GameplayInputSource);
};

}  // namespace orvo
