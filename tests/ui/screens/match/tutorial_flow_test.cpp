// A new player's way in, in an offscreen window over a fresh offline session: the tutorial match, played
// by a person who only presses keys and the mouse (Return on the bubbles, WASD to run, the mouse buttons to
// pass and shoot, and the tackle and skill keys they rebound, K and R), every task done, to its end; then home, where the meta
// tutorial's first step speaks, points at PLAY through the mask's opening, and the second at the squad,
// which the player opens. With ORVO_PICTURES set, each step is saved there.
#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "support/tutorial_player.h"
#include "ui/screens/match/front_end_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/button.h"
#include "match/client/local_client_manager.h"
#include "match/control/team/team_controller.h"
#include "match/presentation/hud/ui_gameplay.h"
#include "match/presentation/hud/ui_match_panels.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/view/match_presentation_hub.h"
#include "engine/render/rig/virtual_camera.h"
#include "foundation/audio/studio_event_emitter.h"
#include "ui/screens/match/ftue_ground_marker.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/tutorial/tutorial_manager.h"
#include "match/tutorial_wiring/tutorial_match_runtime.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/tutorial/cutout_mask.h"
#include "ui/framework/tutorial/instruction_presenter.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_steps.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_tools.h"
#include "ui/screens/boot/meta_tutorial/ui_meta_ftue_overlay.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/playing_field_panel.h"
#include "ui/screens/match/tutorial_panel_view.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/settings_side_panels.h"
#include "ui/framework/tutorial/speech_bubble.h"

namespace orvo::test {
namespace {

class TutorialFlowTest : public FrontEndWindow {
protected:
    /// A new player's tutorial match, started as the first screen starts it: the trackers on the blackboard,
    /// then the tutorial's loading; null when it did not start.
    UIPlayingField* StartTutorialMatch() {
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        if (!RunUntil([&] { return frontEnd->IsReady(); }, 300))
            return nullptr;
        UIManager& ui = *frontEnd->Manager();
        EXPECT_TRUE(session.dataModel->Current()->GetUserData().UserFTUEData.FTUEProgress.empty());
        ui.CloseUIPanel("UIMetaFTUEOverlay");
        ui.GetBlackboard().SetValue(MatchBlackboard::kFTUEProgression,
                                    std::shared_ptr<IFTUEProgressionTracking>(
                                        std::make_shared<FTUEProgressionTrackingViaDataModel>(*session.dataModel)));
        ui.OpenUIPanel("UIFTUELoading", true);
        if (!RunUntil([&] { return TopScreen() == "UIPlayingFieldFTUE"; }, 30 * 20) ||
            !RunUntil([&] { return ftue::TutorialMatchRuntime::Current() != nullptr; }, 30 * 10))
            return nullptr;
        return Panel<UIPlayingField>("UIPlayingFieldFTUE");
    }
    /// The tutorial panel's view on the playing field.
    UIGameplayFTUEPanelView* TutorialView() {
        auto views = frontEnd->Manager()->GetSceneObject().GetComponentsInChildren<UIGameplayFTUEPanelView>();
        return views.empty() ? nullptr : views.front();
    }
    static std::string BubbleText(FTUEInstructionPresenter& presenter) {
        for (UISpeechBubble* bubble : presenter.GetSceneObject().GetComponentsInChildren<UISpeechBubble>())
            if (bubble->GetSceneObject().IsActiveSelf())
                if (const Label* text = bubble->_textSpeechBubbleText.Get())
                    return text->Text();
        return {};
    }

};

TEST_F(TutorialFlowTest, ANewPlayerPlaysTheTutorialMatchThenMeetsTheMetaTutorialAtHome) {
    // The player moved the tackle to K and the skill to R before playing.
    ASSERT_TRUE(session.dataModel->Ops().UpdatePlayerMapRebinding(
        R"({"bindings":[{"action":"Player/Tackle","id":"tackle-key","path":"<Keyboard>/k"},)"
        R"({"action":"Player/SkillButton","id":"skill-button-key","path":"<Keyboard>/r"}]})"));
    UIPlayingField* field = StartTutorialMatch();
    ASSERT_NE(field, nullptr);
    UIManager& ui = *frontEnd->Manager();
    UIGameplayFTUEPanelView* view = TutorialView();
    ASSERT_NE(view, nullptr);
    std::set<std::string> bubbles;  // what the bubble said, in the keyboard player's wording

    // The computer opponent runs the tutorial's drills, not its own play.
    ASSERT_TRUE(RunUntil([] { return ftue::TutorialMatchRuntime::Current()->Manager().AIStateMachine() != nullptr; }, 30 * 5));
    testing::TutorialPlayer person([this] { Frame(); }, {.tackle = SDL_SCANCODE_K, .skill = SDL_SCANCODE_R});
    std::set<std::string> pictured;
    int frame = 0;
    // The goals' announcements are the HUD's own: each ends with its end event, which the step goes on from.
    Disposable announcementEnds;
    int announcementsEnded = 0;
    int framesWithScoreAfterAGoal = 0;
    // The stadium's crowd is gone for the drills and back, heard, for the shooting challenge; the ground
    // marker is the one the movement step tells as each spot is reached; the exit camera comes on once the
    // last step is done.
    int drillFramesWithCrowd = 0, challengeFramesWithCrowd = 0;
    bool exitCameraShown = false, markerTold = false;
    const auto watchStadium = [&](ftue::FTUEManager& manager) {
        auto* hub = SceneManager::Main().FindObjectOfType<MatchPresentationHub>();
        CrowdController* crowd = hub != nullptr ? hub->Crowd() : nullptr;
        if (crowd == nullptr)
            return;
        const ftue::FTUEGameplayState* step = manager.CurrentState();
        const bool seated = !crowd->HomeTeamAgents().empty() || !crowd->AwayTeamAgents().empty();
        if (step != nullptr && step->StepId() != "ftue_shooting" && seated)
            ++drillFramesWithCrowd;
        if (step != nullptr && step->StepId() == "ftue_shooting" && seated && crowd->IsCrowdAudioEnabled)
            ++challengeFramesWithCrowd;
        if (const VirtualCamera* exit = hub->_tutorialExitCamera.Get())
            exitCameraShown |= step == nullptr && manager.Active() && exit->GetSceneObject().IsActiveSelf();
        if (const ftue::IFTUEGroundMarker* told = manager._states.Movement.GroundMarker)
            for (auto* marker : SceneManager::Main().FindObjectsOfType<FTUEChallengeGroundMarker>(true))
                markerTold |= marker == told && marker->_markerEnteredSfx.Get() != nullptr;
    };
    const bool ended = RunUntil(
        [&] {
            ++frame;
            if (ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current())
                watchStadium(runtime->Manager());
            if (ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current())
                if (UIGameplay* hud = runtime->Match().Hud()) {
                    if (announcementEnds.IsDisposed())
                        announcementEnds = hud->GoalAnnouncementAnimEndEvent.Subscribe([&] { ++announcementsEnded; });
                    // After the first goal the scoreboard is gone until the tutorial's result: the drills'
                    // goals never read as a score.
                    const UIMatchInfoPanel* info = hud->GetUIMatchInfoPanel();
                    if (announcementsEnded > 0 && runtime->Manager().CurrentState() != nullptr && info != nullptr &&
                        info->GetSceneObject().IsActiveSelf())
                        ++framesWithScoreAfterAGoal;
                    const UIGoalAnnouncement* board = hud->UIGoalAnnouncementPanel();
                    if (board != nullptr && board->IsContainerVisible() && pictured.insert("goal").second)
                        Frame("tutorial-ftue_shooting-goal.png");
                }
            person.Decide(frame);
            testing::TutorialPlayer::TraceEvery(frame);
            if (const Label* said = view->bubbleText.Get(); said != nullptr && view->bubble->IsActiveSelf())
                bubbles.insert(said->Text());
            if (ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current()) {
                // One picture of each step while the player is at it, and one of its instruction.
                ftue::FTUEManager& manager = runtime->Manager();
                const ftue::FTUEGameplayState* step = manager.CurrentState();
                const ftue::UIGameplayFTUEPanel& panel = manager.UIPanel();
                // One picture of each of its bubbles and one of each task while the player is at it.
                const ftue::UIFTUETaskTrackerObjective& task = panel.FTUETaskTrackerDisplay.Objective(0);
                if (step != nullptr && !panel.FTUELoadingOverlay.Visible()) {
                    std::string kind = panel.InstructionPresenter.BubbleShown()
                                           ? "-bubble-" + panel.InstructionPresenter.CurrentText().Key
                                           : "-play-" + task.Text;
                    std::replace(kind.begin(), kind.end(), ' ', '_');
                    const bool playing = panel.InstructionPresenter.BubbleShown() ||
                                         (panel.FTUETaskTrackerDisplay.Shown() && task.Shown && !task.Text.empty());
                    if (playing && pictured.insert(step->StepId() + kind).second)
                        Frame(("tutorial-" + step->StepId() + kind + ".png").c_str());
                }
            }
            return field->HasHandledMatchEnd();
        },
        30 * 60 * 12);
    person.ReleaseAll();
    const UserData& user = session.dataModel->Current()->GetUserData();
    // The steps' results in the order played; a skipped task would be recorded beside them.
    std::vector<std::string> recorded, skipped;
    for (const auto& step : user.UserFTUEData.FTUEProgress)
        (step.ID.rfind("skipFtueTask_", 0) == 0 ? skipped : recorded).push_back(step.ID);
    ASSERT_TRUE(ended) << "the tutorial did not end; recorded: " << ::testing::PrintToString(recorded);
    EXPECT_EQ(recorded, (std::vector<std::string>{"ftue_movement", "ftue_passing", "ftue_tackling", "ftue_shooting"}));
    EXPECT_TRUE(skipped.empty()) << "every task was done, none skipped: " << ::testing::PrintToString(skipped);
    EXPECT_EQ(drillFramesWithCrowd, 0) << "the crowd is removed while the drills play";
    EXPECT_GT(challengeFramesWithCrowd, 0) << "the crowd is seated and heard for the shooting challenge";
    EXPECT_TRUE(exitCameraShown) << "the exit camera comes on after the last step";
    EXPECT_TRUE(markerTold) << "the movement step tells the pitch's ground marker, which has its entry sound";
    // Two tap shots, two perfect shots and the challenge's goal, each announced to its end.
    EXPECT_GE(announcementsEnded, 5);
    EXPECT_EQ(framesWithScoreAfterAGoal, 0) << "the scoreboard came back after a tutorial goal";
    EXPECT_FALSE(session.dataModel->Current()->GetNextFTUEStep().has_value()) << "the tutorial counts as finished";
    // The instructions named the keys and mouse buttons this player uses, their own K and R among them, never
    // a stick, a pad's button or a key they moved away.
    const auto said = [&](const std::string& words) {
        return std::any_of(bubbles.begin(), bubbles.end(),
                           [&](const std::string& text) { return text.find(words) != std::string::npos; });
    };
    for (const char* words : {"W, A, S and D", "the left mouse button", "Press K near", "Hold K", "Press R just",
                              "Press Q", "the right mouse button"})
        EXPECT_TRUE(said(words)) << words << " in " << ::testing::PrintToString(bubbles);
    for (const char* words : {"stick", "pass button", "shoot button", "tackle button", "skill button", "SPACE",
                              "Press E", "{"})
        EXPECT_FALSE(said(words)) << words << " in " << ::testing::PrintToString(bubbles);

    // Home, where the meta tutorial's first step speaks.
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 30 * 10));
    auto* overlay = Panel<UIMetaFTUEOverlay>("UIMetaFTUEOverlay");
    ASSERT_NE(overlay, nullptr);
    FTUEInstructionPresenter* presenter = overlay->_toolsMB->_instructionPresenter.Get();
    ASSERT_TRUE(RunUntil([&] { return presenter->CanReceiveClose(); }, 30 * 5));
    ASSERT_NE(overlay->CurrentStep(), nullptr);
    EXPECT_EQ(overlay->CurrentStep()->StepId, "Meta_Home");
    Frame("meta-1-welcome.png");
    ASSERT_TRUE(UIClickWiring::Click(presenter->_btnBg->GetSceneObject()));
    // The second sub-step keeps the presenter and points at PLAY through the mask's opening, in the words
    // of a mouse.
    UICutoutMask* mask = overlay->_toolsMB->_uiCutoutMask.Get();
    ASSERT_TRUE(RunUntil([&] { return presenter->CanReceiveClose() && mask->CutoutCount() == 1; }, 30 * 5));
    EXPECT_NE(BubbleText(*presenter).find("Click PLAY"), std::string::npos) << BubbleText(*presenter);
    EXPECT_TRUE(overlay->_toolsMB->HasHighlight());
    EXPECT_TRUE(overlay->_toolsMB->_handPointerPresenter->GetSceneObject().IsActiveSelf());
    Frame("meta-2-play.png");
    ASSERT_TRUE(UIClickWiring::Click(presenter->_btnBg->GetSceneObject()));
    ASSERT_TRUE(RunUntil([&] { return overlay->CurrentStep() != nullptr && overlay->CurrentStep()->StepId == "Meta_Squad"; }, 30 * 5));
    ASSERT_TRUE(RunUntil([&] { return mask->CutoutCount() == 1 && presenter->CanReceiveClose(); }, 30 * 5));
    Frame("meta-3-squad.png");
    // The squad button, lifted above the mask, opens the squad: the second step ends and both are recorded.
    MetaFTUEHighlightMarker* squad = nullptr;
    for (MetaFTUEHighlightMarker* marker : ui.GetSceneObject().GetComponentsInChildren<MetaFTUEHighlightMarker>())
        if (marker->Tag() == "Home_Squad")
            squad = marker;
    ASSERT_NE(squad, nullptr);
    ASSERT_TRUE(UIClickWiring::Click(squad->GetSceneObject()));
    ASSERT_TRUE(RunUntil([&] { return session.dataModel->Current()->HasPassedMetaFTUEStep("Meta_Squad"); }, 30 * 10));
    EXPECT_TRUE(session.dataModel->Current()->HasPassedMetaFTUEStep("Meta_Home"));
    EXPECT_FALSE(overlay->_toolsMB->HasHighlight()) << "the squad button went back to the home screen";
    Frames(10);
    Frame("meta-4-squad-open.png");
}

TEST_F(TutorialFlowTest, TheTutorialsMenuButtonOpensItsOwnSidePanelWhoseResumeGoesBackToTheMatch) {
    // The side panel's switches change the stored settings, as the boot scene's settings manager keeps them.
    auto& settings = scenes.CreateObject("LocalSettings")->AddComponent<LocalGameSettingsManager>();
    Task<> ready = settings.Initialize();
    Frames(2);
    ASSERT_TRUE(ready.IsCompleted());
    UIPlayingField* field = StartTutorialMatch();
    ASSERT_NE(field, nullptr);
    Frames(30);
    ASSERT_TRUE(UIClickWiring::Click(*field->_btnMenu));
    const auto shown = [&] {
        auto* panel = Panel<UIGameSettingsSidePanel>("UIGameSettingsSidePanelFTUE");
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() ? panel : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return shown() != nullptr; }, 30 * 5));
    UIGameSettingsSidePanel* panel = shown();
    EXPECT_EQ(Panel<UIGameSettingsSidePanel>("UIGameSettingsSidePanel"), nullptr) << "not the normal match's panel";
    // The match's HUD, which sorts above the screens, is not drawn over the panel: its scoreboard would lie
    // across the panel's heading.
    UIGameplay* hud = ftue::TutorialMatchRuntime::Current()->Match().Hud();
    ASSERT_NE(hud, nullptr);
    Canvas* hudCanvas = hud->GetSceneObject().GetComponent<Canvas>();
    ASSERT_NE(hudCanvas, nullptr);
    Frames(15);
    EXPECT_FALSE(hudCanvas->IsEnabled());
    Frame("tutorial-side-panel.png");
    ASSERT_TRUE(UIClickWiring::Click(*panel->_btnResume));
    ASSERT_TRUE(RunUntil([&] { return shown() == nullptr; }, 30 * 5));
    EXPECT_EQ(TopScreen(), "UIPlayingFieldFTUE");
    EXPECT_NE(ftue::TutorialMatchRuntime::Current(), nullptr) << "the tutorial goes on";
    Frames(2);
    EXPECT_TRUE(hudCanvas->IsEnabled()) << "the HUD is back over the match";
}

// A quit from the match menu at the very first moment the tutorial's field shows (before its match can
// take one, and before its set-up completed) still ends the match and leads home.
TEST_F(TutorialFlowTest, AQuitTheMomentTheTutorialMatchShowsStillLeadsHome) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    UIManager& ui = *frontEnd->Manager();
    ui.CloseUIPanel("UIMetaFTUEOverlay");
    ui.GetBlackboard().SetValue(MatchBlackboard::kFTUEProgression,
                                std::shared_ptr<IFTUEProgressionTracking>(
                                    std::make_shared<FTUEProgressionTrackingViaDataModel>(*session.dataModel)));
    ui.OpenUIPanel("UIFTUELoading", true);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayingFieldFTUE"; }, 30 * 20));
    auto* client = scenes.FindObjectOfType<LocalClientManager>();
    ASSERT_NE(client, nullptr);
    client->RequestQuit();  // what the side panel's quit does
    EXPECT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 30 * 30)) << "still on " << TopScreen();
}

TEST_F(TutorialFlowTest, HidingTheMetaTutorialMidStepPutsTheLiftedButtonBackAndItStartsAgainClean) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    UIManager& ui = *frontEnd->Manager();
    auto* overlay = Panel<UIMetaFTUEOverlay>("UIMetaFTUEOverlay");
    ASSERT_NE(overlay, nullptr);
    FTUEInstructionPresenter* presenter = overlay->_toolsMB->_instructionPresenter.Get();
    ASSERT_TRUE(RunUntil([&] { return presenter->CanReceiveClose(); }, 30 * 5));
    SceneObject* play = nullptr;
    for (MetaFTUEHighlightMarker* marker : ui.GetSceneObject().GetComponentsInChildren<MetaFTUEHighlightMarker>())
        if (marker->Tag() == "Home_Play")
            play = &marker->GetSceneObject();
    ASSERT_NE(play, nullptr);
    SceneObject* home = play->Parent();
    const glm::vec2 position = play->GetComponent<RectTransform>()->anchoredPosition;
    const glm::vec2 anchor = play->GetComponent<RectTransform>()->anchorMin;
    ASSERT_TRUE(UIClickWiring::Click(presenter->_btnBg->GetSceneObject()));
    ASSERT_TRUE(RunUntil([&] { return overlay->_toolsMB->HasHighlight(); }, 30 * 5));
    EXPECT_NE(play->Parent(), home) << "PLAY is lifted above the mask";

    ui.CloseUIPanel("UIMetaFTUEOverlay");
    Frames(2);
    EXPECT_EQ(play->Parent(), home);
    EXPECT_EQ(play->GetComponent<RectTransform>()->anchoredPosition, position);
    EXPECT_EQ(play->GetComponent<RectTransform>()->anchorMin, anchor);
    EXPECT_FALSE(overlay->_toolsMB->HasHighlight());
    EXPECT_EQ(overlay->_toolsMB->_uiCutoutMask->CutoutCount(), 0);
    EXPECT_FALSE(session.dataModel->Current()->HasPassedMetaFTUEStep("Meta_Home")) << "an interrupted step is not recorded";

    // Shown again, the step starts from its first sub-step, and its highlight can be asked for again.
    ui.OpenUIPanel("UIMetaFTUEOverlay");
    ASSERT_TRUE(RunUntil([&] { return presenter->CanReceiveClose(); }, 30 * 5));
    ASSERT_TRUE(UIClickWiring::Click(presenter->_btnBg->GetSceneObject()));
    ASSERT_TRUE(RunUntil([&] { return overlay->_toolsMB->HasHighlight(); }, 30 * 5));
    ASSERT_TRUE(RunUntil([&] { return presenter->CanReceiveClose(); }, 30 * 5));
    ASSERT_TRUE(UIClickWiring::Click(presenter->_btnBg->GetSceneObject()));
    ASSERT_TRUE(RunUntil([&] { return session.dataModel->Current()->HasPassedMetaFTUEStep("Meta_Home"); }, 30 * 5));
}

}  // namespace
}  // namespace orvo::test
