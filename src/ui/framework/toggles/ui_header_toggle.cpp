/*
 * Keeps a tab's look in step with its toggle. Initialize subscribes to the toggle, and each change
 * it reports then runs through OnToggleChanged, which updates the titles and the toggled objects
 * and last raises the tab's own event with the stored index. SetToggle applies the same look
 * directly, which is how a silent change becomes visible. Nothing is reported before Initialize,
 * since Awake only sets the starting look.
 */
#include "ui/framework/toggles/ui_header_toggle.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

ORVO_REGISTER(UIHeaderToggle) {
    type.Field("toggle", &UIHeaderToggle::_toggle)
        .Field("disabledTextHeader", &UIHeaderToggle::_disabledTextHeader)
        .Field("textHeader", &UIHeaderToggle::_textHeader)
        .Field("toggledObjects", &UIHeaderToggle::objToggledList)
        .Field("breadcrumb", &UIHeaderToggle::_uiBreadcrumb)
        .Field("disabledTextLocalized", &UIHeaderToggle::_disabledTextLocalized)
        .Field("textLocalized", &UIHeaderToggle::_textLocalized)
        .Field("icon", &UIHeaderToggle::_imgIcon);
}
ORVO_REGISTER(UIHeaderToggleWithFill) {
    type.Field("imgFill", &UIHeaderToggleWithFill::_imgFill);
}

void UIHeaderToggle::Awake() {
    if (_uiBreadcrumb)
        _uiBreadcrumb->HideUI();
    UpdateTextHeaderVisibility(false);
}

void UIHeaderToggle::OnDestroy() {
    _toggleChanged.Dispose();
    Behaviour::OnDestroy();
}

bool UIHeaderToggle::IsOn() const {
    return _toggle && _toggle->IsOn();
}

Toggle* UIHeaderToggle::GetToggle() const {
    return _toggle.Get();
}

void UIHeaderToggle::Initialize(int index, ToggleGroup* group) {
    _index = index;
    // The old subscription goes before the toggle is checked, so a repeated Initialize leaves one
    // subscription at most, and none when there is no toggle.
    _toggleChanged.Dispose();
    if (!_toggle)
        return;
    _toggleChanged = _toggle->onValueChanged.Subscribe([this](bool isOn) { OnToggleChanged(isOn); });
    _toggle->SetGroup(group);
}

void UIHeaderToggle::OnToggleChanged(bool isOn) {
    // The look changes before the event goes out, so a listener finds the tab already in its new
    // state.
    UpdateTextHeaderVisibility(isOn);
    SetToggledObjectsVisible(isOn);
    auto keep = KeepAlive();  // a listener may destroy the tab
    OnToggleValueChangedEvent.Invoke(_index, isOn);
}

void UIHeaderToggle::SetToggle(bool isOn, bool isNotify) {
    if (_toggle) {
        if (isNotify)
            _toggle->SetIsOn(isOn);
        else
            _toggle->SetIsOnWithoutNotify(isOn);
    }
    // A change with notice runs listeners, and one of them may have destroyed this tab. Otherwise
    // the look is set here, for a second time if the handler already ran.
    if (IsDestroyed())
        return;
    UpdateTextHeaderVisibility(isOn);
    SetToggledObjectsVisible(isOn);
}

// The toggle's value is left alone: a tab that is on loses its selected look and its objects when
// made not interactable, while IsOn still returns true.
void UIHeaderToggle::SetToggleInteractable(bool interactable) {
    if (_toggle)
        _toggle->SetInteractable(interactable);
    UpdateTextHeaderVisibility(interactable);
    SetToggledObjectsVisible(interactable);
}

void UIHeaderToggle::UpdateTextHeaderVisibility(bool isSelected) {
    if (_textHeader)
        _textHeader->GetSceneObject().SetActive(isSelected);
    if (_disabledTextHeader)
        _disabledTextHeader->GetSceneObject().SetActive(!isSelected);
}

void UIHeaderToggle::SetToggledObjectsVisible(bool visible) {
    for (const Ref<SceneObject>& object : objToggledList) {
        if (object)
            object->SetActive(visible);
    }
}

void UIHeaderToggle::SetBreadcrumbStatus(bool isShowBreadcrumb, bool isShowExclamationMark) {
    if (!_uiBreadcrumb)
        return;
    if (isShowBreadcrumb)
        _uiBreadcrumb->ShowUI(isShowExclamationMark);
    else
        _uiBreadcrumb->HideUI();
}

void UIHeaderToggle::UpdateToggleHeaderName(const LocalizedStringRef& text,
                                            std::optional<std::vector<FormatArgument>> arguments) {
    // The arguments are replaced in a copy, so the caller's reference keeps its own. An empty list
    // that is given still replaces them; only nullopt leaves them as they are.
    LocalizedStringRef shown = text;
    if (arguments)
        shown.Arguments = std::move(*arguments);
    for (LocalizedLabel* label : {_textLocalized.Get(), _disabledTextLocalized.Get()}) {
        if (label != nullptr)
            shown.ApplyTo(*label);
    }
}

void UIHeaderToggle::UpdateToggleHeaderName(const std::string& text) {
    for (LocalizedLabel* label : {_textLocalized.Get(), _disabledTextLocalized.Get()}) {
        if (label == nullptr)
            continue;
        label->SetEntry("", "");
        label->SetArguments({});
    }
    // Plain text is written after the localised labels have been changed, so it is what the titles
    // end up with.
    for (Label* label : {_textHeader.Get(), _disabledTextHeader.Get()}) {
        if (label != nullptr)
            label->SetText(text);
    }
}

void UIHeaderToggle::SetIconSprite(std::string spriteName) {
    if (_imgIcon)
        _imgIcon->SetSpriteName(std::move(spriteName));
}

std::string UIHeaderToggle::HeaderText() const {
    for (Label* title : {_textHeader.Get(), _disabledTextHeader.Get()}) {
        if (title != nullptr && title->GetSceneObject().IsActiveSelf())
            return title->Text();
    }
    return {};
}

void UIHeaderToggleWithFill::Awake() {
    UIHeaderToggle::Awake();
    if (_imgFill)
        _imgFill->fillMethod = ImageFill::Horizontal;
}

void UIHeaderToggleWithFill::SetFillAmount(float fill) {
    // Out-of-range progress is cut to the ends: 1.3 fills the whole tab and -0.2 leaves it empty.
    if (_imgFill)
        _imgFill->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace orvo
