/*
 * Wires the bar's back button in Initialize and releases it in OnDestroy; a click asks the panel
 * on top of the screen stack to close, not this bar.
 */
#include "ui/screens/squad/panels/ui_customization_top_hud.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UICustomizationTopHUD) { type.Field("backButton", &UICustomizationTopHUD::_backButton); }

void UICustomizationTopHUD::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_backButton)
        _back = UIClickWiring::Wire(*_backButton, [this] { OnBackButtonClicked(); });
}

void UICustomizationTopHUD::OnDestroy() {
    _back.Dispose();
    UIPanel::OnDestroy();
}

void UICustomizationTopHUD::OnBackButtonClicked() {
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        return;
    // TryPeek looks without removing; with no screen stack or an empty one the click does nothing.
    Ref<UIPanel> top;
    if (auto* screens = manager->GetUIStackOrQueueByType(PanelType::Screen); screens && screens->TryPeek(top) && top)
        top->OnCloseButtonClicked();
}

}  // namespace orvo
