/*
 * Fills a footballer's card from the player's record and the configs, and runs its dragging, taps
 * and refresh bounce. SetData is the way in: it stores the config, the record, the shown level and
 * the squad membership, and the helpers it then calls read those fields instead of taking
 * arguments, so its order matters. Drags arrive as events of the drag component, change the card's
 * look and go on to the owner through BeginDragEvent and EndDragEvent, while _isDragging holds
 * back taps. The bounce is a countdown that Update turns into a scale.
 */
#include "ui/screens/squad/cards/ui_squad_card.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/portraits/ui_footballer_portrait.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/drag/drag_drop_object.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UISquadCard) {
    type.Field("dragDropComponent", &UISquadCard::_dragDropComponent)
        .Field("portrait", &UISquadCard::_portrait)
        .Field("teamPointsValueContainer", &UISquadCard::_teamPointsValueContainer)
        .Field("powerValueContainer", &UISquadCard::_powerValueContainer)
        .Field("objLockedBackground", &UISquadCard::_objLockedBackground)
        .Field("levelUpContainer", &UISquadCard::_levelUpContainer)
        .Field("swapContents", &UISquadCard::_swapContents)
        .Field("textFootballerRating", &UISquadCard::_textFootballerRating)
        .Field("textFootballerLevel", &UISquadCard::_textFootballerLevel)
        .Field("footballerLevelContainer", &UISquadCard::_footballerLevelContainer)
        .Field("objSelectedWhenDrag", &UISquadCard::_objSelectedWhenDrag)
        .Field("characterRarityVisualDataList", &UISquadCard::_characterRarityVisualDataList)
        .Field("teamPointsValue", &UISquadCard::_teamPointsValueLocalizedString)
        .Field("teamPointsValueLabel", &UISquadCard::_teamPointsValueLabel)
        .Field("archetypeName", &UISquadCard::_archetypeNameLocalizeStringEvent)
        .Field("characterInfoScreen", &UISquadCard::_characterInfoScreen);
}

namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

void UISquadCard::Awake() {
    UIBenchItem::Awake();
    if (_dragDropComponent) {
        // Both handlers capture this, so the subscriptions are collected here for OnDestroy to
        // release.
        _dragSubscriptions.Add(
            _dragDropComponent->OnBeginDragEvent.Subscribe([this](DragDropObject*) { OnBeginDragDraggable(); }));
        _dragSubscriptions.Add(_dragDropComponent->OnEndDragEvent.Subscribe([this] { OnEndDragDraggable(); }));
    }
}

// A bounce cut short by disabling the card must not leave it enlarged when it comes back.
void UISquadCard::OnEnable() { StopCardAnimation(); }

void UISquadCard::OnDestroy() {
    _isDragging = false;
    BeginDragEvent.Clear();
    EndDragEvent.Clear();
    _dragSubscriptions.Clear();
    UIBenchItem::OnDestroy();
}

void UISquadCard::SetData(const IReadMetaGameModel& model, const std::string& id, bool isShowLockedContents,
                          bool isSeenInUI, const BenchItemData* itemData) {
    // The helpers below read _metaGameModel, _id and _isShowLockedContents, which this class does
    // not set itself, so the base call has to come first.
    UIBenchItem::SetData(model, id, isShowLockedContents, isSeenInUI, itemData);
    _characterConfig = model.Configs().Get<CharacterConfig>(id);
    _characterData = PlayerFootballer(model, id);
    // Null or another kind of item data makes the cast null, and the card falls back to the
    // player's own level. With SquadCardData(7) for a footballer at level 3, the level text, the
    // rating and the upgrade lookup all start from 7.
    const auto* cardData = dynamic_cast<const SquadCardData*>(itemData);
    _level = cardData != nullptr ? cardData->Level : _characterData.Level;
    _isUnlocked = _characterData.IsUnlocked;
    _isSeenInBench = _characterData.IsSeenInBench;
    const SquadData* active = model.GetPlayerSquadAtIndex(model.GetUserData().SquadData.ActiveSquadIndex);
    // The goalkeeper is stored apart from the outfield ids, so both places are searched. Without
    // an active squad nobody is a member.
    _isSquadMember = active != nullptr && (active->GoalkeeperId == id ||
                                           std::find(active->SoccerPlayerIds.begin(), active->SoccerPlayerIds.end(),
                                                     id) != active->SoccerPlayerIds.end());
    if (_dragDropComponent)
        _dragDropComponent->SetEnabled(_isUnlocked);
    SetDragSelectedObjectVisible(false);
    DisplayBreadcrumb(isSeenInUI);
    SetPlayerInfo();
    // Cleared first because SetShardsInfo has early returns that hide the marker without touching
    // the flag, which would otherwise keep the previous footballer's answer.
    _canLevelUp = false;
    SetShardsInfo();
    SetupLockedPopupContent();
}

void UISquadCard::SetPlayerInfo() {
    SetCardRarityColors();
    // A locked footballer is shown like an unlocked one when the caller asks for locked contents.
    // His rarity colours stay dark even then, because SetCardRarityColors goes by _isUnlocked
    // alone.
    const bool showContents = _isUnlocked || _isShowLockedContents;
    if (showContents) {
        _isGoalkeeper = _characterConfig->Type == PlayerType::GoalKeeper;
        if (_textFootballerLevel)
            _textFootballerLevel->SetText(std::to_string(_level));
        SetLockedStatusVisuals(false);
    } else {
        SetLockedStatusVisuals(true);
        if (_textFootballerLevel)
            _textFootballerLevel->SetText("");
    }
    SetActive(_teamPointsValueContainer, showContents);
    SetActive(_powerValueContainer, showContents);
    SetActive(_footballerLevelContainer, showContents);
    UpdateItemNameLocalizedString(LocalizedStringRef(CharactersTableId, _characterConfig->CharacterNameLocalizedTextId));
    const CharacterStats& stats = FootballerStatsAtLevel(*_metaGameModel, _id, _level);
    // Goalkeepers and outfield players are rated by separate formulas, both fed with the stats at
    // the shown level, so an overridden level changes the rating. The team-point cost below is
    // looked up by id and takes no account of it.
    _rating = _characterConfig->Type == PlayerType::GoalKeeper ? GoalkeeperRating(stats) : OutfieldRating(stats);
    if (_textFootballerRating)
        _textFootballerRating->SetText(std::to_string(_rating));
    _teamPointCost = _metaGameModel->GetTeamPointCostOfFootballer(_id);
    if (_teamPointsValueLabel) {
        // The argument goes into a copy, which leaves the authored string as it was.
        LocalizedStringRef cost = _teamPointsValueLocalizedString;
        cost.Arguments = {FormatArgument(_teamPointCost)};
        cost.ApplyTo(*_teamPointsValueLabel);
    }
    if (_archetypeNameLocalizeStringEvent)
        LocalizedStringRef(CharactersTableId, PlayerTypeHelper::GetNameLocalizedTextId(_characterConfig->Type))
            .ApplyTo(*_archetypeNameLocalizeStringEvent);
}

// Decides whether the level-up marker shows. The cases that cannot level up leave before the cost
// row is looked up, because at the top level there is no next row and the lookup would throw.
void UISquadCard::SetShardsInfo() {
    auto hide = [this] { SetActive(_levelUpContainer, false); };
    if (!_isUnlocked || _isShowLockedContents)
        return hide();
    auto table = _metaGameModel->Configs().Get<CharacterUpgradeCostConfig>(_characterConfig->CharacterUpgradeId);
    // The last row is taken as the top level, so the table must be in rising order. With rows up
    // to 10, a card at level 10 stops here, while one at level 4 goes on to look for row 5.
    if (table->UpgradeCostTable.empty() || table->UpgradeCostTable.back().Level == _level)
        return hide();
    if (_metaGameModel->IsCharacterAtMaxUpgradableLevel(_id))
        return hide();
    const UpgradeLevelCostConfig* next = nullptr;
    for (const UpgradeLevelCostConfig& row : table->UpgradeCostTable) {
        if (row.Level == _level + 1)
            next = &row;
    }
    if (next == nullptr)
        throw std::runtime_error(fmt::format("No upgrade cost table found with level {}", _level));
    // The coin entry is the one part of BaseCost that is compared with what the player owns, and a
    // row without it is treated as a configuration error.
    auto coin = std::find_if(next->BaseCost.begin(), next->BaseCost.end(), [](const Item& i) { return i.Id == "Coin"; });
    if (coin == next->BaseCost.end())
        throw std::runtime_error("Base Cost for upgrading characters is not coin! This shouldn't happen.");
    // Coins and shards must both cover the cost, and an exact match is enough. For a cost of 500
    // coins and 20 shards, holding 500 and 20 shows the marker, 500 and 19 does not.
    _canLevelUp = _metaGameModel->GetCurrencyAmountByType("Coin") >= coin->Amount &&
                  _characterData.ShardsAmount >= next->ShardsCost;
    SetActive(_levelUpContainer, _canLevelUp);
}

bool UISquadCard::ShowsLevelUp() const { return _canLevelUp; }
DragDropObject* UISquadCard::DragComponent() const { return _dragDropComponent.Get(); }

void UISquadCard::SetCardRarityColors() {
    if (_uiIcon)
        _uiIcon->SetIconColor(Color::White());
    if (!_characterRarityVisualDataList)
        throw std::runtime_error(fmt::format("Unable to retrieve visual data for rarity {}", EnumName(_characterConfig->Rarity)));
    const CharacterRarityVisualData& visual = _characterRarityVisualDataList->Get(_characterConfig->Rarity);
    // Locked colours are pulled towards a dark, slightly blue grey with their alpha kept: white
    // becomes (0.47, 0.47, 0.49) and black (0.12, 0.12, 0.14), so rarities stay distinguishable.
    auto shade = [locked = !_isUnlocked](Color c) {
        return locked ? Color(c.r * 0.35f + 0.12f, c.g * 0.35f + 0.12f, c.b * 0.35f + 0.14f, c.a) : c;
    };
    SetRarityColorItems(shade(visual.CharacterRarityColor));
    SetRaritySubColorItems(shade(visual.CharacterRaritySubColor));
    SetRarityLabelColorItems(shade(visual.CharacterRarityLabelColor));
}

void UISquadCard::SetSelected(bool isSelected) { UIBenchItem::SetSelected(isSelected); }

void UISquadCard::SetLockedStatusVisuals(bool isLocked) {
    UIBenchItem::SetLockedStatusVisuals(isLocked);
    if (_uiIcon)
        _uiIcon->SetIconAndForget(IconHelper::GetIconId(_id, 0));
    // The config is null until SetData has loaded it, and the portrait needs it to tell a
    // goalkeeper.
    if (_portrait && _characterConfig) {
        // The squad's own kit; a locked footballer stands in the dark until he is unlocked.
        _portrait->Show(_id, _characterConfig->Type == PlayerType::GoalKeeper);
        _portrait->SetTint(isLocked ? Color(0.25f, 0.29f, 0.42f) : Color::White());
    }
    SetActive(_objLockedBackground, isLocked);
}

void UISquadCard::DisplayBreadcrumb(bool alreadySeen) {
    if (!_uiBreadcrumb)
        return;
    // The marker needs all three: an unlocked footballer, not yet seen in the bench by his record,
    // and not reported as seen by the caller.
    if (_isUnlocked && !_isSeenInBench && !alreadySeen)
        _uiBreadcrumb->ShowUI(_textNewLocalizedString);
    else
        _uiBreadcrumb->HideUI();
}

void UISquadCard::SetupLockedPopupContent() {
    _lockedItemPopupContent->PopupDescriptionText =
        LocalizedStringRef(CharactersTableId, _characterConfig->CharacterNameLocalizedTextId);
}

void UISquadCard::OnItemClicked() {
    if (_isDragging)
        return;
    UIBenchItem::OnItemClicked();
    // The base click above runs for locked cards too; only the information screen needs an
    // unlocked footballer and a configured screen name.
    if (!_isUnlocked || _characterInfoScreen.empty())
        return;
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->GetBlackboard().Remove("SelectedCharacterId");
        manager->SetOpenUIPanelInfo("SelectedCharacterId", _id);
        manager->OpenUIPanel(_characterInfoScreen);
    }
}

void UISquadCard::OnLockedItemClicked() {
    if (UIManager* manager = UIManager::Instance().Get()) {
        // Put on the blackboard before the popup opens, so that the config is already there while
        // it opens.
        manager->GetBlackboard().SetValue("ItemConfig", _characterConfig);
        manager->OpenGenericUIPopup(_lockedItemPopupContent, "UILockedContentPopup");
    }
}

void UISquadCard::SetDragSelectedObjectVisible(bool visible) { SetActive(_objSelectedWhenDrag, visible); }
void UISquadCard::SetSwapContentsActiveStatus(bool active) { SetActive(_swapContents, active); }

void UISquadCard::PlayCardRefreshedAnimation() {
    // 1.06 is what Update's formula gives for the full 0.25 seconds (1 + 0.24 * 0.25), so the
    // bounce starts without a jump. Change the two numbers together.
    GetSceneObject().GetTransform().SetLocalScale(glm::vec3(1.06f));
    _refreshTime = 0.25f;
}

void UISquadCard::StopCardAnimation() {
    _refreshTime = 0;
    GetSceneObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void UISquadCard::Update() {
    if (_refreshTime <= 0)
        return;
    // Unscaled time keeps the bounce running when game time is slowed or paused. Halfway, with
    // 0.125 seconds left, the scale is 1.03; the clamp below makes the last step land on exactly
    // 1.
    _refreshTime -= Clock::Main().UnscaledDeltaTime();
    GetSceneObject().GetTransform().SetLocalScale(glm::vec3(1.0f + 0.24f * std::max(_refreshTime, 0.0f)));
}

void UISquadCard::OnBeginDragDraggable() {
    _isDragging = true;
    // The locked background doubles as a shade during a drag, for a footballer outside the active
    // squad.
    SetActive(_objLockedBackground, !_isSquadMember);
    SetDragSelectedObjectVisible(true);
    SetActive(_objSelection, false);
    BeginDragEvent.Invoke(this);
}

void UISquadCard::OnEndDragDraggable() {
    _isDragging = false;
    StopCardAnimation();
    // Dragging is enabled only for unlocked footballers, so the background can simply go off here.
    // The selection frame comes back from _isSelected, which the drag did not change.
    SetActive(_objLockedBackground, false);
    SetSwapContentsActiveStatus(false);
    SetDragSelectedObjectVisible(false);
    SetActive(_objSelection, _isSelected);
    EndDragEvent.Invoke(this);
}

}  // namespace orvo
