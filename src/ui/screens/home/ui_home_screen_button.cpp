/*
 * Switches a menu button between its open and collapsed forms by toggling two layout objects,
 * moving the button's target graphic and recording the form in `_state`. `UpdateBreadcrumb` reads
 * that state to pick its counter, so a count sent before a switch stays on the form left behind
 * and has to be sent again for the new one. Unset references are passed over, so a partly wired
 * button still changes state.
 */
#include "ui/screens/home/ui_home_screen_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

// Content wires its events to the methods by these strings, so changing one breaks that wiring
// while the code still compiles.
ORVO_REGISTER(UIHomeScreenButton) {
    type.Field("openLayoutElement", &UIHomeScreenButton::_openLayoutElement)
        .Field("closedLayoutElement", &UIHomeScreenButton::_closedLayoutElement)
        .Field("openBreadcrumb", &UIHomeScreenButton::_openBreadcrumb)
        .Field("closedBreadcrumb", &UIHomeScreenButton::_closedBreadcrumb)
        .Field("menuElementButton", &UIHomeScreenButton::_menuElementButton)
        .Field("openButtonImage", &UIHomeScreenButton::_openButtonImage)
        .Field("closedButtonImage", &UIHomeScreenButton::_closedButtonImage)
        .Field("state", &UIHomeScreenButton::_state)
        .Method("UpdateBreadcrumb", &UIHomeScreenButton::UpdateBreadcrumb)
        .Method("Minimise", &UIHomeScreenButton::Minimise)
        .Method("Maximise", &UIHomeScreenButton::Maximise);
}

namespace {

void SetShown(const Ref<LayoutElement>& element, bool shown) {
    if (LayoutElement* e = element.Get())
        e->GetSceneObject().SetActive(shown);
}

}  // namespace

void UIHomeScreenButton::UpdateBreadcrumb(int value) {
    UIBreadcrumb* breadcrumb =
        (_state == HomeScreenElementState::Minimised ? _closedBreadcrumb : _openBreadcrumb).Get();
    if (breadcrumb == nullptr)
        return;
    if (value < 1)
        breadcrumb->HideUI();
    else
        breadcrumb->ShowUI(value);
}

void UIHomeScreenButton::Minimise() {
    SetShown(_openLayoutElement, false);
    SetShown(_closedLayoutElement, true);
    // The tint has to follow the visible image; left on the open one, a press would tint a picture
    // that is hidden.
    if (Button* button = _menuElementButton.Get())
        button->targetGraphic = Ref<Graphic>(_closedButtonImage.Get());
    // Set even when references are missing, because later breadcrumb updates choose by it.
    _state = HomeScreenElementState::Minimised;
}

void UIHomeScreenButton::Maximise() {
    if (Button* button = _menuElementButton.Get())
        button->targetGraphic = Ref<Graphic>(_openButtonImage.Get());
    SetShown(_openLayoutElement, true);
    SetShown(_closedLayoutElement, false);
    _state = HomeScreenElementState::Maximised;
}

}  // namespace orvo
