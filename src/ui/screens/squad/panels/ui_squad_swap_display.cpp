/*
 * Shows the two cards of a proposed swap and reports the player's answer through events. ShowUI
 * takes both cards from the blackboard, so whoever opens the popup must have put them there first,
 * and hands their ids to the two larger cards to draw from the data model. The buttons wired in
 * Initialize raise either the confirmed or the cancelled event and then close the panel; the swap
 * itself is left to the listeners.
 */
#include "ui/screens/squad/panels/ui_squad_swap_display.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"
#include "ui/screens/squad/cards/ui_squad_card.h"

namespace orvo {

ORVO_REGISTER(UISquadCardSwap) {
    type.Field("uiCharacterInfoStats", &UISquadCardSwap::_uiCharacterInfoStats)
        .Field("imgRarityBacking", &UISquadCardSwap::_imgRarityBacking)
        .Field("characterRarityVisualDataList", &UISquadCardSwap::_characterRarityVisualDataList)
        .Field("footballerName", &UISquadCardSwap::_footballerNameLocalizeStringEvent)
        .Field("archetypeName", &UISquadCardSwap::_archetypeNameLocalizeStringEvent)
        .Field("teamPointsValueLabel", &UISquadCardSwap::_teamPointsValueLabel)
        .Field("teamPointsValue", &UISquadCardSwap::_teamPointsValueLocalizedString);
}
ORVO_REGISTER(UISquadSwapDisplay) {
    type.Field("btnBg", &UISquadSwapDisplay::_btnBg)
        .Field("btnSwap", &UISquadSwapDisplay::_btnSwap)
        .Field("squadPlayerCard", &UISquadSwapDisplay::_squadPlayerCard)
        .Field("benchPlayerCard", &UISquadSwapDisplay::_benchPlayerCard);
}

// Widgets that are not set are skipped, but the rarity visuals are required. The names are written
// before that check, so a throw there leaves a card with its new names and its old colour, cost
// and stats.
void UISquadCardSwap::DisplayCard(IDataModel& dataModel, const std::string& characterId) {
    _shownId = characterId;
    auto model = dataModel.Current();
    auto config = model->Configs().Get<CharacterConfig>(characterId);
    if (_footballerNameLocalizeStringEvent)
        LocalizedStringRef(UISquadCard::CharactersTableId, config->CharacterNameLocalizedTextId)
            .ApplyTo(*_footballerNameLocalizeStringEvent);
    if (_archetypeNameLocalizeStringEvent)
        LocalizedStringRef(UISquadCard::CharactersTableId, PlayerTypeHelper::GetNameLocalizedTextId(config->Type))
            .ApplyTo(*_archetypeNameLocalizeStringEvent);
    if (!_characterRarityVisualDataList)
        throw std::runtime_error("Unable to retrieve visual data for rarity " + EnumName(config->Rarity));
    const CharacterRarityVisualData& visual = _characterRarityVisualDataList->Get(config->Rarity);
    if (_imgRarityBacking)
        _imgRarityBacking->color = visual.CharacterRarityColor;
    if (_teamPointsValueLabel) {
        // Works on a copy, so the cost goes into this one text and the authored string is left
        // unchanged.
        LocalizedStringRef cost = _teamPointsValueLocalizedString;
        cost.Arguments = {FormatArgument(model->GetTeamPointCostOfFootballer(characterId))};
        cost.ApplyTo(*_teamPointsValueLabel);
    }
    if (_uiCharacterInfoStats)
        _uiCharacterInfoStats->UpdateUI(dataModel, characterId, true);
}

void UISquadSwapDisplay::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_btnBg)
        _buttons.Add(UIClickWiring::Wire(*_btnBg, [this] { OnBtnBgClicked(); }));
    if (_btnSwap)
        _buttons.Add(UIClickWiring::Wire(*_btnSwap, [this] { OnBtnSwapClicked(); }));
}

void UISquadSwapDisplay::OnDestroy() {
    // The click handlers capture this, so they are dropped before the base class tears the panel
    // down.
    _buttons.Clear();
    UIPanel::OnDestroy();
}

void UISquadSwapDisplay::ShowUI() {
    UIPanel::ShowUI();
    if (m_EnableInputShortcuts) {
        SetInputShortcutActive(false);
        // Set only when shortcuts are enabled for the panel, so Update does not switch them on
        // where they are meant to stay off.
        _shortcutsWaiting = true;
    }
    Blackboard& board = UIManager::Instance()->GetBlackboard();
    board.TryGetValue(SwapOutCardBlackboardKey, _swapCardOut);
    board.TryGetValue(SwapInCardBlackboardKey, _swapCardIn);
    // Checked before drawing, because both ids are read through these references.
    if (!_swapCardOut || !_swapCardIn)
        throw std::runtime_error("Squad Swap is attempted but one or more cards are missing!");
    if (_squadPlayerCard)
        _squadPlayerCard->DisplayCard(*m_DataModel, _swapCardOut->Id());
    if (_benchPlayerCard)
        _benchPlayerCard->DisplayCard(*m_DataModel, _swapCardIn->Id());
}

void UISquadSwapDisplay::Update() {
    if (!_shortcutsWaiting)
        return;
    // Cleared at once so that the shortcuts are switched on a single time per showing.
    _shortcutsWaiting = false;
    SetInputShortcutActive(true);
}

void UISquadSwapDisplay::OnBtnBgClicked() {
    SwapCancelledEvent.Invoke();
    UIManager::Instance()->CloseUIPanel(GetPanelName());
}

void UISquadSwapDisplay::OnBtnSwapClicked() {
    // Listeners get the cards before the panel is asked to close; the outgoing card is the first
    // argument and the incoming one the second.
    SwapConfirmedEvent.Invoke(_swapCardOut.Get(), _swapCardIn.Get());
    UIManager::Instance()->CloseUIPanel(GetPanelName());
}

}  // namespace orvo
