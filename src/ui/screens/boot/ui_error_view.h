// The error screen of the boot scene: a header, a message and one button over an input blocker, above every
// other screen. What it says and what its button does are the error presenter's.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;

class UIErrorView : public Behaviour {
public:
    /// Wires the button (once) and hides the view.
    void Initialize();
    void ShowView();
    void HideView();
    void SetHeaderText(const std::string& text);
    void SetErrorText(const std::string& text);
    void SetButtonText(const std::string& text);
    /// Raised when the player presses the button.
    Event<>& ButtonClickedEvent() { return _onButtonClickedEvent; }
    bool IsShown() const;

    // Authored.
    Ref<SceneObject> _button;
    Ref<Label> _headerText;
    Ref<Label> _bodyText;
    Ref<Label> _buttonText;
    Ref<SceneObject> _blocker;
    Ref<SceneObject> _panel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<> _onButtonClickedEvent;
    Disposable _click;

    ORVO_TYPE(UIErrorView, Behaviour);
};

}  // namespace orvo
