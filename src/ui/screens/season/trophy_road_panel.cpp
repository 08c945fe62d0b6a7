/*
 * Runs a screen tied to one season at a time: ShowUI reads the season config from the model, and
 * the timer, the header and the later change check in UpdateUI all work from that stored config.
 * Scrolling is left to the list viewer, which the panel initializes, shows, updates and hides
 * along with itself. The authored references are tested before use, so a panel without one of them
 * skips that part. Initialize has to come before ShowUI, which reads the data model.
 */
#include "ui/screens/season/trophy_road_panel.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/season/season_pass_screen_base.h"
#include "ui/screens/season/trophy_road_list.h"

namespace orvo {

// The registered names are strings of their own, without the members' leading underscore. Renaming
// a member changes only the pointer here, while changing a string changes the name it is
// registered under.
ORVO_REGISTER(UILeagueTrophyRoadPanel) {
    type.Method("OnBtnLeaderboardClicked", &UILeagueTrophyRoadPanel::OnBtnLeaderboardClicked)
        .Method("OnBtnPrevLeagueTierClicked", &UILeagueTrophyRoadPanel::OnBtnPrevLeagueTierClicked)
        .Method("OnBtnNextLeagueTierClicked", &UILeagueTrophyRoadPanel::OnBtnNextLeagueTierClicked);
    type.Field("btnLeaderboard", &UILeagueTrophyRoadPanel::_btnLeaderboard)
        .Field("btnPrevLeagueTier", &UILeagueTrophyRoadPanel::_btnPrevLeagueTier)
        .Field("btnNextLeagueTier", &UILeagueTrophyRoadPanel::_btnNextLeagueTier)
        .Field("uiTimerText", &UILeagueTrophyRoadPanel::_uiTimerText)
        .Field("loopScrollViewer", &UILeagueTrophyRoadPanel::_loopScrollViewer)
        .Field("textHeader", &UILeagueTrophyRoadPanel::_textHeader)
        .Field("leagueButtonClickSnapTime", &UILeagueTrophyRoadPanel::_leagueButtonClickSnapTime);
}

namespace {
constexpr const char* kNavBar = "UIEmptyBottomNavigationBar";
}

UILeagueTrophyRoadPanel::UILeagueTrophyRoadPanel() { m_PanelType = PanelType::Screen; }

// The handlers capture this, so each wiring is kept in _wiring until OnDestroy drops it, ahead of
// the base class's teardown.
void UILeagueTrophyRoadPanel::Awake() {
    UIPanel::Awake();
    if (_btnLeaderboard)
        _wiring.push_back(UIClickWiring::Wire(*_btnLeaderboard, [this] { OnBtnLeaderboardClicked(); }));
    if (_btnPrevLeagueTier)
        _wiring.push_back(UIClickWiring::Wire(*_btnPrevLeagueTier, [this] { OnBtnPrevLeagueTierClicked(); }));
    if (_btnNextLeagueTier)
        _wiring.push_back(UIClickWiring::Wire(*_btnNextLeagueTier, [this] { OnBtnNextLeagueTierClicked(); }));
}

void UILeagueTrophyRoadPanel::OnDestroy() {
    _wiring.clear();
    UIPanel::OnDestroy();
}

void UILeagueTrophyRoadPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_uiTimerText)
        _uiTimerText->Initialize(dataModel);
    if (_loopScrollViewer)
        _loopScrollViewer->Initialize(dataModel);
}

void UILeagueTrophyRoadPanel::ShowUI() {
    Ref<UIManager> manager = UIManager::Instance();
    if (manager) {
        manager->OpenUIPanel(kNavBar);
        manager->OpenUIPanel("UIEmptyHUD");  // the currency bar would cover the timer and the leaderboard button
    }
    // Read anew on each showing and then held, because UpdateUI compares the model's season with
    // this one.
    _currentSeasonPassConfig = m_DataModel->Current()->GetCurrentSeasonPassConfig();
    if (!_currentSeasonPassConfig)
        throw std::runtime_error("Attempting to open Trophy Road but there are no active season found!");
    UIPanel::ShowUI();
    if (_uiTimerText)
        _uiTimerText->ShowUI(DateTimeHelper::StringToUTCDateTime(_currentSeasonPassConfig->EndDateUTC));
    if (_loopScrollViewer) {
        // The list is shown first and the jump comes second, so a requested item has the last word
        // on the scroll position.
        _loopScrollViewer->ShowUI();
        std::shared_ptr<UnlockableContentConfig> target;
        if (manager && manager->GetBlackboard().TryGetValue(TargetScrollItem, target) && target) {
            _loopScrollViewer->SnapToScrollCellWithItem(target->Id);
            // The request counts for one showing: left on the blackboard, it would pull the list
            // to the same item at the next one.
            manager->GetBlackboard().Remove(TargetScrollItem);
        }
    }
    if (_textHeader)
        _textHeader->SetEntry(LeaguesTableReference, _currentSeasonPassConfig->LocalizedNameId);
}

void UILeagueTrophyRoadPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIPanel::UpdateUI(model);
    // The configs are compared by pointer, so a null season closes the screen just as a different
    // one does. Before the first ShowUI the stored config is null and nothing is closed. The
    // return keeps the list from being updated with the new season's model.
    if (_currentSeasonPassConfig && model.GetCurrentSeasonPassConfig() != _currentSeasonPassConfig) {
        OnCloseButtonClicked();
        return;
    }
    if (_loopScrollViewer)
        _loopScrollViewer->UpdateUI(model);
}

void UILeagueTrophyRoadPanel::HideUI() {
    UIPanel::HideUI();
    if (_loopScrollViewer)
        _loopScrollViewer->HideUI();
    if (_uiTimerText)
        _uiTimerText->HideUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->CloseUIPanel(kNavBar);
        CloseChrome(*manager, "UIEmptyHUD");
    }
}

// Closing this way makes the list forget its scroll position. OnBtnLeaderboardClicked closes the
// panel by name and does not itself ask for that reset.
void UILeagueTrophyRoadPanel::OnCloseButtonClicked() {
    UIPanel::OnCloseButtonClicked();
    if (_loopScrollViewer)
        _loopScrollViewer->ResetScrollRectCachedNormalizedPos();
}

void UILeagueTrophyRoadPanel::OnBtnLeaderboardClicked() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    manager->CloseUIPanel(GetPanelName());
    manager->OpenUIPanel("UILeaderboard");
}

void UILeagueTrophyRoadPanel::OnBtnPrevLeagueTierClicked() {
    if (_loopScrollViewer)
        _loopScrollViewer->ScrollToPrevLeagueTier(_leagueButtonClickSnapTime);
}

void UILeagueTrophyRoadPanel::OnBtnNextLeagueTierClicked() {
    if (_loopScrollViewer)
        _loopScrollViewer->ScrollToNextLeagueTier(_leagueButtonClickSnapTime);
}

// Goes through the button handlers, so tab input and clicks share the same snap time. A value of
// exactly 0 moves nothing.
void UILeagueTrophyRoadPanel::OnTabNavigate(float value) {
    if (value < 0)
        OnBtnPrevLeagueTierClicked();
    else if (value > 0)
        OnBtnNextLeagueTierClicked();
}

}  // namespace orvo
