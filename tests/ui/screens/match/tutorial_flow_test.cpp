// A new player's way in, in an offscreen window over a fresh offline session: the tutorial match, played
// by a person who only presses keys and the mouse (Return on the bubbles and the skip button, WASD to run,
// the mouse buttons to pass and shoot, space to tackle, E to dodge), to its end; then home, where the meta
// tutorial's first step speaks, points at PLAY through the mask's opening, and the second at the squad,
// which the player opens. With ORVO_PICTURES set, each step is saved there.
#include <set>

#include <glm/geometric.hpp>

#include "ui/screens/match/front_end_window.h"
#include "engine/ui/widgets/button.h"
#include "match/control/team/team_controller.h"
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

using ftue::FootballerId;

/// Presses keys and mouse buttons as a person would, holding each for as long as asked.
class Person {
public:
    /// The keys that are to be down this frame; the rest go up.
    void Hold(const std::set<SDL_Scancode>& keys) {
        for (SDL_Scancode key : _down)
            if (keys.count(key) == 0)
                Key(key, false);
        for (SDL_Scancode key : keys)
            if (_down.count(key) == 0)
                Key(key, true);
        _down = keys;
    }
    void Mouse(std::uint8_t button, bool down, glm::ivec2 at) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
    void MoveMouse(glm::ivec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = at.x;
        event.motion.y = at.y;
        SDL_PushEvent(&event);
    }
    void ReleaseAll() { Hold({}); }

private:
    static void Key(SDL_Scancode code, bool down) { PushKey(code, down); }

    std::set<SDL_Scancode> _down;
};

/// The keys that run from `from` towards `to` (the camera looks along +z: W is +z, D is +x).
std::set<SDL_Scancode> Towards(glm::vec3 from, glm::vec3 to, float within = 0.4f) {
    std::set<SDL_Scancode> keys;
    const glm::vec2 d(to.x - from.x, to.z - from.z);
    if (d.x > within)
        keys.insert(SDL_SCANCODE_D);
    if (d.x < -within)
        keys.insert(SDL_SCANCODE_A);
    if (d.y > within)
        keys.insert(SDL_SCANCODE_W);
    if (d.y < -within)
        keys.insert(SDL_SCANCODE_S);
    return keys;
}

class TutorialFlowTest : public FrontEndWindow {
protected:
    /// The player's next action in the tutorial match, from what the screen and the pitch show.
    void Play(Person& person, int frame) {
        ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
        if (runtime == nullptr)
            return person.ReleaseAll();
        ftue::FTUEManager& manager = runtime->Manager();
        ftue::UIGameplayFTUEPanel& panel = manager.UIPanel();
        ftue::HostTutorialMatch& match = runtime->Match();
        if (panel.InstructionPresenter.BubbleShown() || panel.ScoreWidget.WaitingForClose() || panel.Skip.Shown) {
            person.ReleaseAll();
            if (frame % 12 == 0)
                Tap(SDL_SCANCODE_RETURN);  // the bubble, the stars, or the skip button once it shows
            return;
        }
        const ftue::FTUEGameplayState* step = manager.CurrentState();
        if (step == nullptr || panel.FTUELoadingOverlay.Visible())
            return person.ReleaseAll();
        const FootballerId us = HostControlled(match);
        const glm::vec3 at = match.Position(us);
        const std::string& id = step->StepId();
        if (id == "ftue_movement") {
            const auto& movement = manager._states.Movement;
            if (movement.ActiveMarker >= 0)
                person.Hold(Towards(at, movement._targetPositionMarkers[static_cast<std::size_t>(movement.ActiveMarker)].Position));
            else
                person.ReleaseAll();
            return;
        }
        const glm::ivec2 middle(640, 360);
        if (id == "ftue_passing") {
            const auto& passing = manager._states.PassingSkill;
            if (passing.InChallenge()) {
                // Run at the goal; dodge with the skill when the opponent comes in to tackle.
                person.Hold({SDL_SCANCODE_D});
                const FootballerId opponent{TeamSide::Away, 3};
                if (match.IsActive(opponent) && glm::distance(match.Position(opponent), at) < 3.0f && frame % 8 == 0)
                    Tap(SDL_SCANCODE_E);
                return;
            }
            person.ReleaseAll();
            if (match.BallOwner() != us || frame % 40 != 0)
                return;
            // A tap passes; a press held and pulled back aims (longer: a lob) towards the teammate at +x.
            const float hold = passing.ActiveTask() == ftue::FTUEPassTaskType::Tap   ? 0.0f
                               : passing.ActiveTask() == ftue::FTUEPassTaskType::Aim ? 0.6f
                                                                                      : 1.4f;
            Press(person, SDL_BUTTON_LEFT, middle, hold > 0 ? middle + glm::ivec2(PullX(), 0) : middle, hold);
            return;
        }
        if (id == "ftue_tackling") {
            // Chase whoever of the opponents has the ball and tackle when close; hold for a sprint tackle.
            const FootballerId owner = match.BallOwner();
            if (owner.Side != TeamSide::Away) {
                person.ReleaseAll();
                return;
            }
            const glm::vec3 target = match.Position(owner);
            std::set<SDL_Scancode> keys = Towards(at, target, 0.2f);
            if (glm::distance(at, target) < 2.2f && (frame / 15) % 2 == 0)
                keys.insert(SDL_SCANCODE_SPACE);
            person.Hold(keys);
            return;
        }
        if (id == "ftue_shooting") {
            person.ReleaseAll();
            if (match.BallOwner() != us || frame % 45 != 0)
                return;
            const auto& shooting = manager._states.Shooting;
            const float hold = shooting._normalShotGoalCounter < shooting._numNormalShotGoalToPerform ? 0.0f : 0.55f;
            Press(person, SDL_BUTTON_RIGHT, middle, hold > 0 ? middle + glm::ivec2(PullX(), 0) : middle, hold);
        }
    }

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

    /// Where the tutorial is, for following a run.
    static void Trace(int frame) {
        ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current();
        if (runtime == nullptr)
            return;
        ftue::FTUEManager& manager = runtime->Manager();
        ftue::HostTutorialMatch& match = runtime->Match();
        InputControlFlags flags = InputControlFlags::None;
        const bool overriding = manager.TryGetOverrideInputControlFlags(flags);
        const FootballerId us = HostControlled(match), owner = match.BallOwner();
        std::printf("frame %d step %s pass task %d challenge %d us %d/%d owner %d/%d ball %d override %d flags %d "
                    "home pause %d bubble %d task '%s'\n",
                    frame, manager.CurrentState() ? manager.CurrentState()->StepId().c_str() : "-",
                    static_cast<int>(manager._states.PassingSkill.ActiveTask()),
                    manager._states.PassingSkill.InChallenge(), static_cast<int>(us.Side), us.Index,
                    static_cast<int>(owner.Side), owner.Index, static_cast<int>(match.BallState()), overriding,
                    static_cast<int>(flags), static_cast<int>(manager.UIPanel().Visible),
                    manager.UIPanel().InstructionPresenter.BubbleShown(),
                    manager.UIPanel().FTUETaskTrackerDisplay.Objective(0).Text.c_str());
    }

    /// How far the mouse is pulled, across the screen, while a press aims at the goal's or the teammate's side.
    static int PullX() { return 140; }

    /// The home side's controlled footballer (the tutorial gives the player one at a time).
    static FootballerId HostControlled(ftue::HostTutorialMatch& match) {
        TeamController* home = match.TeamControllerOf(TeamSide::Home);
        return home != nullptr ? ftue::HostTutorialMatch::IdOf(home->ControlledPlayer()) : FootballerId::None();
    }

    /// A mouse press at `from`, pulled to `to`, held `seconds` (frames of 1/30 s), then released.
    void Press(Person& person, std::uint8_t button, glm::ivec2 from, glm::ivec2 to, float seconds) {
        person.MoveMouse(from);
        Frames(1);
        person.Mouse(button, true, from);
        Frames(1);
        const int frames = std::max(1, static_cast<int>(seconds * 30));
        for (int i = 1; i <= frames; ++i) {
            person.MoveMouse(from + (to - from) * std::min(i, 6) / 6);
            Frame();
        }
        person.Mouse(button, false, to);
        Frames(2);
    }
};

TEST_F(TutorialFlowTest, ANewPlayerPlaysTheTutorialMatchThenMeetsTheMetaTutorialAtHome) {
    UIPlayingField* field = StartTutorialMatch();
    ASSERT_NE(field, nullptr);
    UIManager& ui = *frontEnd->Manager();
    UIGameplayFTUEPanelView* view = TutorialView();
    ASSERT_NE(view, nullptr);
    std::set<std::string> bubbles;  // what the bubble said, in the keyboard player's wording

    Person person;
    std::set<std::string> pictured;
    int frame = 0;
    const bool ended = RunUntil(
        [&] {
            ++frame;
            Play(person, frame);
            if (std::getenv("ORVO_TUTORIAL_TRACE") != nullptr && frame % 150 == 0)
                Trace(frame);
            if (const Label* said = view->bubbleText.Get(); said != nullptr && view->bubble->IsActiveSelf())
                bubbles.insert(said->Text());
            if (ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current()) {
                // One picture of each step while the player is at it, and one of its instruction.
                ftue::FTUEManager& manager = runtime->Manager();
                const ftue::FTUEGameplayState* step = manager.CurrentState();
                const ftue::UIGameplayFTUEPanel& panel = manager.UIPanel();
                if (step != nullptr && !panel.FTUELoadingOverlay.Visible()) {
                    const std::string name = step->StepId();
                    const std::string kind = panel.InstructionPresenter.BubbleShown() ? "-bubble" : "-play";
                    if (pictured.insert(name + kind).second)
                        Frame(("tutorial-" + name + kind + ".png").c_str());
                }
            }
            return field->HasHandledMatchEnd();
        },
        30 * 60 * 12);
    person.ReleaseAll();
    const UserData& user = session.dataModel->Current()->GetUserData();
    // The steps' results in the order played; a task the person skipped is recorded beside them.
    std::vector<std::string> recorded;
    for (const auto& step : user.UserFTUEData.FTUEProgress)
        if (step.ID.rfind("skipFtueTask_", 0) != 0)
            recorded.push_back(step.ID);
    ASSERT_TRUE(ended) << "the tutorial did not end; recorded: " << ::testing::PrintToString(recorded);
    EXPECT_EQ(recorded, (std::vector<std::string>{"ftue_movement", "ftue_passing", "ftue_tackling", "ftue_shooting"}));
    EXPECT_FALSE(session.dataModel->Current()->GetNextFTUEStep().has_value()) << "the tutorial counts as finished";
    // The instructions named the keys and mouse buttons this player uses, never a stick or a pad's button.
    const auto said = [&](const std::string& words) {
        return std::any_of(bubbles.begin(), bubbles.end(),
                           [&](const std::string& text) { return text.find(words) != std::string::npos; });
    };
    for (const char* words : {"W, A, S and D", "left mouse button", "SPACE", "right mouse button"})
        EXPECT_TRUE(said(words)) << words << " in " << ::testing::PrintToString(bubbles);
    for (const char* words : {"stick", "pass button", "shoot button", "tackle button", "skill button"})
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
    Frames(15);
    Frame("tutorial-side-panel.png");
    ASSERT_TRUE(UIClickWiring::Click(*panel->_btnResume));
    ASSERT_TRUE(RunUntil([&] { return shown() == nullptr; }, 30 * 5));
    EXPECT_EQ(TopScreen(), "UIPlayingFieldFTUE");
    EXPECT_NE(ftue::TutorialMatchRuntime::Current(), nullptr) << "the tutorial goes on";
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
