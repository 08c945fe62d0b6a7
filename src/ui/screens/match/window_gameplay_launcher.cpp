#include "ui/screens/match/window_gameplay_launcher.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "foundation/logging/debug_switches.h"
#include "match/core/field/field_boundaries.h"
#include "match/ai_wiring/computer_match.h"
#include "match/ai_wiring/scripted_keyboard.h"
#include "match/client/local_client_manager.h"
#include "match/client/view/window_match.h"
#include "match/presentation/view/match_presentation_hub.h"
#include "match/presentation/view/window_presentation.h"
#include "match/tutorial/tutorial_texts.h"
#include "match/tutorial_wiring/tutorial_match_runtime.h"
#include "match/session/launcher/gameplay_session_handle.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/match/debug_match_overrides.h"

namespace orvo {

ORVO_REGISTER(WindowGameplayLauncher) {
    type.Field("matchLengthSeconds", &WindowGameplayLauncher::_matchLengthSeconds)
        .Field("matchScript", &WindowGameplayLauncher::_matchScript);
}

struct WindowGameplayLauncher::Running {
    SceneManager* scenes = nullptr;
    Ref<Scene> previousActive;  // the scene that was active before the match's
    std::unique_ptr<WindowMatch> match;
    std::unique_ptr<ai::ComputerMatch> computer;
    std::unique_ptr<ai::KeyboardPerson> person;  // the scripted person on the keyboard, when asked for
    /// A tutorial match's steps come with its game mode while this is kept.
    std::unique_ptr<ftue::TutorialMatchInstaller> tutorial;
    std::shared_ptr<GameplaySessionHandle> handle;
    /// The match menu's "quit" (the client's quit request) asks the server to end the match for the player.
    Disposable quitListener;
    /// A quit the match could not take yet (its runner or the player's user not there yet): asked again
    /// each frame until the match takes it or ends.
    bool quitPending = false;
    bool ended = false;
    /// The match's canvases (its HUD, its touch controls), kept from drawing while the launch screen still
    /// shows its last moments over the match; the playing field's begin shows them.
    std::vector<Ref<Canvas>> heldBack;

    void HoldBackCanvases(WindowMatch& window, MatchPresentationHub* hub) {
        std::vector<Canvas*> canvases;
        for (const auto& root : window.GetScene().RootObjects())
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>(true))
                canvases.push_back(canvas);
        if (hub != nullptr)
            for (Canvas* canvas : hub->GetSceneObject().GetComponentsInChildren<Canvas>(true))
                canvases.push_back(canvas);
        for (Canvas* canvas : canvases)
            if (canvas->IsEnabled() && std::none_of(heldBack.begin(), heldBack.end(),
                                                    [&](const Ref<Canvas>& held) { return held.Get() == canvas; })) {
                canvas->SetEnabled(false);
                heldBack.emplace_back(canvas);
            }
    }
    void ShowCanvases() {
        for (const Ref<Canvas>& canvas : heldBack)
            if (canvas)
                canvas->SetEnabled(true);
        heldBack.clear();
    }
    /// The field's scale before the debug menu's pitch multiplier changed it for this match.
    std::optional<float> pitchScaleBefore;

    /// The debug menu's multiplier for this match's field; the field's own scale comes back at the end.
    /// The scale applied: 1 when the field keeps its own.
    float ScalePitch(float scale) {
        if (scale == 1)
            return 1;
        Ref<FieldBoundaries> field = FieldBoundaries::Instance();
        if (!field) {
            Log::Warning("Match", "The content has no field boundaries: the pitch keeps its size");
            return 1;
        }
        pitchScaleBefore = field->PitchScale;
        field->PitchScale = *pitchScaleBefore * scale;
        Log::Info("Match", "The pitch plays at {:.2f} times its size (debug menu)", scale);
        return scale;
    }
    void RestorePitchScale() {
        if (!pitchScaleBefore)
            return;
        if (Ref<FieldBoundaries> field = FieldBoundaries::Instance())
            field->PitchScale = *pitchScaleBefore;
        pitchScaleBefore.reset();
    }

    void TryQuit() {
        if (quitPending && !ended && match && match->Match().RequestQuit())
            quitPending = false;
    }

    /// The match's frames end here; its scene goes with the window match, and the scene that was active
    /// before it is active again.
    void End() {
        if (ended)
            return;
        ended = true;
        person.reset();  // lets go of his keys
        quitListener.Dispose();
        computer.reset();
        match.reset();
        tutorial.reset();
        RestorePitchScale();
        if (scenes != nullptr && previousActive)
            scenes->SetActiveScene(*previousActive);
    }
};

namespace {

/// Whether the side of the person at this window has scored.
bool HasScored(const LocalClientManager& client) {
    const IMatchStatus* status = client.MatchStatus();
    const IReadOnlyBasePlayer* me = client.GetLocalControlledPlayer();
    if (status == nullptr || me == nullptr)
        return false;
    const MatchScore score = status->MatchScore();
    return (me->TeamSide() == TeamSide::Home ? score.HomeScore : score.AwayScore) > 0;
}

class SetupResult final : public IGameplaySetupResult {
public:
    std::shared_ptr<IGameplaySessionHandle> handle;
    GameplayCompleteData complete;
    std::vector<std::shared_ptr<IMetricTracker>> trackers;
    std::shared_ptr<IGameplaySessionHandle> GameplaySessionHandle() const override { return handle; }
    const GameplayCompleteData& CompleteData() const override { return complete; }
    const std::vector<std::shared_ptr<IMetricTracker>>& SessionMetricTrackers() const override {
        return trackers;
    }
};

}  // namespace

void UseMatchFigures(GameplayData& data) {
    for (GameTeamData* team : {&data.homeTeam, &data.awayTeam}) {
        for (GameSoccerPlayerData& player : team->SoccerPlayers)
            player.Character.PrefabName = "Footballer";
        team->Goalkeeper.Character.PrefabName = "Goalkeeper";
    }
}

WindowMatch* WindowGameplayLauncher::CurrentMatch() const {
    return _running && _running->match ? _running->match.get() : nullptr;
}

Task<std::shared_ptr<IGameplaySetupResult>> WindowGameplayLauncher::LoadAndInitializeGameplay(
    GameplayData gameplayData, std::shared_ptr<IFTUEProgressionTracking> ftue,
    std::shared_ptr<IAchievementProgressionTracking>, std::shared_ptr<IGameServerWorkerDelegate>) {
    auto result = std::make_shared<SetupResult>();
    const bool tutorial = gameplayData.MPGameModeName == MPGameModeName::FTUE;
    if (_running)
        _running->End();
    auto running = std::make_shared<Running>();
    _running = running;
    UseMatchFigures(gameplayData);
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    running->scenes = &scenes;
    running->previousActive = Ref<Scene>(scenes.ActiveScene());
    try {
        WindowMatchOptions options;
        options.lengthSeconds = _matchLengthSeconds;
        options.extraScript = _matchScript;
        options.localUserId = gameplayData.LocalUserId;
        if (gameplayData.FusionGameMode == GameMode::Single) {
            options.gameplayData = std::move(gameplayData);
        } else {
            // A match against a person: joined on the host its region names (a dedicated host, or the other
            // player's game), or hosted here when this player's seat ticket carries the match's key.
            options.networked.emplace();
            options.networked->gameplayData = std::move(gameplayData);
        }
        // Playing for the person, the computer plays at its best.
        if (ComputerOnBothSides && options.gameplayData)
            options.gameplayData->homeTeam.AITeamData.AIDifficulty = 1;
        options.ftueTracking = tutorial ? std::move(ftue) : nullptr;
        // The player's own bindings, as the settings saved them.
        const IConfigSource* configs = nullptr;
        if (Ref<UIManager> ui = UIManager::Instance(); ui && ui->DataModel() != nullptr) {
            configs = &ui->DataModel()->Configs();
            if (auto model = ui->DataModel()->Current())
                options.bindingOverridesJson = model->GetUserData().GameSettings.PlayerMapRebindingsJson;
        }
        // What the debug menu asks of this match (nothing in a release build).
        DebugMatchOverrides::ApplyEffects(options.gameplayData ? *options.gameplayData
                                                               : options.networked->gameplayData,
                                          DebugSwitches::Effects(), configs);
        const IDebugFrontEndSwitches* frontEndSwitches = DebugSwitches::FrontEnd();
        options.showInputBindings = frontEndSwitches != nullptr && frontEndSwitches->DisplayDebugInputBindings();
        // The tutorial's steps stand on the pitch as it is.
        const float pitchScale = running->ScalePitch(
            DebugMatchOverrides::PitchScale(frontEndSwitches, options.gameplayData.has_value() && !tutorial));
        if (tutorial) {
            static const ftue::LocalizedTextSource texts;
            running->tutorial = std::make_unique<ftue::TutorialMatchInstaller>(&texts);
        }
        running->match = std::make_unique<WindowMatch>(scenes, std::move(options));
        DebugMatchOverrides::ScaleGreyboxPitch(running->match->GetScene(), pitchScale);
        running->computer = std::make_unique<ai::ComputerMatch>(
            ai::ComputerMatch::Options{.computerOnBothSides = ComputerOnBothSides});
        running->computer->Install(*running->match->Match().Client());
        std::weak_ptr<Running> quitting = running;
        running->quitListener = running->match->Match().Client()->QuitRequest.Subscribe([quitting] {
            auto alive = quitting.lock();
            if (!alive || alive->quitPending)
                return;
            alive->quitPending = true;
            alive->TryQuit();
            if (alive->quitPending)
                Log::Info("Match", "The quit waits for the match to be ready to take it");
        });
        running->HoldBackCanvases(*running->match, ShowMatchThroughPresentation(*running->match));
    } catch (const std::exception& error) {
        Log::Error("Match", "The match could not be set up: {}", error.what());
        running->End();
        result->complete.GameplayResultValidity = GameplayResultValidity::SetupFail;
        result->complete.MatchEarlyExitErrorCode = MatchEarlyExitErrorCode::SetupFail;
        co_return result;
    }
    // Disposing the session ends the match wherever it is; a second dispose does nothing.
    std::weak_ptr<Running> weak = running;
    running->handle = std::make_shared<GameplaySessionHandle>(
        [weak] {
            if (auto alive = weak.lock())
                alive->End();
        },
        [weak] {
            // The playing field has the match: its HUD and controls show from here.
            if (auto alive = weak.lock())
                alive->ShowCanvases();
        });
    result->handle = running->handle;
    if (ScriptedKeyboardPerson && !tutorial) {
        running->person = std::make_unique<ai::KeyboardPerson>();
        running->person->Watch(running->match->GameplayInput());
        StartRoutine([](std::weak_ptr<Running> weak) -> Task<> {
            bool scored = false;
            for (;;) {
                auto running = weak.lock();
                if (!running || running->ended || running->person == nullptr || running->match->IsDone()) {
                    if (running && running->person != nullptr)
                        Log::Info("Match", "The scripted person: {}", running->person->Report());
                    co_return;
                }
                const auto* client = running->match->Match().Client();
                const bool openPlay =
                    client != nullptr && client->CurrentClientState() == ClientMatchStateName::Running;
                if (!scored && client != nullptr && HasScored(*client)) {
                    scored = true;
                    const MatchScore score = client->MatchStatus()->MatchScore();
                    Log::Info("Match", "The scripted person's side scored: {} - {}", score.HomeScore,
                              score.AwayScore);
                }
                // He plays until his side has scored: one goal for the windows to agree on, and the match
                // clock, which stops for each goal, still runs out in its time.
                running->person->Frame(openPlay && !scored, Clock::Main().Time());
                running.reset();  // not kept over the wait: ending the match frees it
                co_await Scheduler::NextFrame();
            }
        }(weak));
    }
    StartRoutine([](std::shared_ptr<Running> running) -> Task<> {
        while (!running->ended && !running->match->IsDone()) {
            running->TryQuit();
            co_await Scheduler::NextFrame();
        }
        if (!running->ended)
            running->handle->Complete(*running->match->Match().Result());
    }(running));
    co_return result;
}

void WindowGameplayLauncher::OnDestroy() {
    if (_running)
        _running->End();
    Behaviour::OnDestroy();
}

}  // namespace orvo
