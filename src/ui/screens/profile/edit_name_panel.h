// The one dialog in which the player types a name (their own, a squad's): the length is checked while typing
// and the meta-game server's profanity check on confirm; only a name that passes both leaves the panel, and
// the name that leaves it is exactly the one that was checked.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/render/color.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class InputField;
class IPlatformVirtualKeyboard;
class LocalizedLabel;

/// A text's length in 16-bit code units (a character beyond the basic plane counts two).
int Utf16Length(const std::string& utf8);

class UIEditNamePanel : public UIPanel {
public:
    enum class State : std::int32_t { Default = 0, Valid = 1, Invalid = 2, Waiting = 3, UnacceptableName = 4 };

    std::string GetPanelName() const override { return "UIEditName"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    /// Raises the cancel event, then closes.
    void OnCloseButtonClicked() override;

    void SetTextHeaderName(const LocalizedStringRef& title);
    /// Sets the confirm button, text colour and the three markers; throws for a value outside State.
    void SetState(State state);
    State CurrentState() const { return _state; }
    void OnNameChanged(const std::string& text);
    /// The field took the focus: the front end's shortcuts step aside and, on a gamepad, the on-screen
    /// keyboard opens.
    void OnFieldSelected();
    void OnFieldDeselected();
    /// A text the on-screen keyboard submitted becomes the field's value; the confirm button is selected next.
    void OnKeyboardSubmitted(const std::string& text);
    /// Checks the field's text as it is now and, when the server accepts it, hands that same text on.
    Task<> OnConfirmClicked();

    Event<const std::string&> OnConfirmEditNameEvent;
    Event<> OnCancelEditNameEvent;

    // Authored.
    Ref<InputField> _nameInputField;
    Ref<SceneObject> _btnConfirm;
    Ref<SceneObject> _validNameFlagObject;
    Ref<SceneObject> _invalidNameFlagObject;
    Ref<SceneObject> _unacceptableNameObject;
    Color _invalidNameTextColor{1.0f, 0.302f, 0.353f, 1.0f};
    int _minNameCharacters = 4;
    int _maxNameCharacters = 10;
    Ref<LocalizedLabel> _titleText;

protected:
    void OnDestroy() override;

private:
    void SetFieldColor(const Color& color);
    IPlatformVirtualKeyboard* Keyboard() const;
    void UnwireField();

    Color _defaultInputFieldColor = Color::White();
    State _state = State::Default;
    CompositeDisposable _wiring;
    Disposable _nameChanged;
    // While shown: the field's focus and the on-screen keyboard.
    CompositeDisposable _shownWiring;
    bool _fieldFocusReported = false;

    ORVO_TYPE(UIEditNamePanel, UIPanel);
};

}  // namespace orvo
