// A single line of text the player types into. Selecting it (a tap, a click, navigation) starts the
// platform's text input; typed text is appended up to `characterLimit` characters (0: no limit), Backspace
// takes the last character off (repeating while held), Enter submits and Escape restores the text it had
// when editing began. Losing the selection ends the edit. The shown text carries a caret while editing;
// an empty field shows its placeholder instead.
//
//   - type: InputField
//     textComponent: {ref: Text, component: Label}
//     placeholder: {ref: Placeholder, component: Label}
//     characterLimit: 10
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {

class Label;

enum class InputContentType { Standard, Alphanumeric, IntegerNumber };
ORVO_ENUM(InputContentType, Standard, Alphanumeric, IntegerNumber)

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler,
                   public ITextInputTarget {
public:
    Ref<Label> textComponent;
    Ref<Label> placeholder;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    /// Seconds per caret blink phase.
    float caretBlinkRate = 0.53f;
    Event<const std::string&> onValueChanged;
    /// Raised when an edit ends (submitted, cancelled or deselected) with the text then.
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
    /// Raised when the field gains and when it loses the selection.
    Event<> onSelect;
    Event<> onDeselect;

    const std::string& Text() const { return _text; }
    /// Cut to the limit and the content type; raises onValueChanged when it changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    bool IsFocused() const { return _focused; }
    /// Characters (not bytes) in the text.
    static int CharacterCount(const std::string& text);

    void ActivateInputField();
    void DeactivateInputField();
    /// Typed text as the platform delivers it (UTF-8), as if typed now.
    void AppendTyped(const std::string& typed);
    void Backspace();

    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnUpdateSelected(BaseEventData& event) override;
    void OnSubmit(BaseEventData& event) override;
    void OnMove(AxisEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool sendCallback);
    std::string Filter(const std::string& typed) const;
    void UpdateLabel();
    void EndEdit();

    std::string _text;
    std::string _textAtStart;
    bool _focused = false;
    double _focusedAt = 0;
    double _nextBackspace = 0;
    bool _caretShown = false;

    ORVO_TYPE(InputField, Selectable);
};

}  // namespace orvo
