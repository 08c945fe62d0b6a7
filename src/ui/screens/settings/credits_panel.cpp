/*
 * Scrolls the credits upwards in an endless loop while the panel is shown: each pass is one linear
 * tween whose completion starts the next from 0. Hiding or destroying the panel kills the tween,
 * whose callbacks capture this. Pausing leaves the container where it is, and resuming starts a
 * shorter pass from there.
 */
#include "ui/screens/settings/credits_panel.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(UISettingsCreditsPanel) {
    type.Field("creditsContainer", &UISettingsCreditsPanel::_creditsContainer)
        .Field("viewport", &UISettingsCreditsPanel::_viewport)
        .Field("scrollSpeed", &UISettingsCreditsPanel::_scrollSpeed);
}

void UISettingsCreditsPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // Measured once, so both rectangles need their final size by now. Credits 2000 high in a
    // viewport of 800 end at 2800.
    if (_creditsContainer && _viewport)
        _endYPos = _creditsContainer->Rect().size.y + _viewport->Rect().size.y;
}

void UISettingsCreditsPanel::ShowUI() {
    UIPanel::ShowUI();
    StartCreditsScroll(0);
}

void UISettingsCreditsPanel::HideUI() {
    UIPanel::HideUI();
    PauseScrollMotion();
}

void UISettingsCreditsPanel::OnDestroy() {
    PauseScrollMotion();
    UIPanel::OnDestroy();
}

float UISettingsCreditsPanel::Position() const {
    return _creditsContainer ? _creditsContainer->anchoredPosition.y : 0.0f;
}

void UISettingsCreditsPanel::StartCreditsScroll(float startYPosition) {
    if (!_creditsContainer)
        return;
    _creditsContainer->anchoredPosition.y = startYPosition;
    // The duration follows the distance left, so the speed is the same from any start. With an end
    // at 2800 and a speed of 100, a pass from 0 takes 28 seconds and one resumed at 1400 takes 14.
    _passDuration = _scrollSpeed > 0 ? std::abs((startYPosition - _endYPos) / _scrollSpeed) : 0.0f;
    // The previous tween goes first, so two never move the container at once.
    PauseScrollMotion();
    _motionHandle = Tween::Float(startYPosition, _endYPos, _passDuration, [this](float y) {
        if (_creditsContainer)
            _creditsContainer->anchoredPosition = {_viewport ? _viewport->anchoredPosition.x : 0.0f, y};
    });
    _motionHandle->SetEase(Ease::Linear)->SetLink(*this)->OnComplete([this] { StartCreditsScroll(0); });
}

void UISettingsCreditsPanel::PauseScrollMotion() {
    if (_motionHandle && _motionHandle->IsActive())
        _motionHandle->Kill(false);  // a cancelled pass does not start the next one
    _motionHandle.reset();
}

void UISettingsCreditsPanel::ResumeScrollMotion() {
    if (!IsScrolling())
        StartCreditsScroll(Position());
}

void UISettingsCreditsPanel::OnDrag(PointerEventData& event) {
    // Window pixels run down; the credits' positions run up, in canvas units.
    const float scale = event.canvas != nullptr && event.canvas->ScaleFactor() > 0 ? event.canvas->ScaleFactor() : 1.0f;
    // With a scale factor of 1.5, a pointer moving up 30 pixels has delta.y = -30 and moves the
    // credits up by 20.
    DragBy(-event.delta.y / scale);
}

// Sets the position without stopping a pass: a running tween overwrites it at its next step, so a
// dragged position lasts only while the motion is paused.
void UISettingsCreditsPanel::DragBy(float canvasDeltaY) {
    if (!_creditsContainer)
        return;
    float y = _creditsContainer->anchoredPosition.y + canvasDeltaY;
    y = y < _startYPos ? _startYPos : std::min(y, _endYPos);
    _creditsContainer->anchoredPosition.y = y;
}

}  // namespace orvo
