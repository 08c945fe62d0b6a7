// The on-screen controls of a match as one set: one movement stick, six swipe sticks and the tackle
// button. The gameplay input manager shows and hides it and hands it the control flags; the set enables
// exactly the controls whose actions are allowed and tells which virtual device they feed.
#pragma once
#include <optional>

#include "engine/core/disposable.h"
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

/// The places of the five control groups, as the settings store the person's button layout: the movement
/// stick's base inside its touch area, and the anchored positions of the other controls' own rectangles.
struct TouchButtonLayout {
    glm::vec2 dpad{0}, ability{0}, clearShoot{0}, switchPass{0}, skill{0};
    /// The stored layout, when the settings manager exists and has been initialised.
    static std::optional<TouchButtonLayout> FromSettings();
};

class TouchInputSource : public GameplayInputSource, public ITouchInputSource {
public:
    glm::vec2 MovementInput() const override;
    void ApplyControlFlags(InputControlFlags flags) override;
    bool Visible() const override { return IsVisible(); }
    void SetVisible(bool visible) override { SetVisibility(visible); }
    std::shared_ptr<orvo::InputDevice> InputDevice() const override;
    /// Starts following the saved button layout: a layout saved in the settings moves the controls at once.
    void Initialize() override;
    /// Moves the controls to the stored layout; without initialised settings they keep their scene places.
    void UpdateButtonLayoutPositions();
    void ApplyButtonLayout(const TouchButtonLayout& layout);
    bool TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const override;
    SceneObject& Object() override { return GetSceneObject(); }

    Ref<UIMobileJoystick> _movementJoystick;
    Ref<UISwipeJoystick> _switchJoystick, _shootJoystick, _passJoystick, _skillJoystick, _abilityJoystick,
        _clearBallJoystick;
    Ref<UIInputButton> _tackleButton;

protected:
    void Start() override;
    void OnDestroy() override { _layoutSaved.Dispose(); }

private:
    Disposable _layoutSaved;

    ORVO_TYPE(TouchInputSource, GameplayInputSource);
};

}  // namespace orvo
