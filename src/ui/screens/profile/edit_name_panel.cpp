/*
 * Runs the name entry as a small state machine. An edit of the field reaches OnNameChanged, which
 * picks Valid or Invalid by length, and SetState turns the state into the button, the text colour
 * and the markers. A confirm from Valid goes to Waiting while the profanity check runs, then
 * either to UnacceptableName or out through OnConfirmEditNameEvent and a close. Click and length
 * wiring lasts from Initialize to OnDestroy, focus and keyboard wiring for one showing. Openers
 * subscribe to the confirm and cancel events after each opening, because HideUI clears both.
 */
#include "ui/screens/profile/edit_name_panel.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIEditNamePanel) {
    type.Field("nameInputField", &UIEditNamePanel::_nameInputField)
        .Field("btnConfirm", &UIEditNamePanel::_btnConfirm)
        .Field("validNameFlagObject", &UIEditNamePanel::_validNameFlagObject)
        .Field("invalidNameFlagObject", &UIEditNamePanel::_invalidNameFlagObject)
        .Field("unacceptableNameObject", &UIEditNamePanel::_unacceptableNameObject)
        .Field("invalidNameTextColor", &UIEditNamePanel::_invalidNameTextColor)
        .Field("minNameCharacters", &UIEditNamePanel::_minNameCharacters)
        .Field("maxNameCharacters", &UIEditNamePanel::_maxNameCharacters)
        .Field("titleText", &UIEditNamePanel::_titleText);
}

// Counts one unit at the first byte of each UTF-8 sequence and a second one for a four-byte
// sequence, without decoding anything. "Zoë" is four bytes: Z, o and the lead byte of ë give one
// each and the continuation byte is skipped, so the result is 3. A four-byte emoji gives 2, an
// empty text 0.
int Utf16Length(const std::string& utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte
        units += byte >= 0xF0 ? 2 : 1;  // four-byte sequences lie beyond the basic plane
    }
    return units;
}

void UIEditNamePanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // The authored colour is read before any SetState can overwrite it; Valid and Waiting put it
    // back later.
    if (_nameInputField && _nameInputField->textComponent)
        _defaultInputFieldColor = _nameInputField->textComponent->color;
    if (_btnConfirm)
        if (auto* button = _btnConfirm->GetComponent<Selectable>())
            button->SetInteractable(false);
    if (_nameInputField) {
        _nameInputField->characterLimit = _maxNameCharacters;
        // The player's name shows through the placeholder; the field's own value stays empty.
        if (_nameInputField->placeholder && dataModel != nullptr)
            _nameInputField->placeholder->SetText(
                PlayerText::ForLabel(dataModel->Current()->GetUserData().ProfileData.UserName));
        // Kept apart from the per-showing wiring, so the length check still hears HideUI empty the
        // field.
        _nameChanged = _nameInputField->onValueChanged.Subscribe([this](const std::string& text) { OnNameChanged(text); });
    }
    if (_btnConfirm)
        _wiring.Add(UIClickWiring::Wire(*_btnConfirm, [this] { OnConfirmClicked().Forget(); }));
}

void UIEditNamePanel::OnDestroy() {
    UnwireField();
    _wiring.Dispose();
    _nameChanged.Dispose();
    UIPanel::OnDestroy();
}

void UIEditNamePanel::ShowUI() {
    UIPanel::ShowUI();
    UnwireField();  // a second show without a hide wires once
    // The panel's first selection is made before its object is active, so the field was selected without
    // hearing of it: it is selected again now that it listens.
    if (UiEventSystem* events = UiEventSystem::Current();
        events != nullptr && _nameInputField && events->CurrentSelected() == &_nameInputField->GetSceneObject())
        UiEventSystem::SelectObject(nullptr);
    if (_nameInputField) {
        // Both handlers are subscribed before the selection below, so that selecting the field
        // reaches OnFieldSelected.
        _shownWiring.Add(_nameInputField->onSelect.Subscribe([this] { OnFieldSelected(); }));
        _shownWiring.Add(_nameInputField->onDeselect.Subscribe([this] { OnFieldDeselected(); }));
    }
    if (Ref<UIInputManager> input = UIInputManager::Instance(); input && _nameInputField)
        input->SetSelectedGameObject(&_nameInputField->GetSceneObject());
    if (IPlatformVirtualKeyboard* keyboard = Keyboard())
        _shownWiring.Add(keyboard->OnTextSubmitted().Subscribe(
            [this](const std::string& text) { OnKeyboardSubmitted(text); }));
    // Replaces the state the last hide left behind: an emptied field has length 0, which is
    // Invalid under the default minimum of 4.
    SetState(State::Default);
}

void UIEditNamePanel::HideUI() {
    UIPanel::HideUI();
    UnwireField();
    if (_nameInputField)
        _nameInputField->SetText({});  // runs the length check
    // UnwireField closes the keyboard only if the field had reported the focus; this covers the
    // other case.
    if (IPlatformVirtualKeyboard* keyboard = Keyboard())
        keyboard->CloseKeyboard();
    // Subscribers last for one showing. If they stayed, a later opening for another name would
    // call the earlier opener too.
    OnCancelEditNameEvent.Clear();
    OnConfirmEditNameEvent.Clear();
}

IPlatformVirtualKeyboard* UIEditNamePanel::Keyboard() const {
    IPlatformSession* platform = m_DataModel != nullptr ? m_DataModel->Platform() : nullptr;
    return platform != nullptr ? &platform->VirtualKeyboard() : nullptr;
}

// May run with nothing wired: ShowUI, HideUI and OnDestroy all call it, and the flag keeps one
// focus loss from being reported twice.
void UIEditNamePanel::UnwireField() {
    _shownWiring.Clear();
    // A field hidden while it had the focus never says it lost it: the shortcuts come back here.
    if (_fieldFocusReported)
        OnFieldDeselected();
}

void UIEditNamePanel::OnFieldSelected() {
    _fieldFocusReported = true;
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (input)
        input->NotifyTextInputFieldSelectionChanged(true);
    // Opening depends on the active device, closing in OnFieldDeselected does not, as the player
    // may change devices in between.
    if (IPlatformVirtualKeyboard* keyboard = Keyboard(); keyboard && input && input->IsActiveDeviceGamepad())
        keyboard->OpenKeyboard({});
}

void UIEditNamePanel::OnFieldDeselected() {
    _fieldFocusReported = false;
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->NotifyTextInputFieldSelectionChanged(false);
    if (IPlatformVirtualKeyboard* keyboard = Keyboard())
        keyboard->CloseKeyboard();
}

void UIEditNamePanel::OnKeyboardSubmitted(const std::string& text) {
    if (!_nameInputField)
        return;
    // The text goes in first: its change event runs the length check, so the confirm button has
    // its new state before the selection moves to it.
    _nameInputField->SetText(text);
    if (Ref<UIInputManager> input = UIInputManager::Instance(); input && _btnConfirm)
        input->SetSelectedGameObject(_btnConfirm.Get());
}

void UIEditNamePanel::OnCloseButtonClicked() {
    OnCancelEditNameEvent.Invoke();
    UIPanel::OnCloseButtonClicked();
}

void UIEditNamePanel::SetTextHeaderName(const LocalizedStringRef& title) {
    if (_titleText)
        title.ApplyTo(*_titleText);
}

void UIEditNamePanel::SetFieldColor(const Color& color) {
    if (_nameInputField && _nameInputField->textComponent)
        _nameInputField->textComponent->color = color;
}

// Each case names only the flags that are on. Valid alone enables the button; Waiting looks the
// same with the button disabled; UnacceptableName shows the invalid marker as well as its own. An
// unknown value throws before _state or a widget has changed.
void UIEditNamePanel::SetState(State state) {
    bool interactable = false, valid = false, invalid = false, unacceptable = false, defaultColor = false;
    switch (state) {
        case State::Default: break;
        case State::Valid: interactable = valid = defaultColor = true; break;
        case State::Invalid: invalid = true; break;
        case State::Waiting: valid = defaultColor = true; break;
        case State::UnacceptableName: invalid = unacceptable = true; break;
        default: throw std::logic_error("UIEditNamePanel: no such state " + std::to_string(static_cast<int>(state)));
    }
    _state = state;
    if (_btnConfirm)
        if (auto* button = _btnConfirm->GetComponent<Selectable>())
            button->SetInteractable(interactable);
    SetFieldColor(defaultColor ? _defaultInputFieldColor : _invalidNameTextColor);
    if (_validNameFlagObject)
        _validNameFlagObject->SetActive(valid);
    if (_invalidNameFlagObject)
        _invalidNameFlagObject->SetActive(invalid);
    if (_unacceptableNameObject)
        _unacceptableNameObject->SetActive(unacceptable);
}

void UIEditNamePanel::OnNameChanged(const std::string& text) {
    // Both limits are inclusive: with 4 and 10, lengths 4 and 10 are Valid, 3 and 11 Invalid. An
    // edit after a refusal also lands here and replaces UnacceptableName, so the player can try
    // again.
    const int length = Utf16Length(text);
    SetState(length < _minNameCharacters || length > _maxNameCharacters ? State::Invalid : State::Valid);
}

Task<> UIEditNamePanel::OnConfirmClicked() {
    if (_state != State::Valid || !_nameInputField)
        co_return;  // a shortcut's click does not ask whether the button is interactable
    SetState(State::Waiting);
    // The text is read once: what the check accepted is what the subscribers get, whatever the player types
    // while the check runs.
    const std::string name = _nameInputField->Text();
    try {
        // A missing filter throws into the catch below, so a session without a check lets no name
        // through.
        std::shared_ptr<IProfanityFilterFacade> filter = m_DataModel ? m_DataModel->ProfanityFilter() : nullptr;
        if (!filter)
            throw std::runtime_error("no profanity check in this session");
        const bool accepted = co_await filter->IsTextValid(name, CancellationToken{});
        if (!accepted) {
            SetState(State::UnacceptableName);
            co_return;
        }
        // Inside the try, so a subscriber that throws keeps the panel open instead of closing it
        // on a name that was not taken.
        OnConfirmEditNameEvent.Invoke(name);
    } catch (const std::exception&) {  // a failed check or subscriber looks like a refusal
        SetState(State::UnacceptableName);
        co_return;
    }
    // The base version is called by name, since this class's override would raise the cancel event
    // after a confirm.
    UIPanel::OnCloseButtonClicked();
}

}  // namespace orvo
