/*
 * Ties the season's information screens to the season that is current when they are initialised,
 * and closes them once the model reports another. Initialize stores the data model and the config
 * that the later calls rely on. Showing a screen opens the bottom bar panel and refreshes the
 * purchase controller before the panel itself is shown. The intro adds enrolment and two buttons
 * on top of this, the details screen only an icon.
 */
#include "ui/screens/season/season_pass_info_panels.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/season/season_pass_screen_base.h"

namespace orvo {

ORVO_REGISTER(UIBaseSeasonPassInfoPanel) {
    type.Field("seasonPassName", &UIBaseSeasonPassInfoPanel::_seasonPassName)
        .Field("purchaseController", &UIBaseSeasonPassInfoPanel::_purchaseController);
}
ORVO_REGISTER(UISeasonPassIntroPanel) {
    type.Method("OnViewBtnClicked", &UISeasonPassIntroPanel::OnViewBtnClicked)
        .Method("OnDetailsBtnClicked", &UISeasonPassIntroPanel::OnDetailsBtnClicked);
    type.Field("viewButton", &UISeasonPassIntroPanel::_viewButton)
        .Field("detailsButton", &UISeasonPassIntroPanel::_detailsButton);
}
ORVO_REGISTER(UISeasonPassDetailsPanel) {
    type.Field("seasonPassIcon", &UISeasonPassDetailsPanel::_seasonPassIcon);
}

UIBaseSeasonPassInfoPanel::UIBaseSeasonPassInfoPanel() { m_PanelType = PanelType::Screen; }

// Derived panels must override this, because UpdateUI closes the screen by the name returned here.
std::string UIBaseSeasonPassInfoPanel::GetPanelName() const {
    throw std::logic_error("UIBaseSeasonPassInfoPanel::GetPanelName is not implemented");
}

void UIBaseSeasonPassInfoPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _dataModel = dataModel;
    _seasonPassConfig = dataModel->Current()->GetCurrentSeasonPassConfig();
    // Failing here means a panel that finished Initialize holds a config. The name is set just
    // once below, since a change of season closes the panel rather than relabelling it.
    if (!_seasonPassConfig)
        throw std::runtime_error("Attempting to open Season Pass but there is no active season found!");
    if (_seasonPassName)
        _seasonPassName->SetEntry(SeasonPassTableReference, _seasonPassConfig->LocalizedNameId);
    if (_purchaseController)
        _purchaseController->Initialize(dataModel);
}

void UIBaseSeasonPassInfoPanel::ShowUI() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    if (_purchaseController)
        _purchaseController->UpdateUI();
    UIPanel::ShowUI();
}

void UIBaseSeasonPassInfoPanel::UpdateUI(const IReadMetaGameModel& model) {
    // Compares shared pointers, not contents, so a different config object counts as another
    // season even with the same id. The early return also skips the purchase controller and the
    // base refresh for a screen being closed.
    if (!_seasonPassConfig || model.GetCurrentSeasonPassConfig() != _seasonPassConfig) {
        if (Ref<UIManager> manager = UIManager::Instance())
            manager->CloseUIPanel(GetPanelName());
        return;
    }
    if (_purchaseController)
        _purchaseController->UpdateUI();
    UIPanel::UpdateUI(model);
}

void UISeasonPassIntroPanel::Awake() {
    UIBaseSeasonPassInfoPanel::Awake();
    // The handlers capture this, so the subscriptions are kept as members and disposed in
    // OnDestroy before the base teardown. Either button may be absent.
    if (_viewButton)
        _viewClick = UIClickWiring::Wire(*_viewButton, [this] { OnViewBtnClicked(); });
    if (_detailsButton)
        _detailsClick = UIClickWiring::Wire(*_detailsButton, [this] { OnDetailsBtnClicked(); });
}

void UISeasonPassIntroPanel::OnDestroy() {
    _viewClick.Dispose();
    _detailsClick.Dispose();
    UIBaseSeasonPassInfoPanel::OnDestroy();
}

void UISeasonPassIntroPanel::ShowUI() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIEmptyHUD");
    // The enrolled flag is read from the current model on every show, so the command goes out only
    // while the record is not enrolled. It is sent before the base ShowUI, which refreshes the
    // purchase controller afterwards.
    if (_dataModel != nullptr && _seasonPassConfig &&
        !_dataModel->Current()->GetUserPBPData(_seasonPassConfig->Id).Enrolled)
        _dataModel->Ops().ActivateEnrollmentPBPData(_seasonPassConfig->Id);
    UIBaseSeasonPassInfoPanel::ShowUI();
}

void UISeasonPassIntroPanel::OnViewBtnClicked() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    // The intro closes itself before the pass opens, whereas the details button leaves it open
    // underneath.
    manager->CloseUIPanel(GetPanelName());
    manager->OpenUIPanel("UISeasonPass");
}

void UISeasonPassIntroPanel::OnDetailsBtnClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UISeasonPassDetails");
}

void UISeasonPassDetailsPanel::ShowUI() {
    UIBaseSeasonPassInfoPanel::ShowUI();
    // The icon is set on each show, after the base has run, and skipped if the widget or the
    // config is missing.
    if (_seasonPassIcon && _seasonPassConfig)
        _seasonPassIcon->SetIconAndForget(_seasonPassConfig->IconAssetName);
}

}  // namespace orvo
