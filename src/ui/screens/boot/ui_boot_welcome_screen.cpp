#include "ui/screens/boot/ui_boot_welcome_screen.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIBootWelcomeScreen) {
    type.Field("continueButton", &UIBootWelcomeScreen::_continueButton);
}

void UIBootWelcomeScreen::Awake() {
    UIPanel::Awake();
    if (_continueButton)
        _click = UIClickWiring::Wire(*_continueButton, [this] { OnCloseButtonClicked(); });
}

void UIBootWelcomeScreen::OnDestroy() {
    _click.Dispose();
    UIPanel::OnDestroy();
}

void UIBootWelcomeScreen::HideUI() {
    UIPanel::HideUI();
    // The subscribers are dropped before they run: one that opens this screen again subscribes anew.
    Event<> closed = std::move(_closed);
    closed.Invoke();
}

}  // namespace orvo
