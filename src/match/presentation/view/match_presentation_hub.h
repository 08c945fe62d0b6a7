// What a client shows of its match: the hub the client match states and the local client manager talk to
// (IMatchPresentation). It hands each phase to the match camera, the HUD, the goal celebrations and the
// selection markers, binds them once the local user exists, and releases the output camera's in-match
// flag when the match scene goes, however the match ended.
#pragma once
#include <optional>
#include <vector>

#include "assets/vfx/fx_key.h"
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/client/local_client_manager.h"
#include "match/client/match_presentation.h"
#include "match/presentation/camera/classic_camera_controller.h"
#include "match/presentation/celebration/goal_celebration_manager.h"
#include "match/presentation/hud/ui_gameplay.h"
#include "match/presentation/markers/ui_team_selection.h"
#include "match/presentation/postmatch/post_match_manager.h"

namespace orvo {

class CrowdController;
class IClientGameplayEvents;
class PitchFXController;
class Scene;

class MatchPresentationHub : public Behaviour, public IMatchPresentation {
public:
    Ref<ClassicCameraController> _cameraController;
    Ref<UIGameplay> _uiGameplay;
    Ref<GoalCelebrationManager> _goalCelebrationManager;
    Ref<UITeamSelection> _homeSelection, _awaySelection;
    Ref<PostMatchManager> _postMatchManager;
    Ref<VirtualCamera> _postMatchCamera;  // inactive until the match is over
    Ref<VirtualCamera> _tutorialExitCamera;  // optional; inactive until the tutorial is over

    /// What the playing-field screen does with a finished match before the post-match screen: the squad on
    /// the post-match spots and a hard cut to the post-match camera.
    void ShowPostMatch(const GameplayResult& result);

    /// The client whose match this shows; it is told to use this hub.
    void Attach(LocalClientManager& client);
    presentation::LocalFootballerManager& Footballers() { return _footballers; }
    UIGameplayManager& GameplayManager() { return _uiGameplayManager; }
    bool IsBound() const { return _bound; }
    /// The goal explosion the last goal played (the key its team's set-up names); none before a goal.
    std::optional<FXKey> LastGoalExplosion() const { return _lastGoalExplosion; }

    void InitializeCamera(const IReadOnlyBasePlayer* controlled) override;
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) override;
    void OnMatchStarted() override;
    void OnWaitForKickOff() override;
    void OnKickOff() override;
    void OnGoalScored(TeamSide scoringSide) override;
    void OnMatchFinished() override;
    void SetKickOffPanelVisible(bool visible) override;
    void SetMatchInfoPanelVisible(bool visible) override;
    void ShowGoalAnnouncement(TeamSide scoringSide, MatchScore score) override;
    void ClearGoalAnnouncement() override;
    void ShowMatchTransition() override;
    void PlayGoalCelebration(const GoalCelebrationGameData& data, NetworkBehaviourID scorer) override;
    void CleanUpCelebration() override;
    void SpawnCrowd() override;
    void DespawnCrowd() override;
    void SetCrowdAudioEnabled(bool enabled) override;
    void SetTutorialExitCamera(bool on) override;
    /// The stadium's crowd, when the scene has one.
    CrowdController* Crowd() const;

protected:
    int ExecutionOrder() const override { return -30; }  // after the match's frame, before the camera
    void Update() override;
    void OnDestroy() override;

private:
    void BindStadium(LocalClientManager& client, IClientGameplayEvents* events);
    Ref<CrowdController> _crowd;
    Ref<PitchFXController> _pitchFX;
    /// Loads the home and the away team's pitch halves for the match; one that fails is logged and left out.
    void LoadPitchScenes(const GameplayData& data);
    std::vector<Ref<Scene>> _pitchScenes;

    void Bind(LocalClientManager& client);
    void ShowGoal(const IReadOnlyBasePlayer* scorer);
    /// The scoring player's team's goal explosion at the ball.
    void PlayGoalExplosion(const IReadOnlyBasePlayer* scorer, TeamSide scoringTeam);

    LocalClientManager* Client() const;

    Ref<LocalClientManager> _client;  // may go before the hub
    presentation::LocalFootballerManager _footballers;
    UIGameplayManager _uiGameplayManager;
    bool _bound = false;
    bool _celebrationsLoading = false;
    bool _textsLoading = false;
    bool _goalShown = false;
    std::optional<FXKey> _lastGoalExplosion;
    std::vector<Disposable> _subscriptions;

    ORVO_TYPE(MatchPresentationHub, Behaviour);
};

}  // namespace orvo
