/*
 * Runs one match from its start to the screen that follows it. Showing the panel hides the UI
 * cameras and starts a coroutine that takes the session handle from the UI manager's blackboard,
 * awaits the match's end, reports it and opens the next screen. The blackboard is the shared
 * state: the handle and the match's information are read from it, the trophy count and the result
 * are written to it. The handle must be on it before the panel shows, and hiding the panel
 * disposes of the session and takes the handle off. Each frame in between, the match's HUD is
 * drawn or not depending on the popup on top.
 */
#include "ui/screens/match/playing_field_panel.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/collections/key_name.h"
#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/presentation/view/match_presentation_hub.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/window_gameplay_launcher.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/settings_side_panels.h"

namespace orvo {

ORVO_REGISTER(UIPlayingField) {
    type.Field("btnMenu", &UIPlayingField::_btnMenu)
        .Field("isTutorial", &UIPlayingField::_isTutorial)
        .Field("finalWhistleSeconds", &UIPlayingField::_finalWhistleSeconds);
}

namespace {

// Null when there is no UI manager, so callers check before reading or writing. The pointer is
// into the manager, so it is fetched anew for each use rather than kept in a field.
Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

}  // namespace

UIPlayingField::UIPlayingField() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void UIPlayingField::Awake() {
    UIPanel::Awake();
    if (_btnMenu)
        _menuWiring = UIClickWiring::Wire(*_btnMenu, [this] { OnBtnMenuClicked(); });
}

// One popup content serves every early exit of this panel. Its confirm callback is therefore put
// back after use, see OnDisconnectConfirmButtonPressed.
void UIPlayingField::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _disconnectPopupInfo = std::make_shared<UIGenericPopupContent>(LocalizedStringRef{});
}

// Throws when there is no manager, no entry or a null entry, so a caller that gets a handle can
// use it without a check.
std::shared_ptr<IGameplaySessionHandle> UIPlayingField::GetGameplaySessionHandle() const {
    std::shared_ptr<IGameplaySessionHandle> handle;
    Blackboard* board = UiBlackboard();
    if (board == nullptr || !board->TryGetValue(MatchBlackboard::kSessionHandle, handle) || handle == nullptr)
        throw std::runtime_error("The playing field has no match session (\"GameplaySessionHandle\")");
    return handle;
}

namespace {

/// The running match's presentation, or null.
MatchPresentationHub* MatchHub() {
    // A dynamic_cast of a null pointer gives null, so having no local client and having one of
    // another type both end in null here.
    auto* client = dynamic_cast<LocalClientManager*>(ClientMatchSystems::LocalClient);
    return client != nullptr ? dynamic_cast<MatchPresentationHub*>(&client->Presentation()) : nullptr;
}

/// The canvas of the running match's HUD, or null.
Canvas* MatchHudCanvas() {
    MatchPresentationHub* hub = MatchHub();
    UIGameplay* hud = hub != nullptr ? hub->_uiGameplay.Get() : nullptr;
    return hud != nullptr ? hud->GetSceneObject().GetComponent<Canvas>() : nullptr;
}

}  // namespace

void UIPlayingField::LateUpdate() {
    // The HUD sorts above every screen and popup; a popup shown over the match would have the scoreboard
    // across its heading. Only its drawing stops: its clock and goal announcement go on underneath.
    Ref<UIManager> manager = UIManager::Instance();
    UIManager::PanelContainer* popups = manager ? manager->GetUIStackOrQueueByType(PanelType::PopupWindow) : nullptr;
    Ref<UIPanel> top;
    // A popup counts only if it is on top of the stack, still exists and is active in the
    // hierarchy; one that is stacked but inactive leaves the HUD drawn.
    const bool covered = popups != nullptr && popups->TryPeek(top) && top && top->GetSceneObject().IsActiveInHierarchy();
    // Enabled and covered being equal means the canvas is in the wrong state: drawn while covered
    // (true, true) or hidden while clear (false, false). In the other two cases nothing is set, so
    // the canvas is touched on a change and not every frame.
    if (Canvas* hud = MatchHudCanvas(); hud != nullptr && hud->IsEnabled() == covered)
        hud->SetEnabled(!covered);
}

void UIPlayingField::SetBtnMenuVisibility(bool visible) {
    if (_btnMenu)
        _btnMenu->SetActive(visible);
    // The settings panel goes with its button; otherwise it would stay open over a goal
    // celebration or the post-match screen.
    if (!visible)
        SendGameSettingsCloseSignal();
}

// Does nothing if the settings were never opened or their panel is gone, so it can be called on
// each hide without a check.
void UIPlayingField::SendGameSettingsCloseSignal() {
    if (Ref<UIGameSettingsSidePanel> panel = _gameSettingsSidePanel)
        panel->OnCloseSignalReceived();
}

void UIPlayingField::OnBtnMenuClicked() { StartRoutine(OpenGameSettings()); }

Task<> UIPlayingField::OpenGameSettings() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    Ref<UIPanel> opened = co_await manager->OpenUIPanelTask("UIGameSettingsSidePanel", false);
    // Set once the opening has finished. A panel of another type leaves the reference empty, and
    // the close signal then has no receiver.
    _gameSettingsSidePanel = Ref<UIGameSettingsSidePanel>(dynamic_cast<UIGameSettingsSidePanel*>(opened.Get()));
}

// The button is made visible before the subscription, so a signal that hides it is not
// overwritten. Without a running match's hub there is no subscription and the button simply stays.
void UIPlayingField::ShowUI() {
    UIPanel::ShowUI();
    SetBtnMenuVisibility(true);
    _handled = false;
    // No menu while a goal is celebrated; back at the kick-off.
    _showButtons.Dispose();
    if (MatchPresentationHub* hub = MatchHub())
        _showButtons = hub->GameplayManager().ShowUIButtons.Subscribe(
            *this, [this](bool visible) { SetBtnMenuVisibility(visible); });
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
        // The pad and the buttons of the match take a finger each.
        manager->UpdateInputModulePointerBehaviour(PointerBehaviour::SingleMouseAndEachTouch);
        // Switched on again both in HideUI and in TransitionToHome, so either way out brings the
        // cameras back.
        manager->SetUICamerasVisibility(false);
    }
    StartRoutine(RunMatch());
}

// Gives 0 when the launcher is of another kind or cannot be found; the figure goes into the
// match-end event.
float UIPlayingField::MatchLengthSeconds() const {
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    try {
        if (auto* window =
                dynamic_cast<WindowGameplayLauncher*>(&GameplayLauncherHelper::FindGameplayLauncher(scenes)))
            return window->_matchLengthSeconds;
    } catch (const std::exception&) {
        // The match scene has gone: the length is not known.
    }
    return 0;
}

// The order matters: the trophy count is noted before the match, analytics go out before the match
// is reported, and the next screen opens after the report has been awaited.
Task<> UIPlayingField::RunMatch() {
    Blackboard* board = UiBlackboard();
    // Noted before Begin because EndMatch further down may change the player's record, and the old
    // count could not be read from it afterwards.
    if (m_DataModel != nullptr && board != nullptr)
        if (MetaModelSnapshot model = m_DataModel->Current())
            board->SetValue(MatchBlackboard::kTrophiesBeforeMatch,
                            model->GetUserData().LeagueData.CurrentTrophyCount);
    // This copy shares ownership of the session, so the object outlives the wait below even if
    // HideUI drops the blackboard's entry meanwhile.
    std::shared_ptr<IGameplaySessionHandle> handle = GetGameplaySessionHandle();
    const GameplayCompleteData complete = co_await handle->Begin();
    if (const GameplayResult* result = complete.GameplayResult.get())
        Log::Info("Match", "The match ended {} - {} ({}, early exit {})", result->goalsScoredHome,
                  result->goalsScoredAway, KeyName(result->ResultType), KeyName(complete.MatchEarlyExitErrorCode));
    else
        Log::Info("Match", "The match ended without a result (early exit {})",
                  KeyName(complete.MatchEarlyExitErrorCode));
    // The final whistle: the match's closing shot with the final score stays a moment before moving on.
    if (complete.GameplayResult != nullptr &&
        complete.GameplayResult->ResultType == GameplayResultType::Finish)
        co_await Scheduler::Seconds(_finalWhistleSeconds);

    // The total of matches sent here is read from the model before EndMatch is called for this
    // match.
    SendMatchEndAnalytics(complete);
    // Stays default-constructed if the blackboard has no entry; the report below then carries the
    // default match id.
    MatchInformation information;
    if (board != nullptr)
        board->TryGetValue(MatchBlackboard::kMatchInformation, information);
    if (board != nullptr && complete.GameplayResult)
        board->SetValue(MatchBlackboard::kSessionResult, complete.GameplayResult);

    _lastDecision =
        MatchResultRouting::Decide(complete, _isTutorial, UIPopupHelper::EarlyExitPopups(), false);
    if (board != nullptr)
        board->Remove(MatchBlackboard::kFTUEProgression);
    // Reporting needs the routing's consent, statistics to send and a data model. If one is
    // missing, the routing below still runs.
    if (_lastDecision.sendEndMatch && _lastDecision.endMatchStats && m_DataModel != nullptr) {
        co_await m_DataModel->EndMatch(*_lastDecision.endMatchStats, information.MatchId,
                                       information.Authority == MultiplayerAuthority::DedicatedServer);
        if (MetaModelSnapshot model = m_DataModel->Current())
            Log::Info("Match", "The player's record holds the match: {} matches, {} won",
                      model->GetUserData().TotalMatches, model->GetUserData().TotalWins);
    }
    _handled = true;
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    switch (_lastDecision.route) {
        case MatchExitRoute::EarlyExitPopup: {
            UIPopupData popup;
            UIPopupHelper::EarlyExitPopups().TryGetReasonPopupData(complete.MatchEarlyExitErrorCode, popup);
            // Remembers the confirm as it was before the popup's step is added. With an empty
            // confirm, the first exit saves empty, pressing confirm restores empty, and a second
            // exit again starts from empty.
            _disconnectConfirmBefore = _disconnectPopupInfo->OnConfirmButtonClicked;
            UIPopupHelper::OpenEarlyMatchExitPopup(_disconnectPopupInfo, popup,
                                                   [this] { OnDisconnectConfirmButtonPressed(); });
            break;
        }
        case MatchExitRoute::PostMatch:
            SetBtnMenuVisibility(false);
            manager->OpenUIPanel(MatchResultRouting::kPostMatch, false);
            break;
        case MatchExitRoute::Home:
            TransitionToHome();
            break;
        case MatchExitRoute::ContentUpdate:
        case MatchExitRoute::TutorialLoading:
            manager->OpenUIPanel(MatchResultRouting::ScreenOf(_lastDecision.route), true);
            break;
    }
}

// Without a data model, a blackboard or the match's information, neither event is sent.
void UIPlayingField::SendMatchEndAnalytics(const GameplayCompleteData& complete) {
    MatchInformation information;
    Blackboard* board = UiBlackboard();
    if (m_DataModel == nullptr || board == nullptr ||
        !board->TryGetValue(MatchBlackboard::kMatchInformation, information))
        return;
    m_DataModel->Analytics().SendMatchEndEvent(
        GameplaySessionHelpers::MakeMatchEndEvent(complete, information, MatchLengthSeconds()));
    if (MetaModelSnapshot model = m_DataModel->Current())
        m_DataModel->Analytics().TrySendTotalMatchesPlayedEvent(model->GetUserData().TotalMatches);
}

// The exchange also empties the saved callback, so nothing of the finished popup is held on to.
void UIPlayingField::OnDisconnectConfirmButtonPressed() {
    // The popup calls a copy of its confirm, so the step may take itself off while it runs; the next early exit
    // adds it again once, not twice.
    if (_disconnectPopupInfo)
        _disconnectPopupInfo->OnConfirmButtonClicked = std::exchange(_disconnectConfirmBefore, nullptr);
    TransitionToHome();
}

// Home is opened before the match scene is unloaded, and the cameras come on last. A scene that is
// already gone is skipped.
void UIPlayingField::TransitionToHome() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    manager->OpenUIPanel(MatchResultRouting::kHome, true);
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    manager->SetUICamerasVisibility(true);
}

// The button subscription goes first, so a signal sent during the teardown cannot show the menu
// button again.
void UIPlayingField::HideUI() {
    _showButtons.Dispose();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        for (const char* chrome : {"UIEmptyHUD", "UIEmptyBottomNavigationBar"}) {
            // Each panel has its own try, so a failure to close the first does not keep the second
            // from being closed.
            try {
                manager->CloseUIPanel(chrome);
            } catch (const UIManagerError&) {
                // Already covered by the next screen's own chrome.
            }
        }
        manager->SetUICamerasVisibility(true);
    }
    SendGameSettingsCloseSignal();
    // Leaving the playing field ends the match session, whatever screen comes next.
    std::shared_ptr<IGameplaySessionHandle> handle;
    if (Blackboard* board = UiBlackboard();
        board != nullptr && board->TryGetValue(MatchBlackboard::kSessionHandle, handle)) {
        if (handle)
            handle->Dispose();
        // Removed even when the entry is null, so that the next match cannot pick up a session
        // that has ended.
        board->Remove(MatchBlackboard::kSessionHandle);
    }
    UIPanel::HideUI();
}

}  // namespace orvo
