/*
 * Runs the celebration, skin and shoes panels of one character: it fills their lists, previews a
 * choice on the character model and sends an applied choice to the data model. Selecting and
 * applying are separate paths. Selection only touches the model on screen, while applying goes
 * through Ops() and throws for a locked item. The panels share _targetCharacterID, which decides
 * the rows, the animation override and who receives the equipped item. Each refreshes its rows
 * before handing over to the base class's list processing.
 */
#include "ui/screens/customisation/selects/character_customisation_selects.h"

#include <stdexcept>
#include <vector>

#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/data/user_data.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/screens/customisation/customisation_kinds.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIGoalCelebrationSelectPanel) {}
ORVO_REGISTER(UICharacterSkinSelectPanel) {}
ORVO_REGISTER(UICharacterShoesSelectPanel) {}

namespace {

// Takes the ids from the current model in display order and hands them to the list. Without a list
// or a model, the existing rows stay as they are.
void RefreshRows(UIBaseCustomisationSelectPanel& panel, IDataModel* dataModel, CustomisationKind kind,
                 const std::string& targetCharacterID) {
    if (panel._loopScrollViewer && dataModel != nullptr)
        panel._loopScrollViewer->RefreshList(OrderedCustomisationIds(*dataModel->Current(), kind, targetCharacterID));
}

// Turns the set into the vector that the update calls take; the ids come out sorted and without
// duplicates.
std::vector<std::string> AsList(const std::set<std::string>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

// ---- Goal celebrations ----

void UIGoalCelebrationSelectPanel::ShowUIForCharacter(const std::string& targetCharacterID) {
    // A repeated call while the panel is showing does nothing, so it can't restart the celebration
    // or switch to another character; the panel has to be hidden first.
    if (IsShowing())
        return;
    // The base call comes before the preview, because PreviewGoalCelebration looks up the override
    // by _targetCharacterID and not by this argument.
    UICharacterCustomisationSelectPanel::ShowUIForCharacter(targetCharacterID);
    if (_dataModel == nullptr)
        return;
    MetaModelSnapshot model = _dataModel->Current();
    const UserCharacterData* character = FindUserCharacter(*model, targetCharacterID);
    if (character != nullptr && !character->EquippedGoalCelebration.empty())
        PreviewGoalCelebration(character->EquippedGoalCelebration);
}

void UIGoalCelebrationSelectPanel::HideUI() {
    // Keeps a panel that isn't showing from resetting a character model that something else may be
    // using.
    if (!IsShowing())
        return;
    // The celebration is cleaned up before the idle animation starts, and both happen while the
    // panel still counts as showing.
    if (_uiCharacterModel) {
        _uiCharacterModel->CleanupGoalCelebration();
        _uiCharacterModel->PlayIdleAnimation();
    }
    UICharacterCustomisationSelectPanel::HideUI();
}

void UIGoalCelebrationSelectPanel::ProcessCustomisationItemList() {
    // The rows must be in place before the base class processes the list, or it would work on the
    // previous character's items.
    RefreshRows(*this, _dataModel, CustomisationKind::GoalCelebration, _targetCharacterID);
    UICharacterCustomisationSelectPanel::ProcessCustomisationItemList();
}

void UIGoalCelebrationSelectPanel::PreviewGoalCelebration(const std::string& goalCelebrationId) {
    if (_dataModel == nullptr)
        return;
    MetaModelSnapshot model = _dataModel->Current();
    std::shared_ptr<GoalCelebrationConfig> config = model->Configs().Get<GoalCelebrationConfig>(goalCelebrationId);
    // Filled by the query below when this character has an animation of their own. The name is
    // legal for a variable, since "override" is a keyword only in certain positions.
    std::shared_ptr<GoalCelebrationOverrideConfig> override;
    // The reference points into one of the two configurations, which the local shared pointers
    // keep alive until the call below. An override replaces just the animation; the audio path is
    // still taken from the general configuration.
    const std::string& animation =
        model->HasGoalCelebrationOverrideAnimation(_targetCharacterID, goalCelebrationId, override) && override
            ? override->AnimationAssetID
            : config->AnimationAssetID;
    if (_uiCharacterModel)
        _uiCharacterModel->TriggerGoalCelebration(animation, config->AudioEventPath);
}

// There is no unlocked check here, unlike in the skin panel, so a locked celebration can be
// watched before it is owned.
void UIGoalCelebrationSelectPanel::OnCustomisationItemSelected(UIBenchItem* item) {
    if (item != nullptr)
        PreviewGoalCelebration(item->Id());
}

void UIGoalCelebrationSelectPanel::OnCustomisationItemApplied(UICustomisationBenchItem* item) {
    if (item == nullptr || _dataModel == nullptr)
        return;
    // Selection lets locked items through for the preview, so this check is what stops one from
    // reaching the equip call.
    if (!item->IsUnlocked())
        throw std::logic_error("Tried to apply a locked goal celebration. This shouldn't happen!");
    _dataModel->Ops().EquipGoalCelebrationToCharacter(_targetCharacterID, item->Id());
}

void UIGoalCelebrationSelectPanel::OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) {
    if (_dataModel != nullptr)
        _dataModel->Ops().UpdateSeenGoalCelebrationsInBench(AsList(ids));
}

// ---- Skins ----

void UICharacterSkinSelectPanel::ProcessCustomisationItemList() {
    RefreshRows(*this, _dataModel, CustomisationKind::Skin, _targetCharacterID);
    UICharacterCustomisationSelectPanel::ProcessCustomisationItemList();
}

// A locked skin leaves the model in whatever skin it had; the list selection itself is not
// affected here.
void UICharacterSkinSelectPanel::OnCustomisationItemSelected(UIBenchItem* item) {
    if (item != nullptr && item->IsUnlocked())
        SetCharacterSkinToModel(item->Id());
}

void UICharacterSkinSelectPanel::SetCharacterSkinToModel(const std::string& characterSkinId) {
    if (characterSkinId.empty())
        return;
    SwapSkin(characterSkinId).Forget();
}

// The id is taken by value because the caller doesn't wait: the coroutine may still need it after
// the caller's string is gone.
Task<> UICharacterSkinSelectPanel::SwapSkin(std::string characterSkinId) {
    if (_dataModel == nullptr)
        co_return;
    // An id without a configuration is an error, not a silent skip; only an empty id is filtered
    // out earlier, in SetCharacterSkinToModel.
    std::shared_ptr<CharacterSkinConfig> config = _dataModel->Current()->Find<CharacterSkinConfig>(characterSkinId);
    if (!config)
        throw std::runtime_error("Tried to preview or set invalid character skin! " + characterSkinId +
                                 ". This shouldn't happen!");
    // The model receives a raw pointer, so the shared pointer held in the coroutine keeps the
    // configuration alive until the swap has finished.
    if (_uiCharacterModel)
        co_await _uiCharacterModel->SetCharacterSkin(config.get());
}

// Equips the skin in the data model only. The model on screen was already changed when the item
// was selected.
void UICharacterSkinSelectPanel::OnCustomisationItemApplied(UICustomisationBenchItem* item) {
    if (item == nullptr || _dataModel == nullptr)
        return;
    if (!item->IsUnlocked())
        throw std::logic_error("Tried to apply a locked character skin. This shouldn't happen!");
    _dataModel->Ops().EquipCharacterSkinToCharacter(_targetCharacterID, item->Id());
}

void UICharacterSkinSelectPanel::OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) {
    if (_dataModel != nullptr)
        _dataModel->Ops().UpdateSeenCharacterSkinsInBench(AsList(ids));
}

// ---- Shoes ----

void UICharacterShoesSelectPanel::ProcessCustomisationItemList() {
    // Boots follow the same order as the other panels, rows first and base processing second.
    RefreshRows(*this, _dataModel, CustomisationKind::Shoes, _targetCharacterID);
    UICharacterCustomisationSelectPanel::ProcessCustomisationItemList();
}

// A null or unlocked item passes without any effect, as there is no equip call for boots.
void UICharacterShoesSelectPanel::OnCustomisationItemApplied(UICustomisationBenchItem* item) {
    if (item != nullptr && !item->IsUnlocked())
        throw std::logic_error("Tried to apply locked character shows. This shouldn't happen!");
}

}  // namespace orvo
