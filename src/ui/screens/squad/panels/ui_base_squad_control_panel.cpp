/*
 * Runs what the squad customisation screens share: squad tabs, customisation tabs with their
 * unseen marks, a dropdown that leads to the sibling screens, and the fade and loading visuals.
 * Initialize wires the tabs once, while ShowUI and HideUI open and close the two bars and the
 * dropdown subscription with each showing. Choosing a squad goes to the data model, and choosing a
 * tab or dropdown entry goes through the UI manager. Update drives both animations from two
 * elapsed times, where a negative value means not running.
 */
#include "ui/screens/squad/panels/ui_base_squad_control_panel.h"

#include <algorithm>
#include <cmath>

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/toggle.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/ui_dropdown.h"

namespace orvo {

ORVO_REGISTER(UIBaseSquadControlPanel) {
    type.Field("squadSelectHeaderToggleGroup", &UIBaseSquadControlPanel::_squadSelectHeaderToggleGroup)
        .Field("squadTabs", &UIBaseSquadControlPanel::_squadTabs)
        .Field("customizeSelectionTabs", &UIBaseSquadControlPanel::_customizeSelectionTabs)
        .Field("customizeSelectionBreadcrumbs", &UIBaseSquadControlPanel::_customizeSelectionBreadcrumbs)
        .Field("btnFilter", &UIBaseSquadControlPanel::_btnFilter)
        .Field("fadeDuration", &UIBaseSquadControlPanel::_fadeDuration)
        .Field("fadeBacking", &UIBaseSquadControlPanel::_fadeBacking)
        .Field("ellipsisDuration", &UIBaseSquadControlPanel::_ellipsisDuration)
        .Field("textEllipsis", &UIBaseSquadControlPanel::_textEllipsis)
        .Field("loadingVisuals", &UIBaseSquadControlPanel::_loadingVisuals)
        .Field("dropdown", &UIBaseSquadControlPanel::_dropdown)
        .Field("dropdownLocalizedStrings", &UIBaseSquadControlPanel::_dropdownLocalizedStrings);
}

// Both the tabs and the dropdown resolve their target here, so a new option needs a case. A value
// outside the cases gives an empty name.
const char* CustomizationScreen(CustomizationDropdownOptions option) {
    switch (option) {
        case CustomizationDropdownOptions::Team: return "UISquadSelect";
        case CustomizationDropdownOptions::GoalExplosion: return "UIGoalExplosionSelect";
        case CustomizationDropdownOptions::Pitch: return "UIPitchSelect";
    }
    return "";
}

UIBaseSquadControlPanel::UIBaseSquadControlPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
    m_HasSelection = true;
    m_EnableInputShortcuts = true;
}

void UIBaseSquadControlPanel::Awake() {
    UIPanel::Awake();
    if (_btnFilter)
        _wiring.Add(UIClickWiring::Wire(*_btnFilter, [this] { OnBtnFilterClicked(); }));
}

void UIBaseSquadControlPanel::OnDestroy() {
    _wiring.Clear();
    _dropdownChanged.Dispose();
    StopAnimations();
    UIPanel::OnDestroy();
}

void UIBaseSquadControlPanel::OnDisable() {
    StopAnimations();
    UIPanel::OnDisable();
}

void UIBaseSquadControlPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    for (std::size_t i = 0; i < _squadTabs.size(); ++i) {
        // Each callback copies its index, since the loop variable is gone when the toggle changes.
        // The subscriptions are added without clearing older ones, so a second Initialize would
        // make every tab report twice.
        if (_squadTabs[i])
            _wiring.Add(_squadTabs[i]->onValueChanged.Subscribe(
                [this, i](bool on) { OnSquadSelectedToggleValueChanged(static_cast<int>(i), on); }));
    }
    for (std::size_t i = 0; i < _customizeSelectionTabs.size(); ++i) {
        if (_customizeSelectionTabs[i])
            _wiring.Add(_customizeSelectionTabs[i]->onValueChanged.Subscribe(
                [this, i](bool on) { OnCustomizeSelectionToggleValueChanged(static_cast<int>(i), on); }));
    }
}

void UIBaseSquadControlPanel::UpdateUI(const IReadMetaGameModel&) { DisplayBreadcrumbs(); }

void UIBaseSquadControlPanel::ShowUI() {
    UIPanel::ShowUI();
    if (UIManager* manager = UIManager::Instance().Get()) {
        manager->OpenUIPanel(TopHud);
        // A full screen with its own way back: no navigation bar over its foot.
        manager->OpenUIPanel(EmptyNavigationBar, false);
    }
    if (m_DataModel != nullptr) {
        // The stored index is checked against the authored tabs before use. The tab is set without
        // notifying, because merely opening the screen must not send the squad change event or
        // write the active squad again.
        const int active = m_DataModel->Current()->GetUserData().SquadData.ActiveSquadIndex;
        if (active >= 0 && active < static_cast<int>(_squadTabs.size()) && _squadTabs[static_cast<std::size_t>(active)])
            _squadTabs[static_cast<std::size_t>(active)]->SetIsOnWithoutNotify(true);
    }
    if (_squadSelectHeaderToggleGroup)
        _squadSelectHeaderToggleGroup->SetActive(false);
    if (UIDropdown* dropdown = _dropdown.Get()) {
        // The options are filled in before subscribing, so filling them cannot count as a choice
        // by the player.
        DisplayDropdownOptions();
        _dropdownChanged = dropdown->OnDropdownValueChangedEvent.Subscribe([this](int index) {
            try {
                OnDropdownValueChanged(index);
            } catch (const std::exception& error) {
                // A choice the map does not hold leaves the screen as it is.
                Log::Error(GetPanelName(), "{}", error.what());
            }
        });
    }
    DisplayBreadcrumbs();
    // Even with false this starts the fade, so each showing begins behind an opaque backing that
    // clears.
    SetLoadingVisualsStatus(false);
}

void UIBaseSquadControlPanel::HideUI() {
    UIPanel::HideUI();
    // Dropped before the manager is looked up, so it happens even when there is no manager.
    _dropdownChanged.Dispose();
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        return;
    for (const char* bar : {TopHud, EmptyNavigationBar}) {
        if (manager->FindCachedPanel(bar) == nullptr)
            continue;
        // The catch sits inside the loop, so a refusal for the first bar does not keep the second
        // from being closed.
        try {
            manager->CloseUIPanel(bar);
        } catch (const UIManagerError&) {
            // Another bar went on top meanwhile: it closes it in its own time.
        }
    }
}

void UIBaseSquadControlPanel::OpenDropdownOption(int index) {
    // The index is a position in the option map, not the option's own value. If the map held Pitch
    // and then Team, index 0 would open "UIPitchSelect".
    if (index < 0 || index >= static_cast<int>(_dropdownOptionMap.size()))
        throw std::out_of_range(fmt::format("Dropdown option count is less than {}", index));
    const CustomizationDropdownOptions option = _dropdownOptionMap[static_cast<std::size_t>(index)];
    UIManager* manager = UIManager::Instance().Get();
    if (manager == nullptr)
        return;
    // This screen closes before the next one opens, unlike a customisation tab, which opens its
    // screen on top of this one.
    manager->CloseUIPanel(GetPanelName());
    manager->OpenUIPanel(CustomizationScreen(option));
}

std::string UIBaseSquadControlPanel::DropdownOptionText(CustomizationDropdownOptions option) const {
    const auto at = static_cast<std::size_t>(option);
    // The option's numeric value is the position in the authored strings, so their order must
    // follow the enum. With no string there, the enumerator's name is shown instead.
    if (at < _dropdownLocalizedStrings.size() && !_dropdownLocalizedStrings[at].IsEmpty()) {
        const LocalizedStringRef& text = _dropdownLocalizedStrings[at];
        return LocalizationSystem::Main().GetLocalizedString(text.TableReference, text.TableEntryReference);
    }
    return boost::describe::enum_to_string(option, "?");
}

void UIBaseSquadControlPanel::OnSquadSelectedToggleValueChanged(int index, bool isOn) {
    // Switching tabs also reports the one that goes off; reacting to that too would write the
    // squad being left.
    if (isOn)
        UpdateToSelectedSquadIndex(index);
}

void UIBaseSquadControlPanel::UpdateToSelectedSquadIndex(int index) {
    // Sent first because it needs the old index, which the next line overwrites: going from squad
    // 0 to squad 2 reports 0 and 2.
    m_DataModel->Analytics().SendSelectedSquadChangedEvent(_currentSelectedSquadIndex, index);
    _currentSelectedSquadIndex = index;
    m_DataModel->Ops().UpdateActiveSquadIndex(index);
}

void UIBaseSquadControlPanel::OnCustomizeSelectionToggleValueChanged(int index, bool isOn) {
    // The tab's position is cast straight to an option, so the tabs must be authored in the enum's
    // order.
    if (!isOn || index < 0 || index > 2)
        return;
    const char* screen = CustomizationScreen(static_cast<CustomizationDropdownOptions>(index));
    // The right side is a std::string, so this compares the text and not the pointers.
    if (screen == GetPanelName())
        return;  // this screen is on top already
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenUIPanel(screen);
}

void UIBaseSquadControlPanel::SelectCustomizationTab(int index) {
    // Unlike the quiet setting in ShowUI, this may run the tab's listener. For a screen selecting
    // its own tab, the listener stops at the name comparison.
    if (index >= 0 && index < static_cast<int>(_customizeSelectionTabs.size()) &&
        _customizeSelectionTabs[static_cast<std::size_t>(index)])
        _customizeSelectionTabs[static_cast<std::size_t>(index)]->SetIsOn(true);
}

void UIBaseSquadControlPanel::DisplayBreadcrumbs() {
    if (m_DataModel == nullptr)
        return;
    const UserData& data = m_DataModel->Current()->GetUserData();
    // Only items that are unlocked and not yet seen count: one such pitch among many seen or
    // locked ones is enough to light the mark.
    auto unseen = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& e) { return e.IsUnlocked && !e.IsSeenInBench; });
    };
    auto mark = [this](CustomizationDropdownOptions tab, bool show) {
        const auto at = static_cast<std::size_t>(tab);
        // Marks are optional, so a tab without one is skipped. The Team tab is not marked here.
        if (at >= _customizeSelectionBreadcrumbs.size() || !_customizeSelectionBreadcrumbs[at])
            return;
        if (show)
            _customizeSelectionBreadcrumbs[at]->ShowUI(true);
        else
            _customizeSelectionBreadcrumbs[at]->HideUI();
    };
    mark(CustomizationDropdownOptions::Pitch, unseen(data.PitchData.PitchDataList));
    mark(CustomizationDropdownOptions::GoalExplosion, unseen(data.GoalExplosionsData.GoalExplosionsList));
}

void UIBaseSquadControlPanel::StopAnimations() {
    // Update tests for zero or more, so -1 stops an animation while 0 starts it from the
    // beginning.
    _fadeElapsed = -1;
    _ellipsisElapsed = -1;
}

void UIBaseSquadControlPanel::SetLoadingVisualsStatus(bool isShow) {
    StopAnimations();
    // The backing is made opaque and its fade restarted whichever way the loading visuals go;
    // isShow decides only about those visuals and the ellipsis.
    if (_fadeBacking) {
        _fadeBacking->GetSceneObject().SetActive(true);
        _fadeBacking->color.a = 1;
        _fadeElapsed = 0;
    }
    for (const Ref<SceneObject>& visual : _loadingVisuals) {
        if (visual)
            visual->SetActive(isShow);
    }
    if (isShow && _textEllipsis) {
        _textEllipsis->maxVisibleCharacters = 0;
        _ellipsisElapsed = 0;
    }
}

void UIBaseSquadControlPanel::Update() {
    // Unscaled time keeps both animations running when game time is slowed or paused.
    const float dt = Clock::Main().UnscaledDeltaTime();
    if (_fadeElapsed >= 0 && _fadeBacking) {
        _fadeElapsed += dt;
        // With a duration of 0.5 s and 0.1 s elapsed, t is 0.2 and the alpha 0.8. A duration of
        // zero or less finishes in the first update instead of dividing by it.
        const float t = _fadeDuration > 0 ? std::min(_fadeElapsed / _fadeDuration, 1.0f) : 1.0f;
        _fadeBacking->color.a = 1 - t;
        if (t >= 1) {
            _fadeElapsed = -1;
            // The finished backing is switched off altogether; SetLoadingVisualsStatus switches it
            // on again.
            ResetBacking();
        }
    }
    if (_ellipsisElapsed >= 0 && _textEllipsis) {
        // Types itself out again and again until the next call or until the panel is disabled.
        _ellipsisElapsed = std::fmod(_ellipsisElapsed + dt, std::max(_ellipsisDuration, 0.01f));
        const float length = static_cast<float>(_textEllipsis->Text().size());
        // The visible count is the elapsed share of the length, rounded down: 3 characters over
        // 1.5 s show 1 after 0.6 s. The floor of 0.01 keeps a zero duration out of the division.
        _textEllipsis->maxVisibleCharacters = static_cast<int>(length * _ellipsisElapsed / std::max(_ellipsisDuration, 0.01f));
    }
}

void UIBaseSquadControlPanel::ResetBacking() {
    if (_fadeBacking)
        _fadeBacking->GetSceneObject().SetActive(false);
}

}  // namespace orvo
