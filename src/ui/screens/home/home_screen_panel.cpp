/*
 * Runs the front-end home screen, from its buttons and league display to the pitch and squad
 * behind it. Awake wires the buttons and Initialize hands the data model to the child widgets and
 * follows the pitch's loading; both must come before ShowUI, which starts the music, HUD, camera,
 * pitch and squad. The enter animation is held back until the squad's load has ended. UpdateUI
 * refreshes the league display and lets HomeEvents decide which screens to open and whether the
 * league tier moves up. The UI manager's blackboard carries shared values such as rewards waiting
 * to be animated.
 */
#include "ui/screens/home/home_screen_panel.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/light.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_icon.h"
#include "foundation/blackboard/blackboard.h"
#include "match/presentation/camera/camera_manager.h"
#include "foundation/logging/debug_switches.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/notifications/ui_menu_music.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/ui_tween_animation.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "ui/screens/home/pitch_animation.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/home/reward_fly.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/ui_player_ticket_timer.h"

namespace orvo {

ORVO_REGISTER(HomeScreenPanel) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OnPlayButtonClicked", &HomeScreenPanel::OnPlayButtonClicked)
        .Method("OnBtnProfileClicked", &HomeScreenPanel::OnBtnProfileClicked)
        .Method("OnBtnLeagueClicked", &HomeScreenPanel::OnBtnLeagueClicked)
        .Method("OnSeasonPassButtonClicked", &HomeScreenPanel::OnSeasonPassButtonClicked);
    // The string is the name the field is registered under, and it does not always follow the
    // member: profileBreadcrumb fills _uiProfileBreadcrumb and ticketTimer fills
    // _uiPlayerTicketTimer. Renaming a member is harmless, renaming a string is not.
    type.Field("btnProfile", &HomeScreenPanel::_btnProfile)
        .Field("btnMenu", &HomeScreenPanel::_btnMenu)
        .Field("btnSeasonPass", &HomeScreenPanel::_btnSeasonPass)
        .Field("btnLeague", &HomeScreenPanel::_btnLeague)
        .Field("playButton", &HomeScreenPanel::_playButton)
        .Field("btnSquad", &HomeScreenPanel::_btnSquad)
        .Field("btnShop", &HomeScreenPanel::_btnShop)
        .Field("btnMultiplayer", &HomeScreenPanel::_btnMultiplayer)
        .Field("profileBreadcrumb", &HomeScreenPanel::_uiProfileBreadcrumb)
        .Field("seasonPassBreadcrumb", &HomeScreenPanel::_uiSeasonPassBreadcrumb)
        .Field("trophyRoadBreadcrumb", &HomeScreenPanel::_uiTrophyRoadBreadcrumb)
        .Field("iconCurrentLeague", &HomeScreenPanel::_iconCurrentLeague)
        .Field("textLeagueName", &HomeScreenPanel::_textLeagueName)
        .Field("ticketTimer", &HomeScreenPanel::_uiPlayerTicketTimer)
        .Field("abridgedPlayerProfile", &HomeScreenPanel::_abridgedPlayerProfile)
        .Field("leagueSliderBar", &HomeScreenPanel::_leagueSliderBar)
        .Field("textLeagueProgress", &HomeScreenPanel::_textLeagueProgress)
        .Field("rewardsFlowController", &HomeScreenPanel::_rewardsFlowController)
        .Field("loadingScreenBg", &HomeScreenPanel::_loadingScreenBg)
        .Field("enterAnim", &HomeScreenPanel::_enterAnim)
        .Field("exitAnim", &HomeScreenPanel::_exitAnim)
        .Field("squadTeamDefaultName", &HomeScreenPanel::_squadTeamDefaultName)
        .Field("isUseCoroutine", &HomeScreenPanel::_isUseCoroutine);
}

namespace {

// Null when there is no UI manager. The pointer leads into the manager, so callers fetch it when
// they need it and do not store it.
Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

// A value without a described enumerator comes back as its number in text, so the result is never
// empty.
std::string TierName(TrophyRoadLeagueTier tier) {
    const char* name = boost::describe::enum_to_string(tier, nullptr);
    return name != nullptr ? name : std::to_string(static_cast<int>(tier));
}

}  // namespace

HomeScreenPanel::HomeScreenPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
    m_HasSelection = true;
    m_EnableInputShortcuts = true;
}

// Buttons the template does not set are skipped, so a layout may leave some out. The handlers
// capture this panel, which is why their wiring is kept and dropped in OnDestroy.
void HomeScreenPanel::Awake() {
    UIPanel::Awake();
    auto wire = [this](const Ref<SceneObject>& button, std::function<void()> onClick) {
        if (button)
            _buttonWiring.push_back(UIClickWiring::Wire(*button, std::move(onClick)));
    };
    wire(_btnProfile, [this] { OnBtnProfileClicked(); });
    wire(_playButton, [this] { OnPlayButtonClicked(); });
    wire(_btnSeasonPass, [this] { OnSeasonPassButtonClicked(); });
    wire(_btnLeague, [this] { OnBtnLeagueClicked(); });
    wire(_btnMenu, [this] { OpenScreen("UIMainMenuSettingsSidePanel"); });
    wire(_btnSquad, [this] { OpenScreen("UISquadSelect"); });
    wire(_btnShop, [this] { OpenScreen("UIShop"); });
    wire(_btnMultiplayer, [this] { OnBtnMultiplayerClicked(); });
    if (_rewardsFlowController)
        _rewardStarted = _rewardsFlowController->RewardAnimationStarted().Subscribe(
            [this](const std::string& id) { OnRewardAnimationStarted(id); });
}

// Handlers and subscriptions that capture this panel go before the base class is torn down, so
// none of them can call into a half-destroyed screen.
void HomeScreenPanel::OnDestroy() {
    _buttonWiring.clear();
    _rewardStarted.Dispose();
    _pitchStarted.Dispose();
    _pitchFinished.Dispose();
    UIPanel::OnDestroy();
}

void HomeScreenPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_uiPlayerTicketTimer)
        _uiPlayerTicketTimer->Initialize(dataModel);
    if (_abridgedPlayerProfile)
        _abridgedPlayerProfile->Initialize(dataModel, false);
    if (_rewardsFlowController)
        _rewardsFlowController->Initialize(dataModel);
    // Publishes the XP bar's object under a shared key, so that other UI code can find it without
    // knowing this panel.
    if (Blackboard* board = UiBlackboard(); board != nullptr && _abridgedPlayerProfile) {
        if (SceneObject* xp = _abridgedPlayerProfile->XpBarTransform())
            board->SetValue(XpIconTransformKey, Ref<SceneObject>(xp));
    }
    // The background covers the screen while the pitch loads. The subscriptions have to stand
    // before ShowUI requests the load, or the start would pass unnoticed.
    if (IPitchController* pitch = FrontEndServices::PitchController()) {
        _pitchStarted = pitch->OnPitchLoadStarted().Subscribe([this] {
            if (_loadingScreenBg)
                _loadingScreenBg->SetActive(true);
        });
        _pitchFinished = pitch->OnPitchLoadFinished().Subscribe([this] {
            if (_loadingScreenBg)
                _loadingScreenBg->SetActive(false);
        });
    }
}

void HomeScreenPanel::OnBtnProfileClicked() { OpenScreen("UIFullProfilePanel"); }

// The common way out of home for the buttons, the exit animation and the screens HomeEvents asks
// for. Without a UI manager it does nothing.
void HomeScreenPanel::OpenScreen(const std::string& name) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    // A screen the game does not have yet is reported by name (its template is missing) and changes
    // nothing here.
    manager->OpenUIPanel(name, false);
}

void HomeScreenPanel::OnBtnLeagueClicked() { OpenScreen("UITrophyRoad"); }

void HomeScreenPanel::OnSeasonPassButtonClicked() { OpenScreen("UISeasonPass"); }

void HomeScreenPanel::OnPlayButtonClicked() {
    // With the debug menu's local multiplayer flow, play leads through the game-mode select.
    if (const IDebugFrontEndSwitches* debug = DebugSwitches::FrontEnd(); debug && debug->LocalMultiplayerFlow()) {
        OpenScreen("UIGameModeSelect");
        return;
    }
    // Only the way to matchmaking silences the menu music; the debug route above leaves it
    // playing.
    Ref<UIManager> manager = UIManager::Instance();
    if (manager && manager->MenuMusic() != nullptr)
        manager->MenuMusic()->StopMusic();
    // The panel is passed as an argument and not captured: arguments are copied into the
    // coroutine's frame, whereas captures live in the lambda object, which is gone by the time the
    // routine resumes. The one-frame wait lets the click handler finish before the exit animation
    // starts.
    StartRoutine([](HomeScreenPanel* self) -> Task<> {
        co_await Scheduler::NextFrame();
        co_await self->PlayExitAnimAndOpenPanel("UIMatchmaking");
    }(this));
}

// The name is taken by value so that the coroutine owns it across the wait. Without an exit
// animation the screen opens at once.
Task<> HomeScreenPanel::PlayExitAnimAndOpenPanel(std::string name) {
    if (UiTweenAnimation* exit = _exitAnim.Get()) {
        exit->Restart();
        // An endless track cannot hold the way on: no longer than a second.
        const float longest = std::isfinite(exit->Duration()) ? std::min(exit->Duration(), 1.0f) : 1.0f;
        co_await Scheduler::Seconds(longest);
    }
    OpenScreen(name);
    // A screen that opens over home rather than in its place leaves it shown: its chrome comes back.
    if (GetSceneObject().IsActiveInHierarchy()) {
        // Fetched again because the animation may have gone during the wait. Restarting and then
        // stopping leaves it at its first frame, where everything is shown.
        if (UiTweenAnimation* exit = _exitAnim.Get()) {
            exit->Restart();
            exit->Stop();
        }
    }
}

void HomeScreenPanel::PlayEnterAnim() {
    if (UiTweenAnimation* enter = _enterAnim.Get())
        enter->Restart();
}

// Switches the fog on once the home pitch has loaded. Without a pitch controller there is nothing
// to wait for and the fog is left alone.
Task<> HomeScreenPanel::TurnOnFog() {
    IPitchController* pitch = FrontEndServices::PitchController();
    if (pitch == nullptr)
        co_return;
    co_await pitch->GetHomeLoadTask();
    // The stage is searched only after the wait, so that the settings found are those the load
    // left in place. If the stage has such a component, the fog is set there and applied;
    // otherwise the active render settings are changed directly.
    SceneRenderSettings* settings = nullptr;
    if (SceneObject* stage = FrontEndServices::FrontEndStage())
        settings = stage->GetComponentInChildren<SceneRenderSettings>();
    if (settings != nullptr) {
        settings->Fog().enabled = true;
        settings->Apply();
    } else {
        RenderSettings::Active().fog.enabled = true;
    }
}

void HomeScreenPanel::OnBtnMultiplayerClicked() { OpenScreen("UIGameModeSelect"); }

// The multiplayer button stays hidden unless debug switches exist and ask for it.
void HomeScreenPanel::ApplyDebugSwitches() {
    const IDebugFrontEndSwitches* debug = DebugSwitches::FrontEnd();
    if (_btnMultiplayer)
        _btnMultiplayer->SetActive(debug != nullptr && debug->ShowMPButton());
}

// Lets a changed switch take effect without waiting for the next ShowUI. If home is not among the
// manager's cached panels, nothing happens, since ShowUI applies the switches anyway.
void HomeScreenPanel::ApplyDebugSwitchesToShown() {
    if (Ref<UIManager> manager = UIManager::Instance())
        if (auto* home = dynamic_cast<HomeScreenPanel*>(manager->FindCachedPanel("UIHomeScreen")))
            home->ApplyDebugSwitches();
}

// Brings up everything around the screen on each showing. The pitch, the fog, the tutorial overlay
// and the squad all load in routines of their own, so this returns before they are done and none
// of them holds up another's start.
void HomeScreenPanel::ShowUI() {
    UIPanel::ShowUI();
    ApplyDebugSwitches();
    Ref<UIManager> manager = UIManager::Instance();
    if (manager) {
        if (manager->MenuMusic() != nullptr)
            manager->MenuMusic()->StartMusic();
        manager->OpenUIPanel("UITopHUD");
        manager->OpenUIPanel("UIBottomNavigationBar");
        manager->UpdateInputModulePointerBehaviour(PointerBehaviour::SingleUnifiedPointer);
    }
    if (CameraManager* output = CameraManager::OfFrontEnd(FrontEndServices::FrontEndStage()))
        output->RequestMetagameCamera();
    if (IPitchController* pitch = FrontEndServices::PitchController()) {
        // Set before the load is requested, so that later changes of the data model reload the
        // pitch as well. The fog routine starts last because it waits on the home load.
        pitch->SetReloadPitchOnDataModelUpdate(true);
        StartRoutine(pitch->LoadUserFullPitch(true));
        StartRoutine(TurnOnFog());
    }
    // The exit rests at its start (everything shown) and the enter at its start (the chrome faded out)
    // until the squad stands on the pitch.
    if (UiTweenAnimation* exit = _exitAnim.Get()) {
        exit->Restart();
        exit->Stop();
    }
    if (UiTweenAnimation* enter = _enterAnim.Get()) {
        enter->Restart();
        enter->Stop();
    }
    // Back from the match search (or a match launched from it): the camera comes down to the player's half.
    if (PitchAnimations* moves = PitchAnimations::OfStage(FrontEndServices::FrontEndStage());
        moves != nullptr && moves->Last() == PitchAnimEnum::AnimHomeToMatchmaking)
        moves->Play(PitchAnimEnum::AnimMatchmakingToHome);
    if (_uiPlayerTicketTimer)
        _uiPlayerTicketTimer->ShowUI();
    if (manager && m_DataModel != nullptr) {
        // The meta tutorial's progress, for its overlay.
        manager->GetBlackboard().SetValue(MetaFTUEProgressionBlackboardKey,
                                          std::make_shared<MetaFTUEProgressionTrackingViaDataModel>(*m_DataModel));
    }
    if (manager) {
        // The meta tutorial's overlay, where the content has one: without it home simply has no tutorial.
        StartRoutine([](Ref<UIManager> ui) -> Task<> {
            try {
                co_await ui->OpenUIPanelTask("UIMetaFTUEOverlay", false);
            } catch (const UIManagerError& error) {
                Log::Warning("Home", "No meta tutorial overlay: {}", error.what());
            }
        }(manager));
    }
    // ShowUI does not wait for the squad; this routine plays the enter animation when the load has
    // ended.
    StartRoutine(WaitForCharacterLoad());
    if (m_DataModel != nullptr) {
        // The season pass and league buttons and the breadcrumbs are set only here, so a change to
        // them shows at the next ShowUI, while the league display is also refreshed by UpdateUI.
        if (MetaModelSnapshot model = m_DataModel->Current()) {
            const HomeEvents::HomeButtons buttons = HomeEvents::MakeHomeButtons(*model);
            if (_btnSeasonPass)
                _btnSeasonPass->SetActive(buttons.showSeasonPass);
            if (_btnLeague)
                _btnLeague->SetActive(buttons.showLeague);
            DisplayLeagueInfo(*model);
            DisplayBreadcrumbs(*model);
        }
    }
}

// Decides when the faded-out chrome may come in. A loaded squad plays the enter animation, and so
// does a failure to open the panel, or home would stay without its chrome. A cancelled load plays
// nothing, because a later showing runs its own wait.
Task<> HomeScreenPanel::WaitForCharacterLoad() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    try {
        Ref<UIPanel> panel = co_await manager->OpenUIPanelTask(FootballersPanel, false);
        // A panel of another type has no load to wait for, so the enter animation follows at once.
        if (auto* footballers = dynamic_cast<UIHomeScreenFootballers*>(panel.Get()))
            co_await footballers->LoadingTask();
    } catch (const OperationCancelled&) {
        // Shown again or hidden while the squad was loading: the new showing takes over.
        co_return;
    } catch (const UIManagerError& error) {
        Log::Warning("Home", "The squad on the pitch cannot show: {}", error.what());
    }
    PlayEnterAnim();
}

// Closing the squad's panel while it is still loading cancels the task WaitForCharacterLoad
// awaits, so the enter animation does not play on a hidden screen.
void HomeScreenPanel::HideUI() {
    UIPanel::HideUI();
    if (_uiPlayerTicketTimer)
        _uiPlayerTicketTimer->HideUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        try {
            manager->CloseUIPanel(FootballersPanel);
        } catch (const UIManagerError&) {
            // Not on top of its stack (another screen covers it): it was hidden with the home screen.
        }
    }
}

// Only the routine path also fills in missing squad names; the direct path goes straight to the
// events, within this call.
void HomeScreenPanel::UpdateUI(const IReadMetaGameModel& model) {
    if (_uiPlayerTicketTimer)
        _uiPlayerTicketTimer->UpdateUI(model);
    DisplayLeagueInfo(model);
    if (_isUseCoroutine) {
        StartRoutine(ProcessHomeScreenEventsCoroutine());
    } else {
        ProcessHomeScreenEvents();
    }
}

// Both steps can change the model through Ops, so they wait a frame and stay out of the update
// that led to them. Names are settled first, before any screen opens.
Task<> HomeScreenPanel::ProcessHomeScreenEventsCoroutine() {
    co_await Scheduler::NextFrame();
    CheckSquadData();
    ProcessHomeScreenEvents();
}

// HomeEvents::Decide only says what should happen; the effects are carried out here. An empty
// decision is returned when there is no data model or no current snapshot.
HomeEvents::Decision HomeScreenPanel::ProcessHomeScreenEvents() {
    if (m_DataModel == nullptr)
        return {};
    MetaModelSnapshot model = m_DataModel->Current();
    if (!model)
        return {};
    std::vector<Item> rewards;
    Blackboard* board = UiBlackboard();
    // A missing list is passed on as null, so Decide can tell it from a list that is present but
    // empty.
    const bool hasList = board != nullptr && board->TryGetValue(HomeEvents::kRewardsListToAnimate, rewards);
    const HomeEvents::Decision decision = HomeEvents::Decide(*model, hasList ? &rewards : nullptr);
    if (decision.upgradeLeague)
        m_DataModel->Ops().UpgradePlayerLeagueTier();
    // Screens open in the order the decision lists them.
    if (Ref<UIManager> manager = UIManager::Instance())
        for (const std::string& screen : decision.open)
            OpenScreen(screen);
    // Reads the current model again and not the snapshot above, since the league upgrade may have
    // changed it in between.
    if (decision.refreshXpBar && _abridgedPlayerProfile)
        _abridgedPlayerProfile->UpdateUI(*m_DataModel->Current());
    return decision;
}

// Gives unnamed squads a default name counted from one, so index 0 becomes number 1. Squads that
// have a name are skipped, so running this on every update changes nothing once all are named.
void HomeScreenPanel::CheckSquadData() {
    if (m_DataModel == nullptr)
        return;
    MetaModelSnapshot model = m_DataModel->Current();
    if (!model)
        return;
    for (const SquadData& squad : model->GetUserData().SquadData.Squads) {
        // The format comes from a field and not from a literal, hence fmt::runtime: a malformed
        // one throws when a name is made, not when the code is built.
        if (squad.SquadName.empty())
            m_DataModel->Ops().UpdateSquadName(
                squad.SquadIndex, fmt::format(fmt::runtime(_squadTeamDefaultName), squad.SquadIndex + 1));
    }
}

// Needs a LeagueTierConfig for the player's current tier and throws without one, which ends the
// ShowUI or UpdateUI call it came from. By then the bar and the progress text are already up to
// date.
void HomeScreenPanel::DisplayLeagueInfo(const IReadMetaGameModel& model) {
    const HomeEvents::LeagueProgress progress = HomeEvents::MakeLeagueProgress(model);
    if (_leagueSliderBar) {
        _leagueSliderBar->GetSceneObject().SetActive(progress.showBar);
        if (progress.showBar) {
            _leagueSliderBar->SetUIBarText(static_cast<float>(progress.gained),
                                           static_cast<float>(progress.span));
            _leagueSliderBar->SetUIBarFill(progress.fill);
        }
    }
    // With 30 gained of a span of 100 this reads "30 / 100"; without a bar to show it reads "MAX".
    if (_textLeagueProgress)
        _textLeagueProgress->SetText(progress.showBar ? fmt::format("{} / {}", progress.gained, progress.span)
                                                      : "MAX");
    const TrophyRoadLeagueTier tier = model.GetUserData().LeagueData.CurrentLeagueTier;
    std::shared_ptr<LeagueTierConfig> found;
    // The first config with the tier wins if several share it.
    for (const auto& config : model.Configs().GetAll<LeagueTierConfig>())
        if (config->LeagueTier == tier) {
            found = config;
            break;
        }
    if (found == nullptr)
        throw std::runtime_error(
            fmt::format("League tier config not found for trophies at League Tier {0}", TierName(tier)));
    // A tier whose picture the content lacks keeps the template's trophy.
    if (_iconCurrentLeague && !found->IconAssetName.empty() &&
        std::filesystem::exists(Content::Main().Root() / "ui/sprites" / (found->IconAssetName + ".png")))
        _iconCurrentLeague->SetIconAndForget(found->IconAssetName);
    // Shows the enumerator's own name, so renaming a tier in the code changes what the player
    // reads.
    if (_textLeagueName)
        _textLeagueName->SetText(TierName(tier));
}

// Showing and hiding go through one helper that skips breadcrumbs the template does not set.
// Trophy road and season pass appear with the mark, the profile without it.
void HomeScreenPanel::DisplayBreadcrumbs(const IReadMetaGameModel& model) {
    const HomeEvents::Breadcrumbs crumbs = HomeEvents::MakeBreadcrumbs(model);
    auto show = [](const Ref<UIBreadcrumb>& crumb, bool visible, bool mark) {
        if (!crumb)
            return;
        if (visible)
            crumb->ShowUI(mark);
        else
            crumb->HideUI();
    };
    show(_uiTrophyRoadBreadcrumb, crumbs.trophyRoad, true);
    // No value means no verdict on the season pass, and its breadcrumb stays as it was.
    if (crumbs.seasonPass)
        show(_uiSeasonPassBreadcrumb, *crumbs.seasonPass, true);
    show(_uiProfileBreadcrumb, crumbs.profile, false);
}

// Brings the profile's XP up to date as the XP reward's animation starts; other rewards do not
// touch it.
void HomeScreenPanel::OnRewardAnimationStarted(const std::string& rewardId) {
    if (rewardId != "Xp" || m_DataModel == nullptr || !_abridgedPlayerProfile)
        return;
    if (MetaModelSnapshot model = m_DataModel->Current())
        _abridgedPlayerProfile->UpdateUI(*model);
}

}  // namespace orvo
