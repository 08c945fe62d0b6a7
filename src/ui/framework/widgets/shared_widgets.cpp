/*
 * Fills a reward holder, plays a passing message and runs a countdown text. The message is driven
 * by a single tween whose value stands for the seconds into the show; its step works out opacity
 * and height from that value alone. The countdown keeps only its end time and recomputes what is
 * left from the data model's clock on each tick, so late ticks add no error.
 */
#include "ui/framework/widgets/shared_widgets.h"

#include <algorithm>

#include "engine/core/reactive.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/data/time_context.h"
#include "ui/framework/icons/icon_helper.h"

namespace orvo {

ORVO_REGISTER(UIItemHolder) {
    type.Field("iconImage", &UIItemHolder::_iconImage).Field("textQuantity", &UIItemHolder::_textQuantity);
}
ORVO_REGISTER(UIOverlayMessage) {
    type.Field("canvasGroup", &UIOverlayMessage::_canvasGroup)
        .Field("message", &UIOverlayMessage::_message)
        .Field("yDisplacement", &UIOverlayMessage::_yDisplacement)
        .Field("movementEase", &UIOverlayMessage::_movementEase)
        .Field("fadeInDuration", &UIOverlayMessage::_fadeInDuration)
        .Field("stayDuration", &UIOverlayMessage::_stayDuration)
        .Field("fadeOutDuration", &UIOverlayMessage::_fadeOutDuration);
}
ORVO_REGISTER(UIProcessingPanel) {}
ORVO_REGISTER(UITimerText) { type.Field("text", &UITimerText::_text); }

void UIItemHolder::Initialize(const std::string& id, int quantity) {
    if (_textQuantity)
        _textQuantity->SetText("x" + std::to_string(quantity));
    if (_iconImage)
        _iconImage->SetIconAndForget(IconHelper::GetIconId(id, quantity), false);
}

void UIOverlayMessage::Awake() {
    _rectTransform = GetSceneObject().GetComponent<RectTransform>();
    // Read once, so a slide interrupted halfway cannot become the new resting place. PlayAnimation
    // starts by putting the element back here.
    if (_rectTransform != nullptr)
        _originalPosition = _rectTransform->anchoredPosition;
}

void UIOverlayMessage::OnDestroy() {
    // The tween's callbacks capture `this`, so it must be ended before the object goes away.
    Cancel();
    Behaviour::OnDestroy();
}

void UIOverlayMessage::Cancel() {
    if (_sequence)
        _sequence->Kill(false);
    _sequence.reset();
}

void UIOverlayMessage::ShowUI(const LocalizedStringRef& text, std::optional<std::vector<FormatArgument>> arguments) {
    if (_message) {
        LocalizedStringRef shown = text;
        // The arguments go into the copy, leaving the caller's text unchanged. Without any, those
        // already in `text` are used.
        if (arguments)
            shown.Arguments = std::move(*arguments);
        shown.ApplyTo(*_message);
    }
    PlayAnimation();
}

void UIOverlayMessage::PlayAnimation(std::function<void()> onComplete) {
    _isActive = true;
    GetSceneObject().SetActive(true);
    // An earlier play is ended first, so two tweens never write the same position and opacity.
    Cancel();
    if (_rectTransform != nullptr)
        _rectTransform->anchoredPosition = _originalPosition;
    // One timeline: fade in with the slide, stay, fade out.
    const float total = _fadeInDuration + _stayDuration + _fadeOutDuration;
    const Ease ease = _movementEase;
    const float fadeIn = _fadeInDuration, stay = _stayDuration, fadeOut = _fadeOutDuration;
    const float fromY = _yDisplacement, toY = _originalPosition.y;
    // With the default times 0.5, 2 and 0.5, t = 0.25 gives alpha 0.5, t from 0.5 to 2.5 gives 1,
    // and t = 2.75 gives 1 - 0.25 / 0.5 = 0.5.
    _sequence = Tween::Float(0.0f, total, total, [this, ease, fadeIn, stay, fadeOut, fromY, toY](float t) {
        float alpha = _fadeInValue;
        if (t < fadeIn) {
            const float progress = fadeIn > 0 ? t / fadeIn : 1.0f;
            alpha = progress;
            if (_rectTransform != nullptr)
                _rectTransform->anchoredPosition.y = fromY + (toY - fromY) * Evaluate(ease, progress);
        } else {
            // Written on every step after the fade-in, so the element rests exactly at its place
            // even if no step falls on t = fadeIn.
            if (_rectTransform != nullptr)
                _rectTransform->anchoredPosition.y = toY;
            const float out = t - fadeIn - stay;
            // A fade-out time of zero goes straight to the end value instead of dividing by zero.
            if (out > 0)
                alpha = fadeOut > 0 ? std::max(_fadeOutValue, 1.0f - out / fadeOut) : _fadeOutValue;
        }
        if (_canvasGroup)
            _canvasGroup->alpha = alpha;
    });
    // The callback runs while the message is still shown and IsActive() is still true; hiding
    // follows it.
    _sequence->OnComplete([this, onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
        HideUI();
        _isActive = false;
        _sequence.reset();
    });
}

void UIOverlayMessage::HideUI() { GetSceneObject().SetActive(false); }

void UITimerText::ShowUI(DateTime end) {
    // Ends an earlier countdown, so a second call does not leave two subscriptions updating the
    // text.
    _updateTimerSubscription.Dispose();
    _nextRefreshDateTicks = end;
    _updateTimerSubscription = Interval(1.0).Subscribe([this](std::int64_t) { UpdateText(); });
}

void UITimerText::HideUI() { _updateTimerSubscription.Dispose(); }

void UITimerText::OnDestroy() {
    _updateTimerSubscription.Dispose();
    Behaviour::OnDestroy();
}

void UITimerText::UpdateText() {
    // A tick that finds something missing is skipped but the subscription stays, so the text
    // begins to update once everything is there.
    if (!GetSceneObject().IsActiveSelf() || _dataModel == nullptr || !_dataModel->Current() || !_text)
        return;
    const std::int64_t now = _dataModel->Current()->TimeContext().UtcNow().ticks;
    // Past the end the time left is held at 0 rather than going negative, and ticking goes on
    // until HideUI or destruction.
    const std::int64_t left = now < _nextRefreshDateTicks.ticks ? _nextRefreshDateTicks.ticks - now : 0;
    // A tick is 100 nanoseconds, so 10,000 make a millisecond: 15,000,000 ticks left become 1,500
    // ms.
    _timerHelper.ApplyTimeTextLocalizedString(*_text, std::chrono::milliseconds(left / 10'000));
}

}  // namespace orvo
