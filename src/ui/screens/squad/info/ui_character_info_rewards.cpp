/*
 * Fills the stats of the footballer named on the blackboard and passes a click on the claim button
 * on as an event, without closing itself. The id is read again on each update and removed on
 * hiding, so it has to be put there anew before the next showing.
 */
#include "ui/screens/squad/info/ui_character_info_rewards.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"

namespace orvo {

ORVO_REGISTER(UICharacterInfoRewards) { type.Field("btnClaim", &UICharacterInfoRewards::_btnClaim); }

UICharacterInfoRewards::UICharacterInfoRewards() { _maxNameCharsPerLine = 16; }

void UICharacterInfoRewards::Awake() {
    UIBaseCharacterInfo::Awake();
    if (_btnClaim)
        _claimWiring = UIClickWiring::Wire(*_btnClaim, [this] { OnBtnClaimedClicked(); });
}

void UICharacterInfoRewards::OnDestroy() {
    UIBaseCharacterInfo::OnDestroy();
    _claimWiring.Dispose();
}

void UICharacterInfoRewards::SetInitialSelection() {
    if (!_btnClaim || !_btnClaim->IsActiveInHierarchy())
        return;
    // A claim button without a Selectable still takes the focus; one that has it must be
    // interactable.
    if (auto* selectable = _btnClaim->GetComponent<Selectable>(); selectable != nullptr && !selectable->IsInteractable())
        return;
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(_btnClaim.Get());
}

void UICharacterInfoRewards::UpdateUI(const IReadMetaGameModel&) {
    SetInitialSelection();
    _characterId = ReadCharacterId();
    // An empty id leaves the stats as they were.
    if (!_characterId.empty() && _uiCharacterInfoStats && m_DataModel != nullptr)
        _uiCharacterInfoStats->UpdateUI(*m_DataModel, _characterId, false);
}

void UICharacterInfoRewards::OnBtnClaimedClicked() { _onClaimButtonClicked.Invoke(); }

void UICharacterInfoRewards::HideUI() {
    UIBaseCharacterInfo::HideUI();
    // Removed so that a later showing cannot pick up the previous footballer.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().Remove(UnlockedCharacterId);
}

}  // namespace orvo
