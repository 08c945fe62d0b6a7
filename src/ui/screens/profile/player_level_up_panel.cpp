#include "ui/screens/profile/player_level_up_panel.h"

#include "engine/ui/label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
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
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIEmptyHUD");
    if (_textPlayerLevel && m_DataModel != nullptr)
        _textPlayerLevel->SetText(std::to_string(m_DataModel->Current()->GetUserData().ProfileData.Level));
}

void UIPlayerLevelUp::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        try {
            manager->CloseUIPanel("UIEmptyHUD");
        } catch (const UIManagerError&) {
            // Covered already by the next screen's chrome.
        }
    }
}

}  // namespace orvo
