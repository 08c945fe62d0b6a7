/*
 * Shows the footballer collections as pages, one tab per collection, over a fixed set of tiles
 * that each page refills. Tab taps, swipes and the previous and next buttons all end in
 * OnCollectionToggleValueChanged, which stores _currentPageIndex and has ProcessCollectionUI fill
 * the tiles. Initialize must come before the panel is shown, since it counts the pages, wires the
 * tabs and hands the data model to the tiles. UpdateUI refreshes only the progress and reward
 * marks on the tabs, not the tiles.
 */
#include "ui/screens/squad/collection/ui_footballer_collection_panel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/helpers/text_helpers.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/portraits/ui_footballer_portrait.h"
#include "ui/framework/input/ui_input_manager.h"
#include "engine/input/actions/input_action.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/cards/ui_squad_card.h"

namespace orvo {

ORVO_REGISTER(UIFootballerCollectionItem) {
    type.Field("imgBackground", &UIFootballerCollectionItem::_imgBackground)
        .Field("btnCollectionItem", &UIFootballerCollectionItem::_btnCollectionItem)
        .Field("uiIconCharacter", &UIFootballerCollectionItem::_uiIconCharacter)
        .Field("portrait", &UIFootballerCollectionItem::_portrait)
        .Field("objLevelUpArrow", &UIFootballerCollectionItem::_objLevelUpArrow)
        .Field("objUnlockedList", &UIFootballerCollectionItem::_objUnlockedList)
        .Field("objLockedList", &UIFootballerCollectionItem::_objLockedList)
        .Field("lockedCharacterColor", &UIFootballerCollectionItem::_lockedCharacterColor)
        .Field("textName", &UIFootballerCollectionItem::_textNameLocalizeStringEvent)
        .Field("characterRarityVisualDataList", &UIFootballerCollectionItem::_characterRarityVisualDataList)
        .Field("characterInfoScreen", &UIFootballerCollectionItem::_characterInfoScreen);
}
ORVO_REGISTER(UIFootballerCollectionPanel) {
    type.Field("collectionTabs", &UIFootballerCollectionPanel::_collectionTabs)
        .Field("collectionTabLabels", &UIFootballerCollectionPanel::_collectionTabLabels)
        .Field("collectionTabFills", &UIFootballerCollectionPanel::_collectionTabFills)
        .Field("collectionTabBreadcrumbs", &UIFootballerCollectionPanel::_collectionTabBreadcrumbs)
        .Field("footballerCollectionItems", &UIFootballerCollectionPanel::_footballerCollectionItems)
        .Field("btnClose", &UIFootballerCollectionPanel::_btnClose);
}

void UIFootballerCollectionItem::Awake() {
    if (_btnCollectionItem)
        _click = UIClickWiring::Wire(*_btnCollectionItem, [this] { OnBtnCollectionItemClicked(); });
}

void UIFootballerCollectionItem::OnDestroy() { _click.Dispose(); }

// Needs Initialize first, for the data model. It keeps a copy of the player's record, which later
// clicks go by, so a footballer unlocked afterwards opens his screen only after another update.
void UIFootballerCollectionItem::UpdateUI(const std::string& characterId) {
    auto model = _dataModel->Current();
    const auto& characters = model->GetUserData().CharactersData;
    // The record is matched without regard to case, while the config is fetched with the id as
    // given. A footballer without a record throws before anything on the tile changes.
    auto found = std::find_if(characters.begin(), characters.end(), [&](const UserCharacterData& c) {
        return TextHelpers::EqualsIgnoringCase(c.Id, characterId);
    });
    if (found == characters.end())
        throw std::runtime_error("No character data found for " + characterId);
    _characterData = *found;
    auto config = model->Configs().Get<CharacterConfig>(characterId);
    if (_textNameLocalizeStringEvent)
        LocalizedStringRef(UISquadCard::CharactersTableId, config->CharacterNameLocalizedTextId)
            .ApplyTo(*_textNameLocalizeStringEvent);
    if (_uiIconCharacter)
        _uiIconCharacter->SetIconAndForget(IconHelper::GetIconId(characterId, 0));
    const bool unlocked = _characterData.IsUnlocked;
    if (_uiIconCharacter)
        _uiIconCharacter->SetIconColor(unlocked ? Color::White() : _lockedCharacterColor);
    if (_portrait) {
        _portrait->Show(characterId, config->Type == PlayerType::GoalKeeper);
        _portrait->SetTint(unlocked ? Color::White() : _lockedCharacterColor);
    }
    for (const Ref<SceneObject>& object : _objUnlockedList) {
        if (object)
            object->SetActive(unlocked);
    }
    for (const Ref<SceneObject>& object : _objLockedList) {
        if (object)
            object->SetActive(!unlocked);
    }
    // Rarity colour is for unlocked tiles, so a missing rarity list is an error only for them.
    if (unlocked && _imgBackground) {
        if (!_characterRarityVisualDataList)
            throw std::runtime_error("Unable to retrieve visual data for rarity " + EnumName(config->Rarity));
        _imgBackground->color = _characterRarityVisualDataList->Get(config->Rarity).CharacterRarityColor;
    }
    // The arrow also asks for an unlocked footballer, whatever the model says about the upgrade.
    if (_objLevelUpArrow)
        _objLevelUpArrow->SetActive(unlocked && model->CanUpgradeCharacter(characterId));
}

// Reads the arrow object's own active flag instead of a stored result, so a tile without an arrow
// answers false and a hidden parent makes no difference.
bool UIFootballerCollectionItem::ShowsLevelUpArrow() const {
    return _objLevelUpArrow && _objLevelUpArrow->IsActiveSelf();
}

void UIFootballerCollectionItem::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

void UIFootballerCollectionItem::SetUISelected(bool isSelected) {
    if (!_btnCollectionItem)
        return;
    if (isSelected) {
        UiEventSystem::SelectObject(_btnCollectionItem.Get());
    } else if (UiEventSystem* events = UiEventSystem::Current();
               events != nullptr && events->CurrentSelected() == _btnCollectionItem.Get()) {
        events->SetSelectedGameObject(nullptr);
    }
}

void UIFootballerCollectionItem::OnBtnCollectionItemClicked() {
    // Before the first UpdateUI, or with a locked footballer or no configured screen, a click does
    // nothing.
    if (!_characterData.IsUnlocked || _characterInfoScreen.empty())
        return;
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->GetBlackboard().Remove("SelectedCharacterId");
        manager->GetBlackboard().SetValue("SelectedCharacterId", _characterData.Id);
        manager->OpenUIPanel(_characterInfoScreen);
    }
}

// The order of this list ties everything together: index i means the same collection for the page,
// the tab, its label, its fill and its mark.
std::vector<std::shared_ptr<FootballerCollectionConfig>> UIFootballerCollectionPanel::Collections() const {
    return m_DataModel->Configs().GetAll<FootballerCollectionConfig>();
}

void UIFootballerCollectionPanel::Initialize(IDataModel* dataModel) {
    // Collections reads m_DataModel, which this class does not set itself, so the base call goes
    // first.
    UIPanel::Initialize(dataModel);
    for (const Ref<UIFootballerCollectionItem>& item : _footballerCollectionItems) {
        if (item)
            item->Initialize(dataModel);
    }
    const auto collections = Collections();
    _numberOfCollectionPages = static_cast<int>(collections.size());
    for (std::size_t i = 0; i < _collectionTabs.size(); ++i) {
        if (!_collectionTabs[i])
            continue;
        // Surplus tabs are hidden: with 5 tabs and 3 collections, tabs 0 to 2 show and 3 and 4 do
        // not. A collection beyond the last tab can still be reached by swiping or with the
        // buttons.
        _collectionTabs[i]->GetSceneObject().SetActive(i < collections.size());
        _tabWiring.Add(_collectionTabs[i]->onValueChanged.Subscribe(
            [this, i](bool on) { OnCollectionToggleValueChanged(static_cast<int>(i), on); }));
        if (i < collections.size() && i < _collectionTabLabels.size() && _collectionTabLabels[i])
            LocalizedStringRef("Collection", collections[i]->Title).ApplyTo(*_collectionTabLabels[i]);
    }
    if (_btnClose)
        _tabWiring.Add(UIClickWiring::Wire(*_btnClose, [this] { OnCloseButtonClicked(); }));
    _currentPageIndex = 0;
}

void UIFootballerCollectionPanel::OnDestroy() {
    // The actions live with the input manager: with it gone, so are they and their listeners.
    if (UIInputManager::Instance())
        ListenToTabButtons(false);
    // Without the input manager the stored action pointers may no longer be followed, so they are
    // only forgotten here.
    _tabListeners.clear();
    _tabWiring.Clear();
    UIPanel::OnDestroy();
}

// Opens the empty HUD, which HideUI closes again, and returns to the page that was last open. Only
// the close button sends the panel back to the first page.
void UIFootballerCollectionPanel::ShowUI() {
    UIPanel::ShowUI();
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenUIPanel("UIEmptyHUD");
    ListenToTabButtons(true);
    SwitchToPage(_currentPageIndex);
}

// Old listeners are removed before new ones are added, so calling this twice with true still
// leaves one listener per button, and a button press turns one page.
void UIFootballerCollectionPanel::ListenToTabButtons(bool listen) {
    // The gamepad's shoulder buttons (Q and E on a keyboard) turn the pages while the collection shows.
    for (auto& [action, id] : _tabListeners)
        if (action != nullptr)
            action->RemoveListener(id);
    _tabListeners.clear();
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!listen || !input)
        return;
    for (const auto& [name, step] : {std::pair{"TabPrevious", -1.0f}, std::pair{"TabNext", 1.0f}}) {
        InputAction* action = input->GetUIInputAction(name);
        if (action == nullptr)
            continue;
        // The step is copied under its own name because a structured binding cannot be captured
        // directly before C++20. The other phases of the action are ignored, so a press does not
        // count more than once.
        const int id = action->AddListener([this, step = step](const InputCallbackContext& context) {
            if (context.performed())
                OnInputTabNavigate(step);
        });
        // Removal needs the action as well as the id, so the two are kept as a pair.
        _tabListeners.emplace_back(action, id);
    }
}

void UIFootballerCollectionPanel::UpdateUI(const IReadMetaGameModel& model) {
    const auto collections = Collections();
    // Both lists are sized by the collections, not by the authored widgets, so TabFill and
    // TabMarked also answer for a collection whose tab has no fill or marker.
    _tabFills.assign(collections.size(), 0.0f);
    _tabMarks.assign(collections.size(), false);
    for (std::size_t i = 0; i < collections.size(); ++i) {
        auto [unlocked, total] = model.GetCollectionProgress(collections[i]->Id);
        // The casts keep the fraction: 3 of 12 gives 0.25, where whole numbers would give 0. An
        // empty collection counts as 0 instead of dividing by zero.
        _tabFills[i] = total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f;
        _tabMarks[i] = model.CanClaimCollectionReward(collections[i]->Id, collections[i]->Rewards.RewardUID);
        if (i < _collectionTabFills.size() && _collectionTabFills[i])
            _collectionTabFills[i]->fillAmount = _tabFills[i];
        if (i < _collectionTabBreadcrumbs.size() && _collectionTabBreadcrumbs[i]) {
            if (_tabMarks[i])
                _collectionTabBreadcrumbs[i]->ShowUI(true);
            else
                _collectionTabBreadcrumbs[i]->HideUI();
        }
    }
}

// An index outside the list gives 0, as does every index before the first UpdateUI; TabMarked
// answers false in the same cases.
float UIFootballerCollectionPanel::TabFill(int index) const {
    return index >= 0 && index < static_cast<int>(_tabFills.size()) ? _tabFills[static_cast<std::size_t>(index)] : 0;
}

bool UIFootballerCollectionPanel::TabMarked(int index) const {
    return index >= 0 && index < static_cast<int>(_tabMarks.size()) && _tabMarks[static_cast<std::size_t>(index)];
}

void UIFootballerCollectionPanel::HideUI() {
    // The buttons are let go first, so they cannot turn pages on a hidden panel.
    ListenToTabButtons(false);
    UIPanel::HideUI();
    UIManager* manager = UIManager::Instance().Get();
    // With the manager gone or no empty HUD cached, there is nothing to close.
    if (manager == nullptr || manager->FindCachedPanel("UIEmptyHUD") == nullptr)
        return;
    try {
        manager->CloseUIPanel("UIEmptyHUD");
    } catch (const UIManagerError&) {
        // Another bar went on top meanwhile.
    }
}

void UIFootballerCollectionPanel::OnCloseButtonClicked() {
    UIPanel::OnCloseButtonClicked();
    // The next ShowUI starts from this index, so a closed collection reopens on the first page.
    _currentPageIndex = 0;
}

// Turns to a page and lights its tab. The page is filled once on either path: by the tab's change
// event if the tab was off, or by the direct call at the end if it was already lit or is missing.
void UIFootballerCollectionPanel::SwitchToPage(int index) {
    // Pages do not wrap round: with 4 pages, -1 becomes 0 and 4 becomes 3, so stepping past an end
    // refills that end page. With no collections the index is 0, and ProcessCollectionUI throws.
    index = std::clamp(index, 0, std::max(_numberOfCollectionPages - 1, 0));
    if (index < static_cast<int>(_collectionTabs.size()) && _collectionTabs[static_cast<std::size_t>(index)]) {
        for (std::size_t i = 0; i < _collectionTabs.size(); ++i) {
            // The other tabs go off silently, so that the event below is the only one and the page
            // is not handled twice.
            if (_collectionTabs[i] && static_cast<int>(i) != index)
                _collectionTabs[i]->SetIsOnWithoutNotify(false);
        }
        Toggle& tab = *_collectionTabs[static_cast<std::size_t>(index)];
        if (!tab.IsOn()) {
            tab.SetIsOn(true);
            return;
        }
    }
    OnCollectionToggleValueChanged(index, true);  // the lit tab shows its page again
}

void UIFootballerCollectionPanel::OnCollectionToggleValueChanged(int index, bool isOn) {
    // A tab going off is only the other half of a change; the tab that goes on picks the page.
    if (!isOn)
        return;
    _currentPageIndex = std::clamp(index, 0, std::max(_numberOfCollectionPages - 1, 0));
    ProcessCollectionUI();
}

void UIFootballerCollectionPanel::ProcessCollectionUI() {
    // The page shows the record its tab names: the n-th collection in the configuration's order.
    const auto collections = Collections();
    if (_currentPageIndex >= static_cast<int>(collections.size()))
        throw std::runtime_error("There is no footballer collection for page " + std::to_string(_currentPageIndex));
    _currentCollectionConfig = collections[static_cast<std::size_t>(_currentPageIndex)];
    const auto& ids = _currentCollectionConfig->FootballerIds;
    // Checked before a tile is touched, because a footballer without a tile would silently be
    // missing from the page.
    if (ids.size() > _footballerCollectionItems.size())
        throw std::runtime_error("The collection " + _currentCollectionConfig->Id + " has more footballers than tiles.");
    _currentCollectionFootballersCount = static_cast<int>(ids.size());
    for (std::size_t i = 0; i < _footballerCollectionItems.size(); ++i) {
        UIFootballerCollectionItem* item = _footballerCollectionItems[i].Get();
        if (item == nullptr)
            continue;
        // With 8 footballers and 12 tiles, tiles 0 to 7 are shown and filled, and 8 to 11 are
        // hidden. If UpdateUI throws for an id without a record, the earlier tiles are already
        // changed and the blackboard still holds its previous value.
        item->SetVisible(i < ids.size());
        if (i < ids.size())
            item->UpdateUI(ids[i]);
    }
    // Focus starts on the first tile, so a gamepad has a place to move from after each page turn.
    if (!_footballerCollectionItems.empty() && _footballerCollectionItems[0] && !ids.empty())
        _footballerCollectionItems[0]->SetUISelected(true);
    if (UIManager* manager = UIManager::Instance().Get())
        manager->GetBlackboard().SetValue(CollectionSelectedBlackBoardKey, _currentCollectionConfig);
}

void UIFootballerCollectionPanel::ProcessPrevCollectionPage() { SwitchToPage(_currentPageIndex - 1); }
void UIFootballerCollectionPanel::ProcessNextCollectionPage() { SwitchToPage(_currentPageIndex + 1); }

void UIFootballerCollectionPanel::OnBeginDrag(PointerEventData& event) { _startTouchPosition = event.pressPosition; }

void UIFootballerCollectionPanel::OnEndDrag(PointerEventData& event) {
    _endTouchPosition = event.position;
    const glm::vec2 moved = _endTouchPosition - _startTouchPosition;
    // Only a mostly sideways drag turns the page; a vertical, exactly diagonal or motionless one
    // is ignored. From (100, 200) to (180, 230) the move is (80, 30), so it counts, and being to
    // the right it goes back a page.
    if (std::abs(moved.x) <= std::abs(moved.y))
        return;
    if (moved.x > 0)
        ProcessPrevCollectionPage();
    else
        ProcessNextCollectionPage();
}

// Only the sign matters: the button listeners pass -1 or 1, and 0 leaves the page alone.
void UIFootballerCollectionPanel::OnInputTabNavigate(float value) {
    if (value < 0)
        ProcessPrevCollectionPage();
    else if (value > 0)
        ProcessNextCollectionPage();
}

}  // namespace orvo
