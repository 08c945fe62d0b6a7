#include "ui/screens/match/matchmaking_panel.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "match/client/gameplay_achievements.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/matchmaking/ai_matchmaking_data.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "ui/screens/home/match_result_routing.h"
#include "ui/screens/match/early_exit_popup.h"

namespace orvo {

ORVO_REGISTER(MatchmakingPanel) {
    type.Field("countdownText", &MatchmakingPanel::_countdownText)
        .Field("btnClose", &MatchmakingPanel::_btnClose)
        .Field("playerProfile", &MatchmakingPanel::_playerProfile)
        .Field("opponentProfile", &MatchmakingPanel::_opponentProfile)
        .Field("textHomeSquad", &MatchmakingPanel::_textHomeSquad)
        .Field("textAwaySquad", &MatchmakingPanel::_textAwaySquad)
        .Field("versus", &MatchmakingPanel::_versus)
        .Field("delayBeforeShowPlayerCards", &MatchmakingPanel::_delayBeforeShowPlayerCards)
        .Field("delayBeforeCarouselout", &MatchmakingPanel::_delayBeforeCarouselout)
        .Field("aiDifficulty", &MatchmakingPanel::_aiDifficulty);
}

namespace {

Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

SceneManager& ScenesOf(SceneObject& object) {
    return object.Manager() != nullptr ? *object.Manager() : SceneManager::Main();
}

std::string SquadLines(const GameTeamData& team) {
    std::string lines;
    for (const GameSoccerPlayerData& player : team.SoccerPlayers)
        lines += player.Character.CharacterId + "\n";
    return lines + team.Goalkeeper.Character.CharacterId;
}

}  // namespace

MatchmakingPanel::MatchmakingPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

MatchmakingPanel::OnlineSearch& MatchmakingPanel::OnlineMatchmaking() {
    static OnlineSearch search;
    return search;
}

void MatchmakingPanel::Awake() {
    UIPanel::Awake();
    if (_btnClose)
        _closeWiring = UIClickWiring::Wire(*_btnClose, [this] { OnCloseButtonClicked(); });
}

void MatchmakingPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_playerProfile)
        _playerProfile->Initialize(dataModel, false);
    if (_opponentProfile)
        _opponentProfile->Initialize(dataModel, false);
    _earlyExitPopupInfo = std::make_shared<UIGenericPopupContent>(
        LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{},
        std::vector<FormatArgument>{}, true, true, true);
}

void MatchmakingPanel::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        try {
            manager->CloseUIPanel("UIHomeScreenFootballers");
        } catch (const UIManagerError&) {
        }
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    if (_versus)
        _versus->SetActive(false);
    if (_opponentProfile)
        _opponentProfile->GetSceneObject().SetActive(false);
    if (_textAwaySquad)
        _textAwaySquad->SetText("");
    if (m_DataModel != nullptr && _playerProfile)
        if (MetaModelSnapshot model = m_DataModel->Current())
            _playerProfile->UpdateUI(*model);
    StartRoutine(CountdownMatchmaking());
}

void MatchmakingPanel::HideUI() {
    StopAllRoutines();
    DisposeLaunch();
    UIPanel::HideUI();
}

void MatchmakingPanel::DisposeLaunch() {
    if (_launchedHandle) {
        _launchedHandle->Dispose();
        _launchedHandle.reset();
    }
}

void MatchmakingPanel::OnCloseButtonClicked() {
    _cts.Cancel();
    _cts = CancellationSource();
    TransitionToHome();
}

void MatchmakingPanel::SetStatus(const std::string& key) {
    _statusKey = key;
    if (_countdownText)
        _countdownText->SetEntry(UIPopupHelper::kTable, key);
}

void MatchmakingPanel::ShowSquads(const GameplayData& data) {
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    const GameTeamData& mine = localIsHome ? data.homeTeam : data.awayTeam;
    const GameTeamData& theirs = localIsHome ? data.awayTeam : data.homeTeam;
    if (_playerProfile)
        _playerProfile->UpdateUI(mine.PlayerProfile);
    if (_opponentProfile) {
        _opponentProfile->GetSceneObject().SetActive(true);
        _opponentProfile->UpdateUI(theirs.PlayerProfile);
    }
    if (_textHomeSquad)
        _textHomeSquad->SetText(SquadLines(mine));
    if (_textAwaySquad)
        _textAwaySquad->SetText(SquadLines(theirs));
    if (_versus)
        _versus->SetActive(true);
}

Task<std::optional<MatchInformation>> MatchmakingPanel::FindOpponent() {
    if (const OnlineSearch& online = OnlineMatchmaking()) {
        // A person, on a dedicated host or hosted by one of the two clients, as the services decide.
        const std::string queue = MatchmakingQueueIDs::GetForEnv(m_DataModel->EnvironmentName(), true, false);
        co_return co_await online(queue, _cts.Token());
    }
    // Offline the computer takes the other side.
    co_await Scheduler::Seconds(_delayBeforeShowPlayerCards, _cts.Token());
    co_return AIMatchmakingData::GenerateOfflineAIMatchInformation(*m_DataModel->Current(), 0, _aiDifficulty,
                                                                   0, false, "");
}

void MatchmakingPanel::CancelMatchmaking() {
    SceneManager& scenes = ScenesOf(GetSceneObject());
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIHomeScreen", true);
}

Task<> MatchmakingPanel::CountdownMatchmaking() {
    if (m_DataModel == nullptr)
        co_return;
    _cts.Cancel();
    _cts = CancellationSource();
    if (_btnClose)
        _btnClose->SetActive(true);
    SetStatus(kSearchingKey);
    SceneManager& scenes = ScenesOf(GetSceneObject());
    Scene* matchScene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName);
    if (matchScene == nullptr)
        matchScene = &scenes.LoadScene(GameplayLauncherHelper::GameplaySceneName, LoadSceneMode::Additive);
    std::optional<MatchInformation> found;
    std::exception_ptr failure;
    try {
        found = co_await FindOpponent();
    } catch (const OperationCancelled&) {
        co_return;  // the player closed the search: the close has already gone home
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        if (_btnClose)
            _btnClose->SetActive(false);
        if (MatchResultRouting::ClassifySearchEnding(false, failure) ==
            MatchResultRouting::SearchEnding::CancelledOrTimedOut) {
            CancelMatchmaking();  // timed out: back home, nothing reported
            co_return;
        }
        CancelMatchmaking();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("Matchmaking operation faulted, exception: ") +
                                     error.what());
        }
    }
    if (_btnClose)
        _btnClose->SetActive(false);
    if (Blackboard* board = UiBlackboard())
        board->SetValue(MatchBlackboard::kMatchInformation, *found);
    GameplayData data = GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationClient(
        *found, false, *m_DataModel, MPGameModeName::Classic);
    SetStatus(kFoundKey);
    ShowSquads(data);
    co_await Scheduler::Seconds(_delayBeforeShowPlayerCards);

    IGameplayLauncher& launcher = GameplayLauncherHelper::FindGameplayLauncher(scenes);
    std::shared_ptr<IFTUEProgressionTracking> ftue;
    std::shared_ptr<IAchievementProgressionTracking> achievement;
    if (Blackboard* board = UiBlackboard()) {
        board->TryGetValue(MatchBlackboard::kFTUEProgression, ftue);
        board->TryGetValue(UIManager::AchievementProgressionKey, achievement);
    }
    SetStatus(kStartingKey);
    // The front-end stadium gives way before the match's scene comes in.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->SetUICamerasVisibility(false);
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launcher.LoadAndInitializeGameplay(std::move(data), ftue, achievement, nullptr);
    launcher.OnGameplayLoadingScreenReadyForExit();
    std::shared_ptr<IGameplaySetupResult> result = co_await setup;
    _launchedHandle = result->GameplaySessionHandle();

    UIPopupData popup;
    if (UIPopupHelper::EarlyExitPopups().TryGetReasonPopupData(result->CompleteData().MatchEarlyExitErrorCode,
                                                               popup)) {
        StartRoutine(m_DataModel->SyncUserData());
        UIPopupHelper::OpenEarlyMatchExitPopup(_earlyExitPopupInfo, popup, [this] { TransitionToHome(); });
        DisposeLaunch();
        co_return;
    }
    co_await Scheduler::Seconds(_delayBeforeCarouselout);
    Blackboard* board = UiBlackboard();
    if (board != nullptr)
        board->Remove(MatchBlackboard::kFTUEProgression);
    m_DataModel->StartMatch(found->MatchId, found->Authority == MultiplayerAuthority::DedicatedServer);
    if (board != nullptr)
        board->SetValue(MatchBlackboard::kSessionHandle, _launchedHandle);
    _launchedHandle.reset();  // the playing field owns the match from here
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIPlayingField", true);
}

void MatchmakingPanel::TransitionToHome() {
    DisposeLaunch();
    SceneManager& scenes = ScenesOf(GetSceneObject());
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIHomeScreen", true);
        manager->SetUICamerasVisibility(true);
    }
}

}  // namespace orvo
