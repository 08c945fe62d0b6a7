/*
 * Shows or hides a blocker and a panel together and passes button presses on as an event.
 * Initialize can run from Awake and from outside, in either order; each run leaves the view
 * hidden, so ShowView must come after it. Parts that are not assigned are skipped.
 */
#include "ui/screens/boot/ui_error_view.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIErrorView) {
    type.Field("button", &UIErrorView::_button)
        .Field("headerText", &UIErrorView::_headerText)
        .Field("bodyText", &UIErrorView::_bodyText)
        .Field("buttonText", &UIErrorView::_buttonText)
        .Field("blocker", &UIErrorView::_blocker)
        .Field("panel", &UIErrorView::_panel);
}

void UIErrorView::Awake() {
    Initialize();
}

void UIErrorView::Initialize() {
    // Wires only while no live subscription is held, so a repeated Initialize does not make one
    // press raise the event twice.
    if (_button && _click.IsDisposed())
        _click = UIClickWiring::Wire(*_button, [this] { _onButtonClickedEvent.Invoke(); });
    HideView();
}

void UIErrorView::OnDestroy() {
    _click.Dispose();
}

void UIErrorView::ShowView() {
    if (_blocker)
        _blocker->SetActive(true);
    if (_panel)
        _panel->SetActive(true);
    if (_button)
        UiEventSystem::SelectObject(_button.Get());  // a gamepad or keyboard can answer at once
}

void UIErrorView::HideView() {
    if (_blocker)
        _blocker->SetActive(false);
    if (_panel)
        _panel->SetActive(false);
}

bool UIErrorView::IsShown() const {
    // Judged by the panel alone: without one the answer is false, whatever the blocker shows.
    return _panel && _panel->IsActiveSelf();
}

void UIErrorView::SetHeaderText(const std::string& text) {
    if (_headerText)
        _headerText->SetText(text);
}

void UIErrorView::SetErrorText(const std::string& text) {
    if (_bodyText)
        _bodyText->SetText(text);
}

void UIErrorView::SetButtonText(const std::string& text) {
    if (_buttonText)
        _buttonText->SetText(text);
}

}  // namespace orvo
