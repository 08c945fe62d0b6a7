// A whole-number slider with its value text (the settings pages), and the progress bar that also carries an
// icon with an amount.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/loc/text_format.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

class Label;
class LocalizedLabel;
class Slider;
class Transform;
class UIIcon;
class UiImage;

class UIStepSlider : public Behaviour {
public:
    void SetSliderMinMaxValues(int min, int max);
    /// The slider raises the change itself when the value differs.
    void SetSliderCurrentValue(float value);
    void SetTextValue(const LocalizedStringRef& text);
    /// Plain text; the localised reference is dropped.
    void SetTextValue(const std::string& text);

    Event<float> OnSliderValueChangedEvent;

    Ref<Slider> _slider;
    Ref<Label> _textValue;
    Ref<LocalizedLabel> _textLocalizedStringEvent;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _valueChanged;
    ORVO_TYPE(UIStepSlider, Behaviour);
};

class UISliderBarWithIcon : public UISliderBar {
public:
    Transform* IconTransform() const;
    /// By asset name, without a loading sprite.
    void SetIcon(const std::string& iconId);
    void SetIconVisibility(bool visible);
    /// The quantity text with the one argument `amount`.
    void SetIconTextAmount(int amount);
    void SetIconTextValue(const LocalizedStringRef& text,
                          std::optional<std::vector<FormatArgument>> arguments = std::nullopt);

    Ref<UiImage> _iconImage;
    Ref<LocalizedLabel> _iconTextLocalizeStringEvent;
    LocalizedStringRef _quantityLocalizedString;
    Ref<UIIcon> _uiIcon;

private:
    UIIcon* Icon();
    ORVO_TYPE(UISliderBarWithIcon, UISliderBar);
};

}  // namespace orvo
