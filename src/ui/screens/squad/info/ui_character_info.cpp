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
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo {

ORVO_REGISTER(UICharacterInfo) {
    type.Field("btnCustomize", &UICharacterInfo::_btnCustomize)
        .Field("btnFilter", &UICharacterInfo::_btnFilter)
        .Field("btnAction", &UICharacterInfo::_btnAction)
        .Field("customisationPanels", &UICharacterInfo::_customisationPanels)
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
void SetInteractable(const Ref<SceneObject>& object, bool interactable) {
    if (!object)
        return;
    if (auto* button = object->GetComponent<Button>())
        button->SetInteractable(interactable);
}
}  // namespace

UICharacterInfo::UICharacterInfo() { _maxNameCharsPerLine = 16; }

void UICharacterInfo::Awake() {
    UIBaseCharacterInfo::Awake();
    if (_btnCustomize)
        _wiring.push_back(UIClickWiring::Wire(*_btnCustomize, [this] { OnBtnCustomizeClicked(); }));
    if (_btnFilter)
        _wiring.push_back(UIClickWiring::Wire(*_btnFilter, [this] { OnBtnFilterClicked(); }));
    if (_btnAction)
        _wiring.push_back(_btnAction->OnBtnClickedEvent().Subscribe([this] { OnBtnActionClicked(); }));
}

void UICharacterInfo::OnDestroy() {
    _wiring.clear();
    UIBaseCharacterInfo::OnDestroy();
}

void UICharacterInfo::Initialize(IDataModel* dataModel) {
    UIBaseCharacterInfo::Initialize(dataModel);
    if (_btnAction)
        _btnAction->Initialize(dataModel);
    for (const Ref<UIBaseCustomisationSelectPanel>& panel : _customisationPanels)
        if (panel)
            panel->Initialize(dataModel);
}

void UICharacterInfo::SetInitialSelection() {
    if (!_btnAction || !_btnAction->IsInteractable() || !_btnAction->GetSceneObject().IsActiveInHierarchy())
        return;
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(&_btnAction->GetSceneObject());
}

void UICharacterInfo::UpdateUI(const IReadMetaGameModel& model) {
    SetInitialSelection();
    _characterId = ReadCharacterId();
    if (!_characterId.empty()) {
        if (_uiCharacterInfoStats && m_DataModel != nullptr)
            _uiCharacterInfoStats->UpdateUI(*m_DataModel, _characterId, true);
        if (_btnAction)
            _btnAction->UpdateUI(_characterId);
    }
    if (_isCustomizingCharacter)
        if (UIBaseCustomisationSelectPanel* panel = GetCustomisationPanel(_currentSelectedCustomisationIndex))
            panel->UpdateUI(model);
}

void UICharacterInfo::ShowUI() {
    UIBaseCharacterInfo::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UITopHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    if (_btnFilter)
        _btnFilter->SetActive(false);
    SetInteractable(_btnCustomize, true);
}

bool UICharacterInfo::IsUpgradeAnimationPlaying() const {
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->IsPlaying() &&
        _animationOnCharacterUpgraded->Current() == _characterUpgradeAnimationClip)
        return true;
    return Clock::Main().Time() < _upgradeAnimationEnds;
}

float UICharacterInfo::UpgradeSeconds() const {
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->HasClip(_characterUpgradeAnimationClip))
        return _animationOnCharacterUpgraded->ClipLength(_characterUpgradeAnimationClip);
    return _upgradeAnimationSeconds;
}

void UICharacterInfo::OnBtnActionClicked() {
    if (IsUpgradeAnimationPlaying() || m_DataModel == nullptr || _characterId.empty())
        return;
    if (!m_DataModel->Current()->CanUpgradeCharacter(_characterId))
        return;
    const float seconds = UpgradeSeconds();
    _upgradeAnimationEnds = Clock::Main().Time() + seconds;
    m_DataModel->Ops().UpgradeCharacterLevel(_characterId);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _upgradeCharacterHapticConfig);
    if (_uiCharacterModel)
        _uiCharacterModel->SetAnimationTrigger(_animLevelUpTriggerName);
    PlayAnimation(_animationOnCharacterUpgraded, _characterUpgradeAnimationClip);
    if (_btnAction)
        _btnAction->DisableInteractionTemporarily(seconds);
}

void UICharacterInfo::OnBtnCustomizeClicked() {
    PlayAnimation(_animation, _animationOnCharacterCustomizeOpened);
    SetInteractable(_btnCustomize, false);
    _currentSelectedCustomisationIndex = 0;
    OnCustomisationSelectedToggleValueChanged(0, true);
    HideBallModel();
    _isCustomizingCharacter = true;
}

void UICharacterInfo::OnCustomisationSelectedToggleValueChanged(int index, bool isOn) {
    UIBaseCustomisationSelectPanel* panel = GetCustomisationPanel(index);
    if (!isOn) {
        if (panel != nullptr)
            panel->HideUI();
        return;
    }
    _currentSelectedCustomisationIndex = index;
    if (panel != nullptr)
        panel->ShowUI();
}

void UICharacterInfo::OnBtnFilterClicked() {
    if (!_isCustomizingCharacter)
        throw std::logic_error("Attempting to filter the bench when we are not customizing characters!");
}

void UICharacterInfo::OnCloseButtonClicked() {
    if (_isCustomizingCharacter) {
        PlayAnimation(_animation, _animationOnCharacterCustomizeClosed);
        SetInteractable(_btnCustomize, true);
        if (UIBaseCustomisationSelectPanel* panel = GetCustomisationPanel(_currentSelectedCustomisationIndex))
            panel->HideUI();
        ShowBallModel();
        _isCustomizingCharacter = false;
        return;
    }
    PlayAnimation(_animationOnCharacterUpgraded, _resetCharacterUpgradeAnimationClip);
    UIBaseCharacterInfo::OnCloseButtonClicked();
}

void UICharacterInfo::HideUI() {
    UIBaseCharacterInfo::HideUI();
    _isCustomizingCharacter = false;
    _upgradeAnimationEnds = -1;
    if (_animation && _animation->IsPlaying())
        _animation->Stop();
    if (_animationOnCharacterUpgraded && _animationOnCharacterUpgraded->IsPlaying())
        _animationOnCharacterUpgraded->Stop();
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

void UICharacterInfo::PlayAnimation(const Ref<ClipAnimation>& animation, const std::string& clip) {
    if (animation && animation->HasClip(clip))
        animation->Play(clip);
}

UIBaseCustomisationSelectPanel* UICharacterInfo::GetCustomisationPanel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _customisationPanels.size())
        return nullptr;
    return _customisationPanels[static_cast<std::size_t>(index)].Get();
}

}  // namespace orvo
