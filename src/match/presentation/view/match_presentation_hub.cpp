/*
 * Passes a running match on to the camera, HUD, crowd, pitch effects and celebrations. Attach
 * records the client, and Update then waits each frame until the texts, user, match status and
 * runner are ready before it calls Bind once. Bind finds the stadium objects, hands out the shared
 * pointers and subscribes to the gameplay events. From then on goals arrive through those events
 * and meet in ShowGoal, while the other phases come in as calls from outside. Collaborators are
 * held as Refs and checked at each use, so a scene without a crowd or HUD simply shows less.
 * OnDestroy undoes the bindings.
 */
#include "match/presentation/view/match_presentation_hub.h"

#include "assets/vfx/fx_manager.h"
#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_object.h"
#include "match/client/local_client_manager.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/touch/cooldown_indicators.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/presentation/camera/camera_manager.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "match/presentation/stadium/goalpost_flash.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundation/settings/local_game_settings_manager.h"

namespace orvo {

ORVO_REGISTER(MatchPresentationHub) {
    // The eight registered fields are the references set from outside. What the hub finds or
    // builds while running, such as _crowd, _pitchFX and _pitchScenes, is not registered.
    type.Field("_cameraController", &MatchPresentationHub::_cameraController)
        .Field("_uiGameplay", &MatchPresentationHub::_uiGameplay)
        .Field("_goalCelebrationManager", &MatchPresentationHub::_goalCelebrationManager)
        .Field("_homeSelection", &MatchPresentationHub::_homeSelection)
        .Field("_awaySelection", &MatchPresentationHub::_awaySelection)
        .Field("_postMatchManager", &MatchPresentationHub::_postMatchManager)
        .Field("_postMatchCamera", &MatchPresentationHub::_postMatchCamera)
        .Field("_tutorialExitCamera", &MatchPresentationHub::_tutorialExitCamera);
}

// Must run before the hub does anything: until _client is set, Update returns at once. The
// celebration cameras are wired here because the first Update after this starts the celebrations'
// Initialize.
void MatchPresentationHub::Attach(LocalClientManager& client) {
    _client = Ref<LocalClientManager>(&client);
    client.SetPresentation(this);
    if (GoalCelebrationManager* celebrations = _goalCelebrationManager.Get()) {
        celebrations->cameras = _cameraController.Get();
    }
    if (PostMatchManager* postMatch = _postMatchManager.Get()) {
        // Passes the address of a member, so the post-match manager must not use it after the hub
        // is gone. The models themselves may be filled in through Footballers().
        postMatch->Initialize(&_footballers);
    }
}

LocalClientManager* MatchPresentationHub::Client() const {
    return _client.Get();
}

// Runs start-up in stages, then feeds the match clock to the pitch effects. The stages are polled
// every frame because client, texts, user, status and runner become available at different times.
// While the texts are still loading it returns early, so neither the binding nor the pitch tick is
// reached.
void MatchPresentationHub::Update() {
    LocalClientManager* client = Client();
    if (client == nullptr) {
        return;
    }
    if (!_celebrationsLoading && _goalCelebrationManager != nullptr) {
        // Set before the routine starts and never cleared, so the celebrations are initialised
        // once per hub however many frames the loading takes. This does not wait for the texts.
        _celebrationsLoading = true;
        StartRoutine(_goalCelebrationManager->Initialize(client->Data(), &_footballers));
    }
    LocalizationSystem& texts = LocalizationSystem::Main();
    if (!texts.IsInitialized()) {
        // A match started without the boot sequence (the window's match, the lab): the HUD's texts first.
        if (!_textsLoading) {
            _textsLoading = true;
            StartRoutine(texts.InitializeAsync());
        }
        return;
    }
    // Bind dereferences the match status and hands the runner and the user's controllers on, so
    // all three must exist first. On a frame where one is still null, nothing is bound and the
    // next frame tries again.
    if (!_bound && client->User() != nullptr && client->MatchStatus() != nullptr &&
        client->Runner() != nullptr) {
        Bind(*client);
    }
    // The last seconds follow the match clock.
    if (PitchFXController* pitchFX = _pitchFX.Get(); pitchFX != nullptr && client->MatchStatus() != nullptr)
        pitchFX->Tick(*client->MatchStatus());
}

void MatchPresentationHub::Bind(LocalClientManager& client) {
    // Never reset, so a hub binds to one match only; a second Bind would add every subscription
    // again.
    _bound = true;
    NetworkRunner* runner = client.Runner();
    // May be null. The HUD and the selection markers receive it as it is, while the hub's own
    // subscriptions further down are then left out.
    IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents();
    BindStadium(client, events);
    if (UIGameplay* hud = _uiGameplay.Get()) {
        hud->Initialize(*client.MatchStatus(), client.Data(), client.GetMatchQualityRelay(), runner, events);
        // The HUD's cooldown indicators stand in for the on-screen controls: the input shows one or the other.
        auto* input = dynamic_cast<GameplayInputManager*>(client.GameplayInput());
        // The argument true widens the search to inactive children, so indicators that start
        // hidden are found too.
        auto* indicators = hud->GetSceneObject().GetComponentInChildren<UICooldownIndicators>(true);
        if (input != nullptr && indicators != nullptr) {
            input->SetCooldownIndicators(indicators);
            if (input->Visible())
                indicators->Object().SetActive(false);  // the on-screen controls show already
            else
                input->SetVisible(false);  // hides them with on-screen controls, shows them without
        }
    }
    if (GoalCelebrationManager* celebrations = _goalCelebrationManager.Get()) {
        celebrations->SetNetworkRunner(runner);
    }
    const IClientPlayingFieldLocator* field = client::MatchSystems::PlayingFieldLocator();
    for (auto [side, selection] :
         {std::pair{TeamSide::Home, _homeSelection.Get()}, {TeamSide::Away, _awaySelection.Get()}}) {
        ITeamController* controller = client.GetTeamController(side);
        if (controller != nullptr) {
            // The callback captures this, so its Disposable is kept in _subscriptions and dropped
            // in OnDestroy. Both sides' controllers report to the same handler, and a side without
            // a controller is skipped.
            _subscriptions.push_back(controller->ControlledPlayerChanged.Subscribe(
                *this, [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); }));
        }
        if (selection != nullptr) {
            // The side and the ball are set before Initialize, so the marker has them when it
            // starts. Without a playing field, the ball and the team are passed as null.
            selection->_teamSide = side;
            selection->ball = field != nullptr ? field->GetSoccerBall() : nullptr;
            selection->Initialize(runner, controller, field != nullptr ? field->GetTeam(side) : nullptr,
                                  events, client.IsLocalHumanTeamSide(side));
        }
    }
    if (events != nullptr) {
        _uiGameplayManager.Initialize(*events);
        // The ball in a goal: the goal camera, the scoring side's board with the score, no match info. A
        // goal booked without the ball crossing the line (a scripted match) shows the same, once per goal.
        _subscriptions.push_back(events->BallEnteredGoalBoundsEvent.Subscribe(
            *this, [this](TeamSide, glm::vec3, const IReadOnlyBasePlayer* scorer) { ShowGoal(scorer); }));
        _subscriptions.push_back(events->GoalScoredMatchStateEvent.Subscribe(
            *this, [this](TeamSide, const IReadOnlyBasePlayer* scorer) { ShowGoal(scorer); }));
    }
}

// Reached from two events that can both report the same goal. Whichever comes first sets
// _goalShown and shows everything; the second finds the flag set and returns. OnWaitForKickOff
// clears the flag, which makes the next goal showable.
void MatchPresentationHub::ShowGoal(const IReadOnlyBasePlayer* scorer) {
    const IMatchStatus* status = Client() != nullptr ? Client()->MatchStatus() : nullptr;
    if (status == nullptr || _goalShown) {
        return;
    }
    // A tutorial announces its goals itself on the HUD and plays straight on: no goal camera and no board of
    // the match's own. The scoreboard goes as at any goal; no kick-off brings it back, so the drills' goals
    // never read as a score (the final whistle shows the tutorial's result). The crowd cheers.
    if (Client()->Data().MPGameModeName == MPGameModeName::FTUE) {
        if (CrowdController* crowd = _crowd.Get())
            crowd->OnTeamScored(status->LastGoalScoredData().ScoringTeam == TeamSide::Home);
        SetMatchInfoPanelVisible(false);
        return;
    }
    _goalShown = true;
    // Both subscriptions ignore the side their event carries. The side is read from the match
    // status instead, so camera, board and explosion all work from the same record as the score.
    TeamSide scoring = status->LastGoalScoredData().ScoringTeam;
    OnGoalScored(scoring);
    ShowGoalAnnouncement(scoring, status->MatchScore());
    SetMatchInfoPanelVisible(false);
    PlayGoalExplosion(scorer, scoring);
}

// Picks the team's effect, works out where it goes and plays it if it is loaded. Example: a Home
// player puts the ball into his own net. scoringTeam is Away, but scorer->TeamSide() is Home, so
// the home team's explosion plays. With no scorer the scoring side decides.
void MatchPresentationHub::PlayGoalExplosion(const IReadOnlyBasePlayer* scorer, TeamSide scoringTeam) {
    // The scorer's own team's explosion (an own goal explodes in the scorer's colours).
    const TeamSide team = scorer != nullptr ? scorer->TeamSide() : scoringTeam;
    // A side that is neither Home nor Away has no team data to read. Without this check the choice
    // below would treat it as Away.
    if (team != TeamSide::Home && team != TeamSide::Away) {
        return;
    }
    const GameplayData& data = Client()->Data();
    const GameTeamGoalExplosionData& explosion =
        (team == TeamSide::Home ? data.homeTeam : data.awayTeam).GoalExplosionData;
    const FXKey key = GoalExplosionKey(explosion.GoalExplosionId);
    // Stored before the check for a loaded effect, so LastGoalExplosion() reports the key the
    // set-up names even when nothing is played.
    _lastGoalExplosion = key;
    const IClientPlayingFieldLocator* field = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlySoccerBall* ball = field != nullptr ? field->GetSoccerBall() : nullptr;
    glm::vec3 at = ball != nullptr ? ball->Position() : glm::vec3(0);
    // Other positioning types keep the ball's place but drop to the ground: a ball at (3, 1.2, 50)
    // gives (3, 0, 50), while BallPosition keeps the 1.2. Without a ball the effect goes to the
    // origin.
    if (explosion.GoalExplosionPositioningType != GoalExplosionGameplayPositioningType::BallPosition) {
        at.y = 0;
    }
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects || !effects->IsLoaded(key)) {
        Log::Info("MatchPresentationHub", "goal explosion {}: no effect loaded to play", FXKeyName(key));
        return;
    }
    effects->PlayVfx(key, at);  // not kept: it ends by itself
}

// Gathers what the camera frames. The goal is the one the controlled footballer attacks, so with
// nobody controlled it is null, as it is without a playing field. The ball, shake controller and
// runner may be null too; each is looked up separately and one missing does not stop the others.
void MatchPresentationHub::InitializeCamera(const IReadOnlyBasePlayer* controlled) {
    ClassicCameraController* camera = _cameraController.Get();
    if (camera == nullptr) {
        return;
    }
    const IClientPlayingFieldLocator* field = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlyGoal* goal = field != nullptr && controlled != nullptr
                                    ? field->GetOppositionGoal(controlled->TeamSide())
                                    : nullptr;
    const IReadOnlySoccerBall* ball = field != nullptr ? field->GetSoccerBall() : nullptr;
    const IBaseUser* user = Client() != nullptr ? Client()->User() : nullptr;
    camera->Initialize(controlled, goal, ball, user != nullptr ? user->CameraShakeController() : nullptr);
    camera->SetNetworkRunner(Client() != nullptr ? Client()->Runner() : nullptr);
    Log::Info("MatchPresentationHub", "match camera live: following {}, ball {}, camera shake {}",
              controlled != nullptr ? "the controlled footballer" : "nobody",
              ball != nullptr ? "framed" : "absent",
              user != nullptr && user->CameraShakeController() != nullptr ? "on" : "off");
}

void MatchPresentationHub::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnControlledPlayerChanged(player);
    }
}

void MatchPresentationHub::OnMatchStarted() {
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnMatchStarted();
    }
    // The output camera is told separately from the match camera. OnDestroy later gives it the
    // matching OnMatchTornDown.
    if (Ref<CameraManager> output = CameraManager::Instance(); output != nullptr) {
        output->OnMatchStarted();
    }
}

void MatchPresentationHub::BindStadium(LocalClientManager& client, IClientGameplayEvents* events) {
    // The stadium belongs to the match's scene: its crowd and goal posts are found there, not handed in.
    const SceneManager& scenes = SceneManager::Main();
    // An empty result is allowed: every later use goes through _crowd.Get() and does nothing when
    // the stadium has no crowd.
    _crowd = Ref<CrowdController>(scenes.FindObjectOfType<CrowdController>());
    if (CrowdController* crowd = _crowd.Get()) {
        crowd->InitializeCrowdSpawning(client.MatchStatus());
        // Each person hears the supporters of their own side.
        crowd->RegisterGameplayEvents(events, client.User() != nullptr ? client.User()->CrowdController() : nullptr);
    }
    // Each team's pitch brings its own music and last seconds: the home team's into the home half, the away
    // team's into the away half. Whose music plays is the person's choice in the settings.
    LoadPitchScenes(client.Data());
    _pitchFX = Ref<PitchFXController>(scenes.FindObjectOfType<PitchFXController>());
    if (PitchFXController* pitchFX = _pitchFX.Get()) {
        pitchFX->SetGameplayData(client.Data());
        Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
        pitchFX->Subscribe(events, settings.Get());
        // Bound once the kick-off is under way (a slow start): what the missed events would have done.
        const MatchStateName state = client.MatchStatus()->MatchState();
        // Replays by state. Bound during Kickoff, only OnReadyForKickOff is made up for; bound
        // during Running or GoalScored, OnKickOff follows it, in the order a live match would
        // give. In other states nothing is replayed, and the subscription just made delivers the
        // events. Home is passed in both calls whichever side kicks off.
        if (events != nullptr && (state == MatchStateName::Kickoff || state == MatchStateName::Running ||
                                  state == MatchStateName::GoalScored)) {
            pitchFX->OnReadyForKickOff(TeamSide::Home);
            if (state != MatchStateName::Kickoff)
                pitchFX->OnKickOff(true, TeamSide::Home);
        }
    }
    GoalpostFlashController* flash = scenes.FindObjectOfType<GoalpostFlashController>();
    if (flash != nullptr && events != nullptr)
        flash->Initialize(*events);
}

void MatchPresentationHub::LoadPitchScenes(const GameplayData& data) {
    SceneManager& scenes = SceneManager::Main();
    for (const GameTeamData* team : {&data.homeTeam, &data.awayTeam}) {
        if (team->PitchData.PitchSceneName.empty())
            continue;  // a match set up without pitches plays on the stadium alone
        const std::string name = PitchFXController::PredictLoadedPitchSceneName(team->PitchData);
        // A scene that is already there is used but not added to _pitchScenes, so OnDestroy leaves
        // it loaded. The same check stops a second load when both teams' names come out equal.
        if (scenes.GetScene(name) != nullptr)
            continue;
        try {
            // Recorded only once LoadScene has returned. If it throws, nothing is added, and the
            // loop carries on with the other team's half.
            _pitchScenes.push_back(Ref<Scene>(&scenes.LoadScene(name, LoadSceneMode::Additive)));
        } catch (const std::exception& error) {
            // A pitch that cannot be shown costs its music and last seconds, never the match.
            Log::Warning("MatchPresentationHub", "the pitch half \"{}\" is not shown: {}", name, error.what());
        }
    }
}

void MatchPresentationHub::OnWaitForKickOff() {
    _goalShown = false;
    if (CrowdController* crowd = _crowd.Get())
        crowd->ResetAllToIdle();
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnWaitForKickOff();
    }
}

void MatchPresentationHub::OnKickOff() {
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnKickOff();
    }
}

// Also called by ShowGoal for an ordinary goal. A tutorial goal bypasses it and cheers the crowd
// directly, because this would move the camera as well.
void MatchPresentationHub::OnGoalScored(TeamSide scoringSide) {
    if (CrowdController* crowd = _crowd.Get())
        crowd->OnTeamScored(scoringSide == TeamSide::Home);
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnGoalScored(scoringSide);
    }
}

void MatchPresentationHub::OnMatchFinished() {
    if (CrowdController* crowd = _crowd.Get())
        crowd->OnMatchComplete();
    if (ClassicCameraController* camera = _cameraController.Get()) {
        camera->OnMatchFinished();
    }
}

void MatchPresentationHub::SetKickOffPanelVisible(bool visible) {
    if (UIGameplay* hud = _uiGameplay.Get(); hud != nullptr && hud->ObjKickOffPanel() != nullptr) {
        hud->ObjKickOffPanel()->SetActive(visible);
    }
}

void MatchPresentationHub::SetMatchInfoPanelVisible(bool visible) {
    if (UIGameplay* hud = _uiGameplay.Get(); hud != nullptr && hud->GetUIMatchInfoPanel() != nullptr) {
        hud->GetUIMatchInfoPanel()->SetVisible(visible);
    }
}

void MatchPresentationHub::ShowGoalAnnouncement(TeamSide scoringSide, MatchScore score) {
    if (UIGameplay* hud = _uiGameplay.Get(); hud != nullptr && hud->UIGoalAnnouncementPanel() != nullptr) {
        // Exactly one board is switched on: a Home goal gives (true, false), any other side
        // (false, true).
        hud->UIGoalAnnouncementPanel()->SetUITextScores(score);
        hud->UIGoalAnnouncementPanel()->SetUIBoxBoardsVisible(scoringSide == TeamSide::Home,
                                                              scoringSide != TeamSide::Home);
    }
}

void MatchPresentationHub::ClearGoalAnnouncement() {
    if (UIGameplay* hud = _uiGameplay.Get(); hud != nullptr && hud->UIGoalAnnouncementPanel() != nullptr) {
        hud->UIGoalAnnouncementPanel()->SetUITextScores(std::string(), std::string());
        hud->UIGoalAnnouncementPanel()->SetUIBoxBoardsVisible(false, false);
    }
}

void MatchPresentationHub::ShowMatchTransition() {
    if (UIGameplay* hud = _uiGameplay.Get(); hud != nullptr && hud->MatchTransitionPanel() != nullptr) {
        hud->MatchTransitionPanel()->DisplayMatchTransitionScreen();
    }
}

void MatchPresentationHub::PlayGoalCelebration(const GoalCelebrationGameData& data,
                                               NetworkBehaviourID scorer) {
    if (GoalCelebrationManager* celebrations = _goalCelebrationManager.Get()) {
        celebrations->Play(data.GoalCelebrationId, scorer, data.GoalCelebrationOverrideId);
    }
}

void MatchPresentationHub::CleanUpCelebration() {
    if (GoalCelebrationManager* celebrations = _goalCelebrationManager.Get()) {
        celebrations->CleanupAndDisable();
    }
}

// Only a match played to its finish outside the tutorial gets here; other results return before
// anything changes. The footballers are placed first, so they stand ready when the cameras switch.
void MatchPresentationHub::ShowPostMatch(const GameplayResult& result) {
    if (result.IsFTUESession || result.ResultType != GameplayResultType::Finish) {
        return;
    }
    if (PostMatchManager* postMatch = _postMatchManager.Get()) {
        postMatch->DisplayPostMatchCharacters(result);
    }
    if (Ref<CameraManager> output = CameraManager::Instance(); output != nullptr) {
        output->EnablePostMatchCamera();
    }
    if (VirtualCamera* camera = _postMatchCamera.Get()) {
        // The camera's object starts inactive, so it is activated before it is given priority.
        camera->GetSceneObject().SetActive(true);
        camera->Prioritize();
    }
}

CrowdController* MatchPresentationHub::Crowd() const { return _crowd.Get(); }

void MatchPresentationHub::SpawnCrowd() {
    // Spawning over a crowd already seated would seat a second one on the same places.
    CrowdController* crowd = _crowd.Get();
    const LocalClientManager* client = Client();
    // Both sides must be empty. If even one still has agents the call does nothing, so it can be
    // repeated without doubling the crowd.
    if (crowd != nullptr && client != nullptr && crowd->HomeTeamAgents().empty() && crowd->AwayTeamAgents().empty())
        crowd->InitializeCrowdSpawning(client->MatchStatus());
}

void MatchPresentationHub::DespawnCrowd() {
    if (CrowdController* crowd = _crowd.Get())
        crowd->DespawnCrowd();
}

void MatchPresentationHub::SetCrowdAudioEnabled(bool enabled) {
    if (CrowdController* crowd = _crowd.Get())
        crowd->IsCrowdAudioEnabled = enabled;
}

// Switching on uses the post-match mode of the output camera but frames with the tutorial's own
// camera, which is optional. Only the match camera hears that the match is finished; unlike
// OnMatchFinished, the crowd is not told. Switching off ends the output camera's post-match mode
// and leaves the exit camera's object as it is.
void MatchPresentationHub::SetTutorialExitCamera(bool on) {
    Ref<CameraManager> output = CameraManager::Instance();
    if (!on) {
        if (output != nullptr)
            output->DisablePostMatchCamera();
        return;
    }
    if (ClassicCameraController* camera = _cameraController.Get())
        camera->OnMatchFinished();
    if (output != nullptr)
        output->EnablePostMatchCamera();
    if (VirtualCamera* camera = _tutorialExitCamera.Get()) {
        camera->GetSceneObject().SetActive(true);
        camera->Prioritize();
    }
}

void MatchPresentationHub::OnDestroy() {
    // Goes first, so no gameplay event can call into the hub while the rest is taken down.
    _subscriptions.clear();
    // The pitch halves came with this match and go with it.
    for (const Ref<Scene>& pitch : _pitchScenes)
        if (Scene* scene = pitch.Get(); scene != nullptr && scene->IsLoaded())
            scene->Manager().UnloadScene(*scene);
    _pitchScenes.clear();
    // Runs even if the hub never reached Bind, so DeInit has to cope with a manager that was never
    // initialised.
    _uiGameplayManager.DeInit();
    if (Ref<CameraManager> output = CameraManager::Instance(); output != nullptr) {
        output->OnMatchTornDown();
    }
    // The client may already have gone. If it is still there, it must drop its pointer to this
    // hub, which would otherwise dangle.
    if (LocalClientManager* client = Client()) {
        client->SetPresentation(nullptr);
    }
}

}  // namespace orvo
