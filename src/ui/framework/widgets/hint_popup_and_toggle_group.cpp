/*
 * Shows a popup whose close button is wired only while it is shown, and runs the toggles below an
 * object as one group. The toggles are listed once, and a toggle's place in that list is the index
 * used both to set it and to report its changes. Setting by index and setting on enable both end
 * in the overload that takes a toggle, which also remembers it for the next enable.
 */
#include "ui/framework/widgets/hint_popup_and_toggle_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIHintPopup) {
    type.Field("closeButton", &UIHintPopup::_closeButton).Method("OnCloseButtonClick", &UIHintPopup::OnCloseButtonClick);
}

ORVO_REGISTER(UIToggleGroup) {
    type.Field("toggleGroup", &UIToggleGroup::_toggleGroup)
        .Field("optToggleDefault", &UIToggleGroup::_optToggleDefault)
        .Field("shouldSetLastIsOnToggleOnEnable", &UIToggleGroup::_shouldSetLastIsOnToggleOnEnable);
}

void UIHintPopup::SetVisible(bool visible) {
    GetSceneObject().SetActive(visible);
    if (!_closeButton)
        return;
    if (visible)
        _click = UIClickWiring::Wire(*_closeButton, [this] { OnCloseButtonClick(); });
    else
        _click.Dispose();
}

void UIToggleGroup::Init() {
    if (_isInit)
        return;
    _isInit = true;
    _listToggles.clear();
    _subscriptions.clear();
    for (Toggle* toggle : GetSceneObject().GetComponentsInChildren<Toggle>(true)) {
        // The size before the append is the new toggle's index: the first one found gets 0, the
        // third gets 2. The handler keeps its own copy of it.
        const int index = static_cast<int>(_listToggles.size());
        _listToggles.emplace_back(toggle);
        _subscriptions.push_back(toggle->onValueChanged.Subscribe(
            *this, [this, index](bool isOn) { OnToggleValueChanged(index, isOn); }));
    }
}

void UIToggleGroup::SetToggleIsOn(Toggle* toggle, bool toNotify) {
    Init();
    if (toggle == nullptr)
        return;
    // The loop below leaves no toggle on for a moment, so the group is told to allow that and gets
    // its own setting back at the end.
    const bool allowed = _toggleGroup ? _toggleGroup->allowSwitchOff : false;
    if (_toggleGroup)
        _toggleGroup->allowSwitchOff = true;
    // The wanted toggle is switched off here too, so turning it on afterwards is a change even if
    // it was already on.
    for (const Ref<Toggle>& listed : _listToggles)
        if (listed)
            listed->SetIsOnWithoutNotify(false);
    if (toNotify)
        toggle->SetIsOn(true);
    else
        toggle->SetIsOnWithoutNotify(true);
    _toggleLastSetIsOn = Ref<Toggle>(toggle);
    if (_toggleGroup)
        _toggleGroup->allowSwitchOff = allowed;
}

void UIToggleGroup::SetToggleIsOn(int index, bool toNotify) {
    Init();
    if (index < 0 || index >= ToggleCount())
        return;
    SetToggleIsOn(_listToggles[static_cast<std::size_t>(index)].Get(), toNotify);
}

void UIToggleGroup::OnEnable() {
    // The toggle last passed to SetToggleIsOn wins over the default. A click does not alter it,
    // and both are set with notification.
    if (_shouldSetLastIsOnToggleOnEnable && _toggleLastSetIsOn)
        SetToggleIsOn(_toggleLastSetIsOn.Get(), true);
    else if (_optToggleDefault)
        SetToggleIsOn(_optToggleDefault.Get(), true);
}

}  // namespace orvo
