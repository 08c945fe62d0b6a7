/*
 * Turns one press of a button into the result of a task. Show fills the dropdown and hands out a
 * task, and Started completes it with the current selection and hides the picker. At most one
 * choice is pending, in _choice; whoever ends it takes it out of the member first, so it is
 * settled once.
 */
#include "ui/screens/boot/ui_boot_mode_selection.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIBootModeSelection) {
    type.Field("dropdown", &UIBootModeSelection::_dropdown)
        .Field("button", &UIBootModeSelection::_button)
        .Field("toggleNewGame", &UIBootModeSelection::_toggleNewGame)
        .Field("subtitle", &UIBootModeSelection::_subtitle);
}

void UIBootModeSelection::Awake() {
    if (_button)
        _click = UIClickWiring::Wire(*_button, [this] { Started(); });
}

void UIBootModeSelection::OnDestroy() {
    _click.Dispose();
    // Whoever awaits Show is released with a cancellation instead of waiting for a press that
    // cannot come.
    if (auto choice = std::exchange(_choice, nullptr))
        choice->TrySetCanceled();
}

Task<UIBootModeSelection::Choice> UIBootModeSelection::Show(const std::vector<std::string>& names,
                                                            bool offlineOnly) {
    if (names.empty())
        throw std::invalid_argument("The environment picker needs at least one environment");
    // A second Show cancels the first one's task, since a press can answer only one of them.
    if (auto earlier = std::exchange(_choice, nullptr))
        earlier->TrySetCanceled();
    _choice = std::make_shared<TaskCompletionSource<Choice>>();
    if (_subtitle)
        _subtitle->SetText(offlineOnly ? kOfflineHint : "");
    if (_dropdown) {
        _dropdown->ClearOptions();
        _dropdown->AddOptions(names);
        // The first name is preselected without raising the dropdown's change event.
        _dropdown->SetValueWithoutNotify(0);
        _dropdown->RefreshShownValue();
    }
    GetSceneObject().SetActive(true);
    return _choice->GetTask();
}

void UIBootModeSelection::PressStart() {
    // Without a button, or when the click reports false, the choice is completed directly.
    if (!_button || !UIClickWiring::Click(*_button))
        Started();
}

void UIBootModeSelection::Started() {
    std::shared_ptr<TaskCompletionSource<Choice>> choice = std::exchange(_choice, nullptr);
    if (!choice)
        return;  // a later press
    Choice chosen;
    // A negative dropdown value, such as -1, becomes index 0 before the cast, which would
    // otherwise turn it into a huge number.
    chosen.index = _dropdown ? static_cast<std::size_t>(std::max(0, _dropdown->Value())) : 0;
    chosen.withNewSave = _toggleNewGame && _toggleNewGame->IsOn();
    // Hidden before the result is set, so code resumed by it finds the picker closed and may call
    // Show again.
    GetSceneObject().SetActive(false);
    choice->TrySetResult(chosen);
}

}  // namespace orvo
