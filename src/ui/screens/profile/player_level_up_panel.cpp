/*
 * Shows the player's level on a stackable screen panel, and lays empty bars over those of the
 * screen below for as long as it is up.
 */
#include "ui/screens/profile/player_level_up_panel.h"

#include "engine/ui/label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/panel_bars.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(UIPlayerLevelUp) {
    type.Field("textPlayerLevel", &UIPlayerLevelUp::_textPlayerLevel);
}

UIPlayerLevelUp::UIPlayerLevelUp() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void UIPlayerLevelUp::ShowUI() {
    UIPanel::ShowUI();
    // The empty bars cover the bars of the screen below (home's navigation would lie over the button).
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    // Read from the current model at each show, so the raise must be in the model before the panel
    // opens.
    if (_textPlayerLevel && m_DataModel != nullptr)
        _textPlayerLevel->SetText(std::to_string(m_DataModel->Current()->GetUserData().ProfileData.Level));
}

void UIPlayerLevelUp::HideUI() {
    UIPanel::HideUI();
    // Closes the same two panels ShowUI opened; keep both lists of names in step.
    if (Ref<UIManager> manager = UIManager::Instance())
        CloseUIPanelsOnTop(*manager, {"UIEmptyHUD", "UIEmptyBottomNavigationBar"});
}

}  // namespace orvo
