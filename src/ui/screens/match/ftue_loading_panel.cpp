/*
 * Launches the tutorial match without a search or a choice by the player. Showing the loading
 * panel starts one routine that loads the match scene, makes up an opponent, brings in the away
 * pitch and waits for the launcher's result. A good result travels to the playing field over the
 * manager's blackboard; one with an early-exit code is disposed and answered with a popup whose
 * confirm leads home.
 */
#include "ui/screens/match/ftue_loading_panel.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "match/client/gameplay_achievements.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/matchmaking/ai_matchmaking_data.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/match/early_exit_popup.h"

namespace orvo {

ORVO_REGISTER(UIFTUELoading) {}
ORVO_REGISTER(UIPlayingFieldFTUE) {
    type.Method("OnBtnMenuClicked", &UIPlayingFieldFTUE::OnBtnMenuClicked);
}

namespace {

// An object that belongs to no scene manager falls back to the main one.
SceneManager& ScenesOf(SceneObject& object) {
    return object.Manager() != nullptr ? *object.Manager() : SceneManager::Main();
}

}  // namespace

UIFTUELoading::UIFTUELoading() {
    m_PanelType = PanelType::Screen;
}

void UIFTUELoading::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // One content object serves every early exit of this panel; its empty texts and button flags
    // are set anew when the popup opens.
    _earlyExitPopupInfo = std::make_shared<UIGenericPopupContent>(
        LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{},
        std::vector<FormatArgument>{}, true, true, true);
}

void UIFTUELoading::ShowUI() {
    UIPanel::ShowUI();
    StartRoutine(LoadTutorialMatch());
}

// Runs from top to bottom once per showing. Without a manager or a model it ends before anything
// is opened or loaded.
Task<> UIFTUELoading::LoadTutorialMatch() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager || m_DataModel == nullptr)
        co_return;
    manager->OpenUIPanel("UIEmptyHUD");
    manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    SceneManager& scenes = ScenesOf(GetSceneObject());
    // A match scene that is already loaded is used again, so a second copy never lies over it.
    if (scenes.GetScene(GameplayLauncherHelper::GameplaySceneName) == nullptr)
        scenes.LoadScene(GameplayLauncherHelper::GameplaySceneName, LoadSceneMode::Additive);
    co_await Scheduler::NextFrame();
    const MatchInformation information =
        AIMatchmakingData::GenerateOfflineAIMatchInformation(*m_DataModel->Current(), 0, 0, 0, false, "");
    GameplayData data = GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationClient(
        information, true, *m_DataModel, MPGameModeName::FTUE);
    // The pitch is awaited before the launch begins, so the opponent's half has finished loading
    // by then. Without a pitch controller the step is skipped.
    if (IPitchController* pitch = FrontEndServices::PitchController())
        co_await pitch->LoadAwayPitch(data.awayTeam.PitchData.PitchId);
    IGameplayLauncher& launcher = GameplayLauncherHelper::FindGameplayLauncher(scenes);
    std::shared_ptr<IFTUEProgressionTracking> ftue;
    std::shared_ptr<IAchievementProgressionTracking> achievement;
    Blackboard& board = manager->GetBlackboard();
    board.TryGetValue(MatchBlackboard::kFTUEProgression, ftue);
    board.TryGetValue(UIManager::AchievementProgressionKey, achievement);
    // The launch takes `data` over by move, so its pitch had to be read before this call.
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launcher.LoadAndInitializeGameplay(std::move(data), ftue, achievement, nullptr);
    // Told to the launcher before the result is awaited, so this signal does not depend on the
    // set-up having finished.
    launcher.OnGameplayLoadingScreenReadyForExit();
    std::shared_ptr<IGameplaySetupResult> result = co_await setup;
    UIPopupData popup;
    if (UIPopupHelper::EarlyExitPopups().TryGetReasonPopupData(result->CompleteData().MatchEarlyExitErrorCode,
                                                               popup)) {
        // The match is given up before the popup shows; nothing else here would release it, as the
        // handle is not on the blackboard yet.
        if (auto handle = result->GameplaySessionHandle())
            handle->Dispose();
        UIPopupHelper::OpenEarlyMatchExitPopup(_earlyExitPopupInfo, popup, [this] { TransitionToHome(); });
        co_return;
    }
    // The handle has to be on the blackboard before the playing field opens.
    board.SetValue(MatchBlackboard::kSessionHandle, result->GameplaySessionHandle());
    manager->OpenUIPanel("UIPlayingFieldFTUE", true);
    co_await Scheduler::NextFrame();
}

// Home opens before the match scene is unloaded, and the cameras are switched on last. Without a
// manager the whole step is left out, the unloading included.
void UIFTUELoading::TransitionToHome() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    manager->OpenUIPanel("UIHomeScreen", true);
    SceneManager& scenes = ScenesOf(GetSceneObject());
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    manager->SetUICamerasVisibility(true);
}

void UIPlayingFieldFTUE::OnBtnMenuClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIGameSettingsSidePanelFTUE");
}

}  // namespace orvo
