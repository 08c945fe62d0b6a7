// The bar over the customisation screens: its back button closes the screen on top.
#pragma once

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class UICustomizationTopHUD : public UIPanel {
public:
    UICustomizationTopHUD() { m_PanelType = PanelType::HUD; }
    std::string GetPanelName() const override { return "UICustomizationTopHUD"; }
    void Initialize(IDataModel* dataModel) override;
    void OnBackButtonClicked();

    Ref<SceneObject> _backButton;

protected:
    void OnDestroy() override;

private:
    Disposable _back;
    ORVO_TYPE(UICustomizationTopHUD, UIPanel);
};

}  // namespace orvo
