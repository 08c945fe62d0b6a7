/*
 * Adds upgrading and customising to the shared footballer screen. The base ShowUI brings in a
 * model update, where UpdateUI reads the footballer id from the blackboard and passes it to the
 * stats and the action button. The customise button swaps the profile look for tabbed panels that
 * act on the same 3D model, and the close button first leaves that mode before it closes the
 * screen. The mode flag and the selected tab index are shared by the click handlers and UpdateUI,
 * so they must change together with what is shown.
 */
#include "ui/screens/squad/info/ui_character_info.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/widgets/button.h"
#include "foundation/haptics/haptic_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/info/screen_bars.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"
#include "ui/screens/squad/info/ui_character_info_action_button.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/screens/squad/panels/ui_character_customisation_select_panel.h"

namespace orvo {

ORVO_REGISTER(CharacterCustomisationTab) {
    type.Field("panel", &CharacterCustomisationTab::panel).Field("label", &CharacterCustomisationTab::label);
}

ORVO_REGISTER(UICharacterInfo) {
    type.Field("btnCustomize", &UICharacterInfo::_btnCustomize)
        .Field("btnFilter", &UICharacterInfo::_btnFilter)
        .Field("btnAction", &UICharacterInfo::_btnAction)
        .Field("customisationSelectHeaderToggleGroup", &UICharacterInfo::_customisationSelectHeaderToggleGroup)
        .Field("customisationPanels", &UICharacterInfo::_customisationPanelsDict)
        .Field("objCustomisationView", &UICharacterInfo::_objCustomisationView)
        .Field("objHiddenWhileCustomizing", &UICharacterInfo::_objHiddenWhileCustomizing)
        .Field("animation", &UICharacterInfo::_animation)
        .Field("animationOnCharacterCustomizeOpened", &UICharacterInfo::_animationOnCharacterCustomizeOpened)
        .Field("animationOnCharacterCustomizeClosed", &UICharacterInfo::_animationOnCharacterCustomizeClosed)
        .Field("animationOnCharacterUpgraded", &UICharacterInfo::_animationOnCharacterUpgraded)
        .Field("characterUpgradeAnimationClip", &UICharacterInfo::_characterUpgradeAnimationClip)
        .Field("resetCharacterUpgradeAnimationClip", &UICharacterInfo::_resetCharacterUpgradeAnimationClip)
        .Field("upgradeAnimationSeconds", &UICharacterInfo::_upgradeAnimationSeconds)
        .Field("upgradeCharacterHapticConfig", &UICharacterInfo::_upgradeCharacterHapticConfig);
}

namespace {
// An object that is not set, or has no Button on it, is passed over silently.
void SetInteractable(const Ref<SceneObject>& object, bool interactable) {
    if (!object)
        return;
    if (auto* button = object->GetComponent<Button>())
        button->SetInteractable(interactable);
}
}  // namespace

UICharacterInfo::UICharacterInfo() { _maxNameCharsPerLine = 16; }

void UICharacterInfo::Awake() {
    // The handlers capture this screen, so their subscriptions are kept in _wiring and last as
    // long as it does. Buttons that are not set are skipped.
    UIBaseCharacterInfo::Awake();
    if (_btnCustomize)
        _wiring.push_back(UIClickWiring::Wire(*_btnCustomize, [this] { OnBtnCustomizeClicked(); }));
    if (_btnFilter)
        _wiring.push_back(UIClickWiring::Wire(*_btnFilter, [this] { OnBtnFilterClicked(); }));
    if (_btnAction)
        _wiring.push_back(_btnAction->OnBtnClickedEvent().Subscribe([this] { OnBtnActionClicked(); }));
}

void UICharacterInfo::OnDestroy() {
    // Subscriptions are dropped before the base tears down, so a click can no longer reach the
    // screen while it is being destroyed.
    _wiring.clear();
    UIBaseCharacterInfo::OnDestroy();
}

void UICharacterInfo::Initialize(IDataModel* dataModel) {
    UIBaseCharacterInfo::Initialize(dataModel);
    if (_btnAction)
        _btnAction->Initialize(dataModel);
    for (const CharacterCustomisationTab& tab : _customisationPanelsDict)
        if (tab.panel) {
            // The panels get the screen's own model, so that what is picked in them acts on the
            // footballer already standing on the stage.
            tab.panel->Initialize(dataModel);
            tab.panel->SetCharacterModel(_uiCharacterModel);
        }
    if (_customisationSelectHeaderToggleGroup) {
        // A toggle group without panels is a setup error and stops here, before a group of zero
        // tabs is created.
        if (_customisationPanelsDict.empty())
            throw std::logic_error("Tried to create an invalid amount of customisation toggles!");
        UIBaseToggleGroup& tabs = *_customisationSelectHeaderToggleGroup;
        // One toggle is made per panel, in list order, so toggle i stands for panel i. The change
        // handler relies on this when it uses the index to find the panel.
        tabs.Initialize(dataModel, static_cast<int>(_customisationPanelsDict.size()));
        for (std::size_t i = 0; i < _customisationPanelsDict.size(); ++i)
            if (UIHeaderToggle* toggle = tabs.ToggleAt(static_cast<int>(i)))
                toggle->UpdateToggleHeaderName(_customisationPanelsDict[i].label);
        _wiring.push_back(tabs.OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { OnCustomisationSelectedToggleValueChanged(index, isOn); }));
        // Tabs belong to the customising look and stay down until the customise button is clicked.
        tabs.GetSceneObject().SetActive(false);
    }
}

// The customisation view and the listed objects are opposites: turning one on turns the other off,
// so they do not overlap.
void UICharacterInfo::SetCustomisingLook(bool customising) {
    if (_objCustomisationView)
        _objCustomisationView->SetActive(customising);
    for (const Ref<SceneObject>& object : _objHiddenWhileCustomizing)
        if (object)
            object->SetActive(!customising);
}

void UICharacterInfo::SetTabsShown(bool shown) {
    if (_customisationSelectHeaderToggleGroup)
        _customisationSelectHeaderToggleGroup->GetSceneObject().SetActive(shown);
}

void UICharacterInfo::SetInitialSelection() {
    // Focus goes to the action button only when it can be used and seen; otherwise the present
    // selection is left alone.
    if (!_btnAction || !_btnAction->IsInteractable() || !_btnAction->GetSceneObject().IsActiveInHierarchy())
        return;
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(&_btnAction->GetSceneObject());
}

void UICharacterInfo::UpdateUI(const IReadMetaGameModel& model) {
    SetInitialSelection();
    // The id is read again at every update, so a footballer changed on the blackboard is picked up
    // without reopening the screen.
    _characterId = ReadCharacterId();
    if (!_characterId.empty()) {
        if (_uiCharacterInfoStats && m_DataModel != nullptr)
            _uiCharacterInfoStats->UpdateUI(*m_DataModel, _characterId, true);
        if (_btnAction)
            _btnAction->UpdateUI(_characterId);
    }
    // While customising, just the selected panel is refreshed; the others fill themselves when
    // their tab shows them.
    if (_isCustomizingCharacter) {
        if (_customisationSelectHeaderToggleGroup)
            _customisationSelectHeaderToggleGroup->UpdateUI();
        if (UICharacterCustomisationSelectPanel* panel = GetCustomisationPanel(_currentSelectedCustomisationIndex))
            panel->UpdateUI(model);
    }
}

void UICharacterInfo::ShowUI() {
    // The base goes first because its model update sets the footballer id and starts the load. The
    // bars opened next are the ones HideUI takes down.
    UIBaseCharacterInfo::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UITopHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    if (_btnFilter)
        _btnFilter->SetActive(false);
    // A showing starts in the profile look, whatever state the authored objects were left in.
    SetTabsShown(false);
    SetCustomisingLook(false);
    SetInteractable(_btnCustomize, true);
}

// Two signs count as playing: the upgrade clip itself, or the deadline set by the click. The
// deadline covers screens without the clip: clicked at time 10 with 1.5 seconds, upgrades are
// refused until 11.5.
bool UICharacterInfo::IsUpgradeAnimationPlaying() const {
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->IsPlaying() &&
        _animationOnCharacterUpgraded->Current() == _characterUpgradeAnimationClip)
        return true;
    return Clock::Main().Time() < _upgradeAnimationEnds;
}

// The real clip length wins when the clip exists; the authored seconds are the fallback, so the
// wait matches what the player sees.
float UICharacterInfo::UpgradeSeconds() const {
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->HasClip(_characterUpgradeAnimationClip))
        return _animationOnCharacterUpgraded->ClipLength(_characterUpgradeAnimationClip);
    return _upgradeAnimationSeconds;
}

void UICharacterInfo::OnBtnActionClicked() {
    if (IsUpgradeAnimationPlaying() || m_DataModel == nullptr || _characterId.empty())
        return;
    // Asks the current model just before acting, since the button's look may date from an earlier
    // update.
    if (!m_DataModel->Current()->CanUpgradeCharacter(_characterId))
        return;
    const float seconds = UpgradeSeconds();
    // The deadline is set before the upgrade is requested, so a further click is refused from here
    // on, even if no clip can play.
    _upgradeAnimationEnds = Clock::Main().Time() + seconds;
    m_DataModel->Ops().UpgradeCharacterLevel(_characterId);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _upgradeCharacterHapticConfig);
    if (_uiCharacterModel)
        _uiCharacterModel->SetAnimationTrigger(_animLevelUpTriggerName);
    PlayAnimation(_animationOnCharacterUpgraded, _characterUpgradeAnimationClip);
    // The button is blocked for the same time as the deadline, so it becomes usable when
    // OnBtnActionClicked accepts clicks again.
    if (_btnAction)
        _btnAction->DisableInteractionTemporarily(seconds);
}

void UICharacterInfo::OnBtnCustomizeClicked() {
    PlayAnimation(_animation, _animationOnCharacterCustomizeOpened);
    SetInteractable(_btnCustomize, false);
    // Customising starts on the first tab. The index must be reset before the tabs are shown,
    // because their notice runs the change handler, which compares the new index with this one.
    _currentSelectedCustomisationIndex = 0;
    SetCustomisingLook(true);
    if (_customisationSelectHeaderToggleGroup) {
        // The tabs stay up so that every select of the footballer is in reach.
        SetTabsShown(true);
        _customisationSelectHeaderToggleGroup->ShowUI();  // the first tab on, with notice
    } else {
        // With no toggle group nobody sends the notice, so the handler is called directly to open
        // the first panel.
        OnCustomisationSelectedToggleValueChanged(0, true);
    }
    // The ball is put away while outfits are chosen; leaving the mode through OnCloseButtonClicked
    // hangs it on the model again.
    HideBallModel();
    _isCustomizingCharacter = true;
}

// Switching off hides that tab's panel and keeps the selected index. Switching on hides the panel
// selected before and shows the new one: going from tab 0 to tab 2 hides panel 0, stores 2 and
// shows panel 2. An entry without a panel is still stored as selected.
void UICharacterInfo::OnCustomisationSelectedToggleValueChanged(int index, bool isOn) {
    UICharacterCustomisationSelectPanel* panel = GetCustomisationPanel(index);
    if (!isOn) {
        if (panel != nullptr)
            panel->HideUI();
        return;
    }
    // A tab switched on by code turns the others off silently: the select shown before hides here.
    if (index != _currentSelectedCustomisationIndex)
        if (UICharacterCustomisationSelectPanel* shown = GetCustomisationPanel(_currentSelectedCustomisationIndex))
            shown->HideUI();
    _currentSelectedCustomisationIndex = index;
    if (panel != nullptr)
        panel->ShowUIForCharacter(_characterId);
}

void UICharacterInfo::OnBtnFilterClicked() {
    if (!_isCustomizingCharacter)
        throw std::logic_error("Attempting to filter the bench when we are not customizing characters!");
}

// Closing takes two steps while customising: the first click returns to the profile look and ends
// here, the second closes the screen.
void UICharacterInfo::OnCloseButtonClicked() {
    if (_isCustomizingCharacter) {
        PlayAnimation(_animation, _animationOnCharacterCustomizeClosed);
        SetInteractable(_btnCustomize, true);
        // The selected panel is hidden while its index is still valid for this session; the next
        // session starts again from tab 0.
        if (UICharacterCustomisationSelectPanel* panel = GetCustomisationPanel(_currentSelectedCustomisationIndex))
            panel->HideUI();
        ShowBallModel();
        _isCustomizingCharacter = false;
        SetTabsShown(false);
        SetCustomisingLook(false);
        return;
    }
    // The reset clip takes back the look left by the upgrade clip before the screen closes.
    PlayAnimation(_animationOnCharacterUpgraded, _resetCharacterUpgradeAnimationClip);
    UIBaseCharacterInfo::OnCloseButtonClicked();
}

void UICharacterInfo::HideUI() {
    UIBaseCharacterInfo::HideUI();
    // The screen can be hidden in the middle of customising, without going through the close
    // button, so the mode is cleared here too. Otherwise the next showing would refresh panels
    // that are not up.
    _isCustomizingCharacter = false;
    // A deadline of -1 has already passed, so the next showing does not inherit a wait from this
    // one.
    _upgradeAnimationEnds = -1;
    if (_animation && _animation->IsPlaying())
        _animation->Stop();
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->IsPlaying())
        _animationOnCharacterUpgraded->Stop();
    // Closes the bars ShowUI opened, where they cover another bar. With home's bar below, the
    // stack holds two and ours goes; alone on its stack, it stays.
    if (Ref<UIManager> manager = UIManager::Instance())
        CloseCoveringBars(*manager, {"UITopHUD", "UIEmptyBottomNavigationBar"});
}

void UICharacterInfo::OnDisable() {
    UIBaseCharacterInfo::OnDisable();
    // Resting look for the next showing.
    if (_animation && _animation->HasClip(_animationOnCharacterCustomizeClosed))
        _animation->Sample(_animationOnCharacterCustomizeClosed, _animation->ClipLength(_animationOnCharacterCustomizeClosed));
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->HasClip(_resetCharacterUpgradeAnimationClip))
        _animationOnCharacterUpgraded->Sample(_resetCharacterUpgradeAnimationClip,
                                              _animationOnCharacterUpgraded->ClipLength(_resetCharacterUpgradeAnimationClip));
}

// Clips are optional: a missing animation or clip name skips the motion, and the caller's state
// changes go ahead regardless.
void UICharacterInfo::PlayAnimation(const Ref<ClipAnimation>& animation, const std::string& clip) {
    if (animation && animation->HasClip(clip))
        animation->Play(clip);
}

// Returns null for an index outside the list as well as for a tab without a panel, so callers must
// test the result. With three tabs, 0 to 2 are looked up, while -1 and 3 give null.
UICharacterCustomisationSelectPanel* UICharacterInfo::GetCustomisationPanel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _customisationPanelsDict.size())
        return nullptr;
    return _customisationPanelsDict[static_cast<std::size_t>(index)].panel.Get();
}

}  // namespace orvo
