/*
 * Turns one footballer's upgrade cost table and the player's current data into the state of the
 * level-up button, then answers clicks on it. UpdateUI does all the working out and leaves the
 * footballer's id, the cost verdict and the popup content behind as members; the click handler and
 * the re-enable timer read those later, so it has to run first, after the data model is set. A
 * click can arrive by two routes, the button's own event and the pointer handler, and a flag set
 * by the first tells the second that the click is already dealt with.
 */
#include "ui/screens/squad/info/ui_character_info_action_button.h"

#include <stdexcept>

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/widgets/button.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UICharacterInfoActionButton) {
    type.Field("button", &UICharacterInfoActionButton::_button)
        .Field("iconCost", &UICharacterInfoActionButton::_iconCost)
        .Field("iconShard", &UICharacterInfoActionButton::_iconShard)
        .Field("textCost", &UICharacterInfoActionButton::_textCost)
        .Field("shardCost", &UICharacterInfoActionButton::_shardCost)
        .Field("objCostGap", &UICharacterInfoActionButton::_objCostGap)
        .Field("blockedStateObj", &UICharacterInfoActionButton::_blockedStateObj)
        .Field("blockedStateLocStringEvent", &UICharacterInfoActionButton::_blockedStateLocStringEvent)
        .Field("blockedStatePopupHeader", &UICharacterInfoActionButton::_blockedStatePopupHeader)
        .Field("blockedStatePopupDescription", &UICharacterInfoActionButton::_blockedStatePopupDescription)
        .Field("defaultCostColor", &UICharacterInfoActionButton::_defaultCostColor)
        .Field("insufficientCostColor", &UICharacterInfoActionButton::_insufficientCostColor);
}

namespace {
constexpr const char* kCoin = "Coin";

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
}  // namespace

void UICharacterInfoActionButton::Awake() {
    // The callback captures this, so the subscription is kept and dropped in OnDestroy.
    if (_button)
        _clickSubscription = _button->onClick.Subscribe([this] { OnButtonClicked(); });
}

void UICharacterInfoActionButton::OnDestroy() { _clickSubscription.Dispose(); }

void UICharacterInfoActionButton::OnDisable() {
    // A running re-enable timer stops here; the next UpdateUI sets the button again.
    StopAllRoutines();
}

// Reads the live button, so it is false during a cooldown, whereas IsInteractionPossible keeps the
// last cost verdict throughout.
bool UICharacterInfoActionButton::IsInteractable() const { return _button && _button->Interactable(); }

bool UICharacterInfoActionButton::IsShown() const { return GetSceneObject().IsActiveSelf(); }

bool UICharacterInfoActionButton::IsBlockedShown() const {
    return _blockedStateObj && _blockedStateObj->IsActiveSelf();
}

void UICharacterInfoActionButton::UpdateUI(const std::string& characterId) {
    if (_dataModel == nullptr)
        return;
    // Level, shards, coins and the hold-back are all read from this one snapshot, so they cannot
    // disagree with each other.
    MetaModelSnapshot model = _dataModel->Current();
    _characterId = characterId;
    auto config = model->Find<CharacterConfig>(characterId);
    const UserCharacterData& character = PlayerFootballer(*model, characterId);
    auto table = config != nullptr ? model->Find<CharacterUpgradeCostConfig>(config->CharacterUpgradeId) : nullptr;
    if (table == nullptr || table->UpgradeCostTable.empty()) {
        throw std::runtime_error("The footballer " + characterId + " has no upgrade cost table" +
                                 (config != nullptr ? " (\"" + config->CharacterUpgradeId + "\")" : std::string()));
    }
    // Relies on the last row holding the highest level. With a last row of level 10, a level 10
    // footballer hides the button, while a level 9 one goes on to look for the row of level 10.
    if (character.Level >= table->UpgradeCostTable.back().Level) {
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    const UpgradeLevelCostConfig* next = nullptr;
    for (const UpgradeLevelCostConfig& row : table->UpgradeCostTable) {
        // A row's level is the one being bought, not the one the footballer has. The search goes
        // by level and not by position, so the table need not start at any particular level.
        if (row.Level == character.Level + 1) {
            next = &row;
            break;
        }
    }
    if (next == nullptr) {
        // A table with a gap: the next level has no price, so nothing can be bought.
        _isInteractionPossible = false;
        // Turned off before the throw, so the button does not stay on from an earlier update.
        if (_button)
            _button->SetInteractable(false);
        throw std::runtime_error("The upgrade cost table \"" + config->CharacterUpgradeId + "\" of the footballer " +
                                 characterId + " has no row for level " + std::to_string(character.Level + 1));
    }
    const bool heldBack = model->IsCharacterAtMaxUpgradableLevel(characterId);
    const Item* coins = nullptr;
    for (const Item& item : next->BaseCost) {
        if (item.Id == kCoin) {
            coins = &item;
            break;
        }
    }
    if (coins == nullptr)
        throw std::runtime_error("Base Cost for upgrading characters is not coin! This shouldn't happen.");
    const int ownedCoins = model->GetCurrencyAmountByType(kCoin);
    if (_iconCost)
        _iconCost->SetIconAndForget(IconHelper::GetIconId(kCoin, 0));
    if (_textCost) {
        _textCost->SetText(std::to_string(coins->Amount));
        _textCost->color = ownedCoins >= coins->Amount ? _defaultCostColor : _insufficientCostColor;
    }
    const int shardCost = next->ShardsCost;
    const int ownedShards = character.ShardsAmount;
    // A shard cost of 0 hides the shard icon, the amount and the gap, and the button then depends
    // on coins and the hold-back.
    const bool showShards = shardCost != 0;
    if (_iconShard) {
        _iconShard->GetSceneObject().SetActive(showShards);
        if (showShards)
            _iconShard->SetIconAndForget(IconHelper::GetIconId(characterId, 0));
    }
    if (_shardCost) {
        _shardCost->GetSceneObject().SetActive(showShards);
        if (showShards) {
            _shardCost->SetText(std::to_string(shardCost));
            _shardCost->color = ownedShards >= shardCost ? _defaultCostColor : _insufficientCostColor;
        }
    }
    SetShown(_objCostGap, showShards);
    // Each cost is coloured on its own, but the button needs both. At 500 coins and 20 shards, a
    // player with 600 coins and 15 shards sees the coins in the default colour, the shards in the
    // insufficient one, and the button off.
    _isInteractionPossible = ownedShards >= shardCost && !heldBack && ownedCoins >= coins->Amount;
    if (_button)
        _button->SetInteractable(_isInteractionPossible);
    // The note and the popup name the same level: at profile level 4 both get 5. The popup content
    // is only stored here and opened later by OnPointerClick.
    if (heldBack) {
        // The level is given before the caption shows: showing it formats its text at once.
        const int needed = model->GetUserData().ProfileData.Level + 1;
        _blockedStatePopupContent.PopupHeaderText = _blockedStatePopupHeader;
        _blockedStatePopupContent.PopupDescriptionText = _blockedStatePopupDescription;
        _blockedStatePopupContent.PopupDescriptionTextArguments = {FormatArgument(std::int64_t{needed})};
        if (_blockedStateLocStringEvent)
            _blockedStateLocStringEvent->SetArguments({FormatArgument(std::int64_t{needed})});
    }
    SetShown(_blockedStateObj, heldBack);
    // The explicit refresh also covers a note that was already showing when the level changed.
    if (heldBack && _blockedStateLocStringEvent)
        _blockedStateLocStringEvent->RefreshString();
}

void UICharacterInfoActionButton::OnButtonClicked() {
    // Listeners run before the flag is set, so it is not yet visible to them.
    _onBtnClicked.Invoke();
    _buttonClicked = true;
}

void UICharacterInfoActionButton::OnPointerClick(PointerEventData&) {
    const bool heldBack = _dataModel != nullptr && !_characterId.empty() &&
                          _dataModel->Current()->IsCharacterAtMaxUpgradableLevel(_characterId);
    // The hold-back is read live, not from the last UpdateUI. If a button click has already raised
    // the footballer to the cap by now, the flag keeps that same click from opening the popup as
    // well.
    if (heldBack && !_buttonClicked) {
        // The popup gets its own copy of the content, so a later UpdateUI cannot change the texts
        // it was given.
        if (Ref<UIManager> manager = UIManager::Instance())
            manager->OpenGenericUIPopup(std::make_shared<UIGenericPopupContent>(_blockedStatePopupContent),
                                        "UIPopupGeneric");
        return;
    }
    _buttonClicked = false;
}

void UICharacterInfoActionButton::DisableInteractionTemporarily(float seconds) {
    if (_button)
        _button->SetInteractable(false);
    // The object and the wait are passed as parameters because the coroutine keeps its own copies
    // of them; captures would die with the temporary lambda at the first wait. The verdict is read
    // after the wait, so an UpdateUI in between decides what the button returns to.
    StartRoutine([](UICharacterInfoActionButton* self, float wait) -> Task<> {
        co_await Scheduler::Seconds(wait);
        if (self->_button)
            self->_button->SetInteractable(self->_isInteractionPossible);
    }(this, seconds));
}

}  // namespace orvo
