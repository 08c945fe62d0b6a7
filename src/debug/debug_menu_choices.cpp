// The menu's rows that offer a choice typed or picked from a list: dropdowns and text fields.
#include <algorithm>

#include "debug/debug_elements.h"
#include "debug/debug_menu.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"

namespace orvo {

namespace {

// Builds and reconfigures the menu's dropdown and text field rows. An add call goes through AddRow
// for the id, then the matching Configure call, then AppendRow. A configure call looks the id up
// by kind and narrows it to the behaviour, so a wrong id ends in false. The page's callbacks live
// in _rowListeners under the row's id. The configure calls set the widget without notifying, while
// SetDropdownIndex and UpdateInputFieldValue go through the behaviour so that listeners run.
DebugUIDropdownBehaviour* DropdownOf(const DebugElement* element) {
    auto* behaviour = element ? dynamic_cast<DebugUIDropdownBehaviour*>(element->Control.Get()) : nullptr;
    return behaviour && behaviour->dropdown ? behaviour : nullptr;
}

DebugUIInputFieldBehaviour* InputFieldOf(const DebugElement* element) {
    auto* behaviour = element ? dynamic_cast<DebugUIInputFieldBehaviour*>(element->Control.Get()) : nullptr;
    return behaviour && behaviour->inputField ? behaviour : nullptr;
}

// The empty case is separate because std::clamp needs its lower bound not to exceed the upper one,
// and a count of 0 would give an upper bound of -1. With 3 options, -1 becomes 0 and 7 becomes 2.
int ClampIndex(int index, std::size_t count) {
    return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

int DebugMenu::AddDropdown(int panelId, int optionIndex, const std::vector<std::string>& options,
                           IndexAction onValueChangeAction, const void* createdBy,
                           const std::string& optionalLabel, float optionalLabelWidthPerc) {
    int id = AddRow(DebugElementType::Dropdown, panelId, kCellHeight, optionalLabel, optionalLabelWidthPerc,
                    createdBy);
    // AddRow refused the panel id, so there is no row to configure or append.
    if (id == InvalidId)
        return id;
    ConfigureDropdown(id, optionIndex, options, std::move(onValueChangeAction));
    AppendRow(id);
    return id;
}

int DebugMenu::AddInputField(int panelId, const std::string& initialValue, TextAction onValueChangeAction,
                             const void* createdBy, const std::string& optionalLabel,
                             float optionalLabelWidthPerc) {
    int id = AddRow(DebugElementType::InputField, panelId, kCellHeight, optionalLabel, optionalLabelWidthPerc,
                    createdBy);
    if (id == InvalidId)
        return id;
    ConfigureInputField(id, initialValue, std::move(onValueChangeAction));
    AppendRow(id);
    return id;
}

bool DebugMenu::ConfigureDropdown(int id, int optionIndex, const std::vector<std::string>& options,
                                  IndexAction onValueChangeAction) {
    DebugUIDropdownBehaviour* behaviour = DropdownOf(FindOfKind(id, {DebugElementType::Dropdown}));
    // An empty list returns before anything is touched, so options and listener already on the row
    // stay. AddDropdown ignores this result and still appends its row.
    if (!behaviour || options.empty())
        return false;
    int index = ClampIndex(optionIndex, options.size());
    std::vector<Disposable>& listeners = _rowListeners[id];
    listeners.clear();  // the old listener hears none of the changes below
    behaviour->SetText(options[static_cast<std::size_t>(index)]);
    behaviour->SetOptions(options);
    behaviour->SetTemplateItemHeight(kCellHeight);
    behaviour->dropdown->SetValueWithoutNotify(index);
    if (onValueChangeAction) {
        // The id is captured so that one callback can serve several rows. Without a callback the
        // row keeps no listener.
        listeners.push_back(behaviour->dropdown->onValueChanged.Subscribe(
            [id, action = std::move(onValueChangeAction)](int chosen) { action(id, chosen); }));
    }
    return true;
}

// Swaps the options and follows the selected text to its new position, leaving the listener in
// place but not calling it. With Low and High and High selected, a new list of Low, Medium, High
// moves the index from 1 to 2. If a text occurs twice, the first match wins.
bool DebugMenu::ConfigureDropdown(int id, const std::vector<std::string>& options) {
    DebugUIDropdownBehaviour* behaviour = DropdownOf(FindOfKind(id, {DebugElementType::Dropdown}));
    if (!behaviour)
        return false;
    const std::vector<std::string>& old = behaviour->Options();
    int oldIndex = behaviour->dropdown->Value();
    int index = 0;
    // The search must come before SetOptions, since `old` may refer to the list that call
    // replaces. The range check covers a row that has no options yet.
    if (oldIndex >= 0 && static_cast<std::size_t>(oldIndex) < old.size()) {
        auto kept = std::find(options.begin(), options.end(), old[static_cast<std::size_t>(oldIndex)]);
        if (kept != options.end())
            index = static_cast<int>(kept - options.begin());
    }
    behaviour->SetOptions(options);
    behaviour->dropdown->SetValueWithoutNotify(index);
    behaviour->SetText(options.empty() ? std::string() : options[static_cast<std::size_t>(index)]);
    return true;
}

// Moves the selection silently, clamped to the current options; an empty list gives index 0 and
// blank text.
bool DebugMenu::ConfigureDropdown(int id, int optionIndex) {
    DebugUIDropdownBehaviour* behaviour = DropdownOf(FindOfKind(id, {DebugElementType::Dropdown}));
    if (!behaviour)
        return false;
    const std::vector<std::string>& options = behaviour->Options();
    int index = ClampIndex(optionIndex, options.size());
    behaviour->SetText(options.empty() ? std::string() : options[static_cast<std::size_t>(index)]);
    behaviour->dropdown->SetValueWithoutNotify(index);
    return true;
}

// Passes the index on unclamped, and ignores an id that is not a dropdown.
void DebugMenu::SetDropdownIndex(int id, int newIndex) {
    if (DebugUIDropdownBehaviour* behaviour = DropdownOf(FindOfKind(id, {DebugElementType::Dropdown})))
        behaviour->SetIndex(newIndex);
}

bool DebugMenu::ConfigureInputField(int id, const std::string& initialValue, TextAction onValueChangeAction) {
    DebugUIInputFieldBehaviour* behaviour = InputFieldOf(FindOfKind(id, {DebugElementType::InputField}));
    if (!behaviour)
        return false;
    std::vector<Disposable>& listeners = _rowListeners[id];
    // Cleared before the text is set, so the previous page callback is gone by the time the field
    // changes.
    listeners.clear();
    InputField& field = *behaviour->inputField;
    field.SetTextWithoutNotify(initialValue);
    if (onValueChangeAction) {
        // Typing reaches the page once the edit ends (so a field can be emptied and typed anew); a text set
        // by code reaches it at once.
        auto action = std::make_shared<TextAction>(std::move(onValueChangeAction));
        // The handle is asked again on each change, so the listener does nothing once the field is
        // gone. The focus test holds back text while the user is typing; onEndEdit delivers it.
        Ref<InputField> self(&field);
        listeners.push_back(field.onValueChanged.Subscribe([action, self](const std::string& text) {
            if (InputField* live = self.Get(); live && !live->IsFocused())
                (*action)(text);
        }));
        listeners.push_back(field.onEndEdit.Subscribe([action](const std::string& text) { (*action)(text); }));
    }
    return true;
}

bool DebugMenu::UpdateInputFieldValue(int id, const std::string& value) {
    DebugUIInputFieldBehaviour* behaviour = InputFieldOf(FindOfKind(id, {DebugElementType::InputField}));
    if (!behaviour)
        return false;
    // Goes through the behaviour rather than SetTextWithoutNotify, so the page hears the new text.
    // While the field has focus, the listener above holds it back until the edit ends.
    behaviour->SetValue(value);
    return true;
}

}  // namespace orvo
