/*
 * Puts two widgets on top of engine controls: a slider that moves in whole steps and passes its
 * changes on through its own event, and a bar whose icon and localised amount can be changed. The
 * slider subscription made in Awake lives until OnDestroy. References are checked before use, so a
 * layout may leave parts unassigned and the calls that need them do nothing.
 */
#include "ui/framework/widgets/step_slider.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/slider.h"

namespace orvo {

ORVO_REGISTER(UIStepSlider) {
    type.Field("slider", &UIStepSlider::_slider)
        .Field("textValue", &UIStepSlider::_textValue)
        .Field("textLocalized", &UIStepSlider::_textLocalizedStringEvent);
}
ORVO_REGISTER(UISliderBarWithIcon) {
    type.Field("iconImage", &UISliderBarWithIcon::_iconImage)
        .Field("iconText", &UISliderBarWithIcon::_iconTextLocalizeStringEvent)
        .Field("quantityText", &UISliderBarWithIcon::_quantityLocalizedString)
        .Field("uiIcon", &UISliderBarWithIcon::_uiIcon);
}

void UIStepSlider::Awake() {
    if (Slider* slider = _slider.Get()) {
        slider->SetWholeNumbers(true);
        _valueChanged = slider->onValueChanged.Subscribe([this](float value) {
            // Held for the length of the call, since a listener may destroy this widget while the
            // event is still being raised.
            auto keep = KeepAlive();
            OnSliderValueChangedEvent.Invoke(value);
        });
    }
}

void UIStepSlider::OnDestroy() {
    // The subscribed lambda captures this object, so it must be gone before the object is.
    _valueChanged.Dispose();
    Behaviour::OnDestroy();
}

void UIStepSlider::SetSliderMinMaxValues(int min, int max) {
    if (Slider* slider = _slider.Get()) {
        slider->SetMinValue(static_cast<float>(min));
        slider->SetMaxValue(static_cast<float>(max));
    }
}

void UIStepSlider::SetSliderCurrentValue(float value) {
    if (Slider* slider = _slider.Get())
        slider->SetValue(value);
}

void UIStepSlider::SetTextValue(const LocalizedStringRef& text) {
    if (_textLocalizedStringEvent)
        text.ApplyTo(*_textLocalizedStringEvent);
}

void UIStepSlider::SetTextValue(const std::string& text) {
    if (LocalizedLabel* localized = _textLocalizedStringEvent.Get()) {
        // The localised side is reset first, which leaves the plain text as the last write.
        localized->SetEntry("", "");
        localized->SetArguments({});
    }
    if (_textValue)
        _textValue->SetText(text);
}

UIIcon* UISliderBarWithIcon::Icon() {
    // Looked up on first need and then cached; a lookup that finds nothing is tried again on the
    // next call.
    if (!_uiIcon && _iconImage)
        _uiIcon = Ref<UIIcon>(_iconImage->GetSceneObject().GetComponent<UIIcon>());
    return _uiIcon.Get();
}

Transform* UISliderBarWithIcon::IconTransform() const {
    return _iconImage ? &_iconImage->GetSceneObject().GetTransform() : nullptr;
}

void UISliderBarWithIcon::SetIcon(const std::string& iconId) {
    if (UIIcon* icon = Icon())
        icon->SetIconAndForget(iconId, false);
}

void UISliderBarWithIcon::SetIconVisibility(bool visible) {
    if (_iconImage)
        _iconImage->GetSceneObject().SetActive(visible);
}

void UISliderBarWithIcon::SetIconTextAmount(int amount) {
    SetIconTextValue(_quantityLocalizedString,
                     std::vector<FormatArgument>{static_cast<std::int64_t>(amount)});
}

void UISliderBarWithIcon::SetIconTextValue(const LocalizedStringRef& text,
                                           std::optional<std::vector<FormatArgument>> arguments) {
    if (!_iconTextLocalizeStringEvent)
        return;
    // A copy takes the replacement arguments, so the caller's reference, such as the stored
    // quantity text, keeps its own. With nullopt the text's own arguments are used; an empty list
    // replaces them with none.
    LocalizedStringRef shown = text;
    if (arguments)
        shown.Arguments = std::move(*arguments);
    shown.ApplyTo(*_iconTextLocalizeStringEvent);
}

}  // namespace orvo
