/*
 * Drives three small widgets whose image, label and object references are optional: a part that is
 * not set is skipped. The slider bar writes fill amounts directly or through one tween at a time,
 * held in a handle that is cancelled on a new animation, on disable and on destroy. Its texts all
 * pass through Show, which also keeps the last one. The marker's ShowUI overloads share ShowMarker
 * and then decide whether the localized label or a plain number supplies the text.
 */
#include "ui/framework/widgets/bars_and_markers.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"

namespace orvo {

// Each string is bound to a member by pointer and the two need not match: "textBar" stands for
// _textBarLocalizedStringEvent.
ORVO_REGISTER(UISliderBar) {
    type.Field("imgBarFill", &UISliderBar::_imgBarFill)
        .Field("imgBarFillIncrement", &UISliderBar::_imgBarFillIncrement)
        .Field("progressAmountComparison", &UISliderBar::_progressAmountComparisonLocalizedString)
        .Field("textBar", &UISliderBar::_textBarLocalizedStringEvent);
}
ORVO_REGISTER(UIBaseInfoBox) {
    type.Field("imgButtonBackground", &UIBaseInfoBox::_imgButtonBackground)
        .Field("textHeader", &UIBaseInfoBox::_textHeaderLocalizeStringEvent)
        .Field("textDescription", &UIBaseInfoBox::_textDescLocalizeStringEvent);
}
ORVO_REGISTER(UIBreadcrumb) {
    type.Field("objBreadcrumb", &UIBreadcrumb::_objBreadcrumb)
        .Field("textDisplay", &UIBreadcrumb::_textDisplay)
        .Field("localizeStringEvent", &UIBreadcrumb::_localizeStringEvent)
        .Field("defaultValue", &UIBreadcrumb::_defaultValueLocalizedString);
}

void UISliderBar::SetUIBarFill(float fill) {
    if (_imgBarFill)
        _imgBarFill->fillAmount = fill;
}

void UISliderBar::SetUIBarIncrementFill(float fill) {
    if (_imgBarFillIncrement)
        _imgBarFillIncrement->fillAmount = fill;
}

void UISliderBar::SetUIBarIncrementFillActive(bool active) {
    if (_imgBarFillIncrement)
        _imgBarFillIncrement->GetSceneObject().SetActive(active);
}

void UISliderBar::Show(LocalizedStringRef text) {
    // Stored before the label is checked, so ShownText() is up to date even for a bar without a
    // label.
    _shown = std::move(text);
    if (_textBarLocalizedStringEvent)
        _shown.ApplyTo(*_textBarLocalizedStringEvent);
}

void UISliderBar::SetUIBarText(float current, float max, std::optional<LocalizedStringRef> maxValueText) {
    // Halves go to the even neighbour.
    const float roundedCurrent = std::nearbyint(current);
    const float roundedMax = std::nearbyint(max);
    // The rounded values only decide which text is used. With 99.6 of 100 the current rounds to
    // 100 and the maximum text shows; 98.5 rounds to 98 and gives the comparison.
    if (maxValueText && roundedCurrent >= roundedMax) {
        Show(*maxValueText);
        return;
    }
    LocalizedStringRef comparison = _progressAmountComparisonLocalizedString;
    // The unrounded numbers are passed on, in the order current, maximum. The arguments are set on
    // a copy, so the configured text stays unchanged.
    comparison.Arguments = {static_cast<double>(current), static_cast<double>(max)};
    Show(std::move(comparison));
}

void UISliderBar::SetUIBarText(const LocalizedStringRef& text) { Show(text); }

void UISliderBar::CancelFill() {
    if (_motionHandle)
        _motionHandle->Kill(false);
    _motionHandle.reset();
}

void UISliderBar::AnimateUIBarFill(float startFillAmount, float targetFillAmount, float duration,
                                   std::function<void()> onComplete) {
    // The old tween has to go first, or two tweens would write the same fill amount.
    CancelFill();
    Ref<UiImage> fill = _imgBarFill;
    // The step captures the image reference, not the bar, and checks it each time, so an image
    // that is gone is skipped.
    _motionHandle = Tween::Float(startFillAmount, targetFillAmount, duration, [fill](float value) {
        if (fill)
            fill->fillAmount = value;
    });
    _motionHandle->OnComplete([this, onComplete = std::move(onComplete)] {
        // Cleared before the callback runs: a callback that starts another fill stores a new
        // handle, which a later reset would drop.
        _motionHandle.reset();
        if (onComplete)
            onComplete();
    });
}

// Disabling the bar ends a running fill where it stands; the fill is not moved on to its target.
void UISliderBar::OnDisable() {
    CancelFill();
    Behaviour::OnDisable();
}

void UISliderBar::OnDestroy() {
    CancelFill();
    Behaviour::OnDestroy();
}

void UIBaseInfoBox::SetTexts(const LocalizedStringRef& header, const LocalizedStringRef& description) {
    if (_textHeaderLocalizeStringEvent)
        header.ApplyTo(*_textHeaderLocalizeStringEvent);
    if (_textDescLocalizeStringEvent)
        description.ApplyTo(*_textDescLocalizeStringEvent);
}

void UIBaseInfoBox::ShowContents() {
    if (_imgButtonBackground)
        _imgButtonBackground->color = Color::White();
}

// The marker object and its text are switched separately, so a bare marker is the object on and
// the text off.
void UIBreadcrumb::ShowMarker(bool withText) {
    if (_objBreadcrumb)
        _objBreadcrumb->SetActive(true);
    if (_textDisplay)
        _textDisplay->GetSceneObject().SetActive(withText);
}

void UIBreadcrumb::ShowUI(bool isShowExclamationMark) {
    ShowMarker(isShowExclamationMark);
    if (!_localizeStringEvent)
        return;
    // Switched on or off to match the flag, since an earlier ShowUI may have left it in the other
    // state.
    _localizeStringEvent->SetEnabled(isShowExclamationMark);
    if (isShowExclamationMark)
        _defaultValueLocalizedString.ApplyTo(*_localizeStringEvent);
}

void UIBreadcrumb::ShowUI(const LocalizedStringRef& text) {
    ShowMarker(true);
    if (_localizeStringEvent) {
        _localizeStringEvent->SetEnabled(true);
        text.ApplyTo(*_localizeStringEvent);
    }
}

void UIBreadcrumb::ShowUI(int value) {
    ShowMarker(true);
    // The number goes straight into the text, so the localized label is switched off first; the
    // text overload switches it on again.
    if (_localizeStringEvent)
        _localizeStringEvent->SetEnabled(false);
    if (_textDisplay)
        _textDisplay->SetText(std::to_string(value));
}

void UIBreadcrumb::HideUI() {
    if (_objBreadcrumb)
        _objBreadcrumb->SetActive(false);
}

}  // namespace orvo
