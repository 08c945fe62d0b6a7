/*
 * Ties a click on the button's object to its panel's close handler and keeps the subscription for
 * OnDestroy to end.
 */
#include "ui/framework/widgets/ui_panel_close_button.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIPanelCloseButton) { type.Field("panel", &UIPanelCloseButton::_panel); }

void UIPanelCloseButton::Awake() {
    if (!_panel)
        if (auto* panel = GetSceneObject().GetComponentInParent<UIPanel>(true))
            _panel = Ref<UIPanel>(panel);
    // The panel is tested when the click comes, so a button without one does nothing.
    _click = UIClickWiring::Wire(GetSceneObject(), [this] {
        if (_panel)
            _panel->OnCloseButtonClicked();
    });
}

}  // namespace orvo
