/*
 * Opens a screen when its tab is switched on, and keeps the highlighted tab in step with screens
 * opened by other routes. A tab's index is at once its place in the toggle group, its entry in
 * _screenData and its NavigationScreen value, so the authored order must match the enum. Changes
 * announced by the group go through OnToggleChanged and open a panel; ShowUI and the blackboard
 * listener select tabs silently and so only move the highlight.
 */
#include "ui/framework/chrome/ui_bottom_navigation_bar.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/toggles/ui_header_toggle.h"

namespace orvo {

ORVO_REGISTER(NavigationScreenData) {
    type.Field("screen", &NavigationScreenData::Screen)
        .Field("panelName", &NavigationScreenData::PanelName)
        .Field("caption", &NavigationScreenData::LocalizedString)
        .Field("icon", &NavigationScreenData::Icon);
}
ORVO_REGISTER(UINavigationBarHeaderToggleGroup) {}
ORVO_REGISTER(UIBottomNavigationBar) {
    type.Field("toggleGroup", &UIBottomNavigationBar::_toggleGroup)
        .Field("screens", &UIBottomNavigationBar::_screenData);
}

namespace {
// The enum value serves directly as a tab index.
constexpr int kChallengesTab = static_cast<int>(NavigationScreen::Challenges);
}  // namespace

void UINavigationBarHeaderToggleGroup::Initialize(IDataModel* dataModel,
                                                  const std::vector<ScreenData>& screens) {
    UIBaseToggleGroup::Initialize(dataModel, static_cast<int>(screens.size()));
    // Runs to the shorter of the two lists. A null toggle is skipped but keeps its index, so the
    // later tabs still match their screens.
    for (std::size_t i = 0; i < _toggles.size() && i < screens.size(); ++i) {
        UIHeaderToggle* toggle = _toggles[i].Get();
        if (toggle == nullptr)
            continue;
        toggle->UpdateToggleHeaderName(screens[i].LocalizedString);
        // With no icon authored, the toggle's sprite is left as it is.
        if (!screens[i].Icon.empty())
            toggle->SetIconSprite(screens[i].Icon);
    }
}

void UIBottomNavigationBar::Initialize(IDataModel* dataModel) {
    if (UINavigationBarHeaderToggleGroup* group = _toggleGroup.Get()) {
        group->Initialize(dataModel, _screenData);
        // One tab chosen from the start (silently), so the group never picks one itself with notice.
        group->SetToggleIsOn(0, true, false);
        _toggleChanged = group->OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { OnToggleChanged(index, isOn); });
    }
    UIPanel::Initialize(dataModel);
}

void UIBottomNavigationBar::ShowUI() {
    UIPanel::ShowUI();
    // Show the tab of the screen beneath as chosen, without opening anything.
    Ref<UIManager> manager = UIManager::Instance();
    auto* screens = manager ? manager->GetUIStackOrQueueByType(PanelType::Screen) : nullptr;
    Ref<UIPanel> top;
    if (screens == nullptr || !screens->TryPeek(top) || !top || !_toggleGroup)
        return;
    // Matches by panel name. If the top screen has no tab, the earlier choice stays highlighted.
    for (std::size_t i = 0; i < _screenData.size(); ++i) {
        if (_screenData[i].PanelName == top->GetPanelName()) {
            _toggleGroup->SetToggleIsOn(static_cast<int>(i), true, false);
            return;
        }
    }
}

UIHeaderToggle* UIBottomNavigationBar::TabOf(NavigationScreen screen) const {
    return _toggleGroup ? _toggleGroup->ToggleAt(static_cast<int>(screen)) : nullptr;
}

void UIBottomNavigationBar::OnToggleChanged(int index, bool isOn) {
    // A tab being switched off opens nothing. The range check covers a group with more toggles
    // than screens: with five toggles and four screens, index 4 is ignored.
    if (!isOn || index < 0 || index >= static_cast<int>(_screenData.size()))
        return;
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel(_screenData[static_cast<std::size_t>(index)].PanelName);
}

void UIBottomNavigationBar::OnEnable() {
    UIPanel::OnEnable();
    _navigateListener.Listen(NavigateToScreenKey,
                             [this](const BlackboardValue& value) { OnNavigateToScreen(value); });
}

void UIBottomNavigationBar::OnDisable() {
    _navigateListener.Stop();
    UIPanel::OnDisable();
}

void UIBottomNavigationBar::OnNavigateToScreen(const BlackboardValue& value) {
    NavigationScreen screen{};
    if (!value.Read(screen))
        return;  // other values under the key are not ours
    // Moves the highlight only; opening the screen is not done here.
    if (UINavigationBarHeaderToggleGroup* group = _toggleGroup.Get())
        group->SetToggleIsOn(static_cast<int>(screen), true, false);
}

void UIBottomNavigationBar::UpdateUI(const IReadMetaGameModel& model) {
    UINavigationBarHeaderToggleGroup* group = _toggleGroup.Get();
    if (group == nullptr)
        return;
    // One completed daily challenge is enough to light the breadcrumb: one done out of three turns
    // it on, none done or an empty list turns it off. The status is written on each update, so it
    // also clears itself.
    const std::vector<ChallengeData> daily =
        model.GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Daily);
    const bool anyDone =
        std::any_of(daily.begin(), daily.end(), [](const ChallengeData& c) { return c.IsCompleted(); });
    group->SetToggleBreadcrumbStatus(kChallengesTab, !daily.empty() && anyDone);
}

void UIBottomNavigationBar::OnDestroy() {
    // The handler captures this, so the subscription ends before the panel goes.
    _toggleChanged.Dispose();
    UIPanel::OnDestroy();
}

}  // namespace orvo
