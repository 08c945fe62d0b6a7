#include "engine/ui/widgets/button.h"

namespace orvo {

ORVO_REGISTER(Button) {
    type.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();  // a listener may destroy the button
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    auto keep = KeepAlive();
    // A submitted button shows its press for one fade, as a tap would.
    HoldState(SelectionState::Pressed, colors.fadeDuration);
    Press();
}

}  // namespace orvo
