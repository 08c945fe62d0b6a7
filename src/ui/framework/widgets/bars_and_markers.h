// A progress bar with an increment preview and an animated fill, an information box, and the attention
// marker shown on buttons, tabs and list items (bare, with an exclamation, a text or a count).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Label;
class LocalizedLabel;
class Tween;
class UiImage;

class UISliderBar : public Behaviour {
public:
    void SetUIBarFill(float fill);
    void SetUIBarIncrementFill(float fill);
    void SetUIBarIncrementFillActive(bool active);
    /// The comparison text with both numbers, or `maxValueText` once the rounded current reaches the
    /// rounded maximum (halves to the even neighbour).
    void SetUIBarText(float current, float max, std::optional<LocalizedStringRef> maxValueText = std::nullopt);
    void SetUIBarText(const LocalizedStringRef& text);
    /// A new animation replaces a running one, whose completion then never runs.
    void AnimateUIBarFill(float startFillAmount, float targetFillAmount, float duration = 1,
                          std::function<void()> onComplete = {});
    /// The text last given to the bar's label (what it shows once the texts are loaded).
    const LocalizedStringRef& ShownText() const { return _shown; }

    Ref<UiImage> _imgBarFill;
    Ref<UiImage> _imgBarFillIncrement;
    LocalizedStringRef _progressAmountComparisonLocalizedString;
    Ref<LocalizedLabel> _textBarLocalizedStringEvent;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(LocalizedStringRef text);
    void CancelFill();

    LocalizedStringRef _shown;
    std::shared_ptr<Tween> _motionHandle;
    ORVO_TYPE(UISliderBar, Behaviour);
};

class UIBaseInfoBox : public Behaviour {
public:
    virtual void SetTexts(const LocalizedStringRef& header, const LocalizedStringRef& description);
    /// The background goes white.
    virtual void ShowContents();

    Ref<UiImage> _imgButtonBackground;
    Ref<LocalizedLabel> _textHeaderLocalizeStringEvent;
    Ref<LocalizedLabel> _textDescLocalizeStringEvent;

private:
    ORVO_TYPE(UIBaseInfoBox, Behaviour);
};

class UIBreadcrumb : public Behaviour {
public:
    void ShowUI(bool isShowExclamationMark = false);
    void ShowUI(const LocalizedStringRef& text);
    void ShowUI(int value);
    void HideUI();

    Ref<SceneObject> _objBreadcrumb;
    Ref<Label> _textDisplay;
    Ref<LocalizedLabel> _localizeStringEvent;
    LocalizedStringRef _defaultValueLocalizedString;

private:
    void ShowMarker(bool withText);
    ORVO_TYPE(UIBreadcrumb, Behaviour);
};

}  // namespace orvo
