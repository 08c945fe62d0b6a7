/*
 * Drives the season pass reward track screen, passing model updates to the track list and claiming
 * rewards in bulk. The claimable ids are computed afresh from the current model each time, and the
 * same list decides whether the claim button shows and what it claims. Another screen can leave a
 * scroll target on the blackboard, which is used up on show. A click on a paid reward that cannot
 * be claimed travels from the list's event to the purchase controller in the side widget.
 */
#include "ui/screens/season/season_pass_panel.h"

#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/season/season_pass_data.h"
#include "ui/screens/season/season_pass_track_list.h"

namespace orvo {

ORVO_REGISTER(UISeasonPassPanel) {
    type.Field("uiSeasonPassLoopScrollViewer", &UISeasonPassPanel::_uiSeasonPassLoopScrollViewer);
}

void UISeasonPassPanel::Initialize(IDataModel* dataModel) {
    UIBaseSeasonPassScreenPanel::Initialize(dataModel);
    if (_uiSeasonPassLoopScrollViewer) {
        _uiSeasonPassLoopScrollViewer->Initialize(dataModel);
        // The callback captures this, so OnDestroy disposes the subscription before the base
        // teardown.
        _unclaimable = _uiSeasonPassLoopScrollViewer->OnUnclaimablePaidRewardClickedEvent.Subscribe(
            [this] { OnUnclaimablePaidRewardClicked(); });
    }
}

void UISeasonPassPanel::OnDestroy() {
    _unclaimable.Dispose();
    UIBaseSeasonPassScreenPanel::OnDestroy();
}

void UISeasonPassPanel::ShowUI() {
    // Runs before the base shows the panel, so the button does not appear in a state left from an
    // earlier visit.
    UpdateClaimAllButton();
    UIBaseSeasonPassScreenPanel::ShowUI();
    if (_screenSelectionToggleGroup)
        _screenSelectionToggleGroup->ShowUI();
    if (!_uiSeasonPassLoopScrollViewer)
        return;
    _uiSeasonPassLoopScrollViewer->OnSetVisible();
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    Blackboard& board = manager->GetBlackboard();
    std::shared_ptr<UnlockableContentConfig> target;
    // The target is removed once used, otherwise every later show would jump to it again. The
    // entry stays on the board when the list or the manager is missing.
    if (board.TryGetValue(TargetScrollItem, target) && target) {
        _uiSeasonPassLoopScrollViewer->SetNavSelectedScrollCell(target->Id);
        board.Remove(TargetScrollItem);
    }
}

void UISeasonPassPanel::HideUI() {
    // Drops the selection ShowUI may have made from the blackboard, passing -1 as an index no cell
    // has.
    if (_uiSeasonPassLoopScrollViewer)
        _uiSeasonPassLoopScrollViewer->SetNavSelectedScrollCell(-1);
    UIBaseSeasonPassScreenPanel::HideUI();
}

void UISeasonPassPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIBaseSeasonPassScreenPanel::UpdateUI(model);
    // The base UpdateUI returns nothing, so its season test is repeated here to avoid refreshing a
    // list for a season that has ended.
    if (!_seasonPassConfig || model.GetCurrentSeasonPassConfig() != _seasonPassConfig)
        return;  // closed
    if (_uiSeasonPassLoopScrollViewer)
        _uiSeasonPassLoopScrollViewer->OnMetaGameModelUpdated(model);
    UpdateClaimAllButton();
}

std::vector<std::string> UISeasonPassPanel::GetClaimableRewardIds() const {
    // Before initialisation this yields an empty list, which keeps the claim button hidden.
    if (m_DataModel == nullptr || !_seasonPassConfig)
        return {};
    return ClaimableSeasonPassRewardIds(*m_DataModel->Current(), *_seasonPassConfig);
}

void UISeasonPassPanel::UpdateClaimAllButton() {
    if (_claimAllBtn)
        _claimAllBtn->SetActive(!GetClaimableRewardIds().empty());
}

// The ids are collected once before the first command, so redraws set off by a claim cannot
// disturb the loop. The rewards screen opens once, after the last claim.
void UISeasonPassPanel::OnClaimAllBtnClicked() {
    if (m_DataModel == nullptr || !_seasonPassConfig)
        return;
    // One command per reward, each applied (and every shown screen redrawn) before the next.
    for (const std::string& id : GetClaimableRewardIds())
        m_DataModel->Ops().AcquirePBPRewards(_seasonPassConfig->Id, id);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIRewards");
}

void UISeasonPassPanel::OnUnclaimablePaidRewardClicked() {
    if (_sideInfoWidget && _sideInfoWidget->PurchaseController() != nullptr)
        _sideInfoWidget->PurchaseController()->TryPurchasePass();
}

}  // namespace orvo
