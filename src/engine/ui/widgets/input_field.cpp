/*
 * Edits one line of text at its end, with keys read each time the selected field is updated.
 * Typing, Backspace and SetText all pass through Set, which filters, cuts to the limit, refreshes
 * the label and raises the change event. An edit runs from ActivateInputField to
 * DeactivateInputField, and `_focused` marks that span, which can end while the field stays
 * selected.
 */
#include "engine/ui/widgets/input_field.h"

#include <cctype>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/platform/text_input.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"

namespace orvo {
namespace {

// A held key deletes once at the press, again after 0.5 s, then at most every 0.05 s.
constexpr double kBackspaceDelay = 0.5, kBackspaceRate = 0.05;  // seconds

/// Where each UTF-8 character starts.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and A9 masked with
    // C0 gives 80, so it counts once.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

}  // namespace

// "text" is bound straight to `_text`, bypassing the filter, the limit and the event.
ORVO_REGISTER(InputField) {
    type.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("text", &InputField::_text);
}

int InputField::CharacterCount(const std::string& text) {
    return static_cast<int>(CharacterStarts(text).size());
}

std::string InputField::Filter(const std::string& typed) const {
    std::string kept;
    std::vector<std::size_t> starts = CharacterStarts(typed);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] : typed.size();
        std::string character = typed.substr(starts[i], end - starts[i]);
        unsigned char first = static_cast<unsigned char>(character[0]);
        if (first < 0x20 || first == 0x7F)
            continue;  // one line: no line breaks, tabs or other controls
        // A minus passes only while nothing has been kept: "-5" stays, "4-2" becomes "42".
        if (contentType == InputContentType::IntegerNumber &&
            !(std::isdigit(first) || (first == '-' && kept.empty())))
            continue;
        // The size test drops multi-byte characters, so only single-byte letters and digits
        // remain.
        if (contentType == InputContentType::Alphanumeric && !(character.size() == 1 && std::isalnum(first)))
            continue;
        kept += character;
    }
    return kept;
}

void InputField::Set(std::string text, bool sendCallback) {
    // Filtered before the cut, so rejected characters don't use up the limit.
    text = Filter(text);
    if (characterLimit > 0) {
        std::vector<std::size_t> starts = CharacterStarts(text);
        // Cuts where the first surplus character starts. For "aéiou" and limit 3 the starts are 0,
        // 1, 3, 4, 5, so 4 bytes remain: "aéi".
        if (static_cast<int>(starts.size()) > characterLimit)
            text.resize(starts[static_cast<std::size_t>(characterLimit)]);
    }
    // Typing into a full field ends here, without an event.
    if (text == _text)
        return;
    _text = std::move(text);
    UpdateLabel();
    if (sendCallback) {
        auto keep = KeepAlive();
        onValueChanged.Invoke(_text);
    }
}

void InputField::AppendTyped(const std::string& typed) {
    if (!_focused || typed.empty())
        return;
    // The whole text is filtered again, so a minus typed after "12" is judged in its place and
    // dropped.
    SetText(_text + typed);
}

void InputField::Backspace() {
    if (!_focused || _text.empty())
        return;
    std::vector<std::size_t> starts = CharacterStarts(_text);
    // Cuts at the start of the last character, so a multi-byte one goes whole.
    SetText(_text.substr(0, starts.back()));
}

void InputField::UpdateLabel() {
    bool empty = _text.empty();
    if (Label* shown = placeholder.Get())
        shown->GetSceneObject().SetActive(empty && !_focused);
    if (Label* label = textComponent.Get()) {
        // The player's text is shown as typed: tags in it stay text.
        std::string display = EscapeRichText(_text);
        // Added only to the displayed copy, so the caret never gets into the text or its length.
        if (_focused && _caretShown)
            display += "|";
        label->SetText(display);
    }
}

void InputField::ActivateInputField() {
    // Selection and click can both call this; the second call must not overwrite the text that
    // Escape restores.
    if (_focused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    _focused = true;
    _textAtStart = _text;
    _focusedAt = Clock::Main().UnscaledTime();
    _caretShown = true;
    TextInput::Start();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    // Cleared before the callback, so a listener that deactivates the field again doesn't raise
    // onEndEdit twice.
    _focused = false;
    _caretShown = false;
    TextInput::Stop();
    UpdateLabel();
    EndEdit();
}

void InputField::EndEdit() {
    auto keep = KeepAlive();
    onEndEdit.Invoke(_text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData& event) {
    Selectable::OnSelect(event);
    ActivateInputField();
    onSelect.Invoke();
}

void InputField::OnDeselect(BaseEventData& event) {
    // The edit ends first, so onEndEdit comes before onDeselect.
    DeactivateInputField();
    Selectable::OnDeselect(event);
    onDeselect.Invoke();
}

void InputField::OnPointerClick(PointerEventData&) {
    // Needed after a submit, which ends the edit but leaves the field selected, so no new OnSelect
    // would restart it.
    ActivateInputField();
}

void InputField::OnMove(AxisEventData& event) {
    // While typing, sideways keys belong to the text; up and down still leave the field.
    if (_focused && (event.moveDir == MoveDirection::Left || event.moveDir == MoveDirection::Right))
        return;
    Selectable::OnMove(event);
}

void InputField::OnSubmit(BaseEventData&) {
    if (!_focused) {
        ActivateInputField();
        return;
    }
    auto keep = KeepAlive();
    // A copy, so listeners keep the submitted text even if one of them changes the field.
    std::string text = _text;
    onSubmit.Invoke(text);
    if (!IsDestroyed())
        DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!_focused)
        return;
    double now = Clock::Main().UnscaledTime();
    if (InputSystem* input = InputSystem::Main()) {
        Keyboard& keys = input->GetKeyboard();
        AppendTyped(keys.TextThisFrame());
        if (keys.WasPressedThisFrame(Key::Backspace)) {
            Backspace();
            _nextBackspace = now + kBackspaceDelay;
        } else if (keys.IsPressed(Key::Backspace) && now >= _nextBackspace) {
            Backspace();
            _nextBackspace = now + kBackspaceRate;
        }
        if (keys.WasPressedThisFrame(Key::Escape)) {
            // Restored before deselecting, because losing the selection raises onEndEdit with the
            // text as it then is.
            SetText(_textAtStart);
            if (UiEventSystem* events = UiEventSystem::Current())
                events->SetSelectedGameObject(nullptr);  // ends the edit
            return;
        }
    }
    // Even phases show the caret: at rate 0.53, 0.6 s falls in phase 1 and hides it. A rate of 0
    // or less keeps it on and avoids the division.
    bool caret = caretBlinkRate <= 0 || static_cast<long>((now - _focusedAt) / caretBlinkRate) % 2 == 0;
    if (caret != _caretShown) {
        _caretShown = caret;
        UpdateLabel();
    }
}

}  // namespace orvo
