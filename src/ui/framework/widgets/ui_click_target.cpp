/*
 * Turns a press followed by a release into one click, provided the target is interactable and
 * active at the release.
 */
#include "ui/framework/widgets/ui_click_target.h"

namespace orvo {

ORVO_REGISTER(UIClickTarget) { type.Field("interactable", &UIClickTarget::interactable); }

void UIClickTarget::OnPointerUp(PointerEventData&) {
    const bool pressed = _pressed;
    _pressed = false;
    if (pressed && interactable && IsActiveAndEnabled())
        Click();
}

}  // namespace orvo
