// The match camera: decides every frame and on each match event which virtual camera is live (main, shot,
// goal scored, the celebration's side camera) and where it looks. It frames the local user's controlled
// footballer and the ball, leads towards the attacked goal in possession, widens with their distance,
// zooms for shots and turns the goal camera to the scoring side. Every change goes through the camera
// manager (IGameplayCameraManager); nothing here touches the rig directly.
#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/net/network_runner.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/camera/camera_configuration.h"
#include "match/presentation/camera/gameplay_camera_manager.h"

namespace orvo {

class IClassicCameraController {
public:
    virtual ~IClassicCameraController() = default;
    virtual void OnMatchStarted() = 0;
    virtual void OnMatchFinished() = 0;
    virtual void OnWaitForKickOff() = 0;
    virtual void OnKickOff() = 0;
    virtual void OnGoalScored(TeamSide scoringSide) = 0;
    virtual void OnGoalCelebration(VirtualCamera* goalCelebrationCamera) = 0;
    virtual void DisableGoalScoredCamera() = 0;
};

class IGameplayCameraController {
public:
    virtual ~IGameplayCameraController() = default;
    virtual void OnControlledPlayerChanged(const IReadOnlyBasePlayer* newPlayer) = 0;
    virtual void ShakeCamera(const MPCameraShakeData& shakeData) = 0;
};

class ClassicCameraController : public Behaviour,
                                public IClassicCameraController,
                                public IGameplayCameraController {
public:
    enum class GameplayState { None = 0, Kickoff = 1, MatchOngoing = 2, GoalCelebration = 3 };
    enum class ClassicCameraType { None = 0, Main = 1, Shot = 2, GoalScored = 3, GoalCelebration = 4 };

    // Set by the scene: the rig driver as content names it, or any IGameplayCameraManager in code.
    Ref<GameplayCameraManager> _gameplayCameraManagerComponent;
    IGameplayCameraManager* _gameplayCameraManager = nullptr;
    Ref<VirtualCamera> _mainGameplayCamera, _chargedShotCamera, _goalScoredCamera;
    std::uint32_t _gameplayCullingMask = 0xFFFFFFFFu;
    std::uint32_t _goalCelebrationMask = 0xFFFFFFFFu;
    const CameraConfiguration* _cameraConfiguration = nullptr;  // the settings asset's when none is set

    /// Once per match when the client's set-up completes. `shakes` is the local user's shake relay, or
    /// none when any link to it is missing.
    /// The runner whose footballer and ball the camera follows; once it stops, the camera holds still and
    /// lets them go. Without one (tests) the camera follows whatever it was given.
    void SetNetworkRunner(NetworkRunner* runner) {
        _runner = Ref<NetworkRunner>(runner);
        _hasRunner = runner != nullptr;
    }
    void Initialize(const IReadOnlyBasePlayer* localControlledPlayer, const IReadOnlyGoal* oppositionGoal,
                    const IReadOnlySoccerBall* ball, ICameraShakeController* shakes);

    void OnMatchStarted() override;
    void OnMatchFinished() override;
    void OnWaitForKickOff() override;
    void OnKickOff() override;
    void OnGoalScored(TeamSide scoringSide) override;
    void OnGoalCelebration(VirtualCamera* goalCelebrationCamera) override;
    void DisableGoalScoredCamera() override;
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* newPlayer) override;
    void ShakeCamera(const MPCameraShakeData& shakeData) override;

    /// The per-frame rule over a frame of `deltaTime` seconds.
    void Tick(float deltaTime);

    GameplayState State() const { return _gameplayState; }
    ClassicCameraType CurrentCameraType() const { return _currentCameraType; }
    bool IsDoingAreaZoneTransition() const { return _isDoingAreaZoneTransition; }

    /// The focus the camera tracks for footballer `p` and ball (or holder) `b`; updates the side-area flag.
    glm::vec3 CalculateCameraFocus(glm::vec3 p, glm::vec3 b, bool focusOnPlayerOnly);
    float CalculateCameraDistance(glm::vec3 p, glm::vec3 b, bool focusOnPlayerOnly) const;
    /// One step of the framing's target offset from `current` towards the camera's place `target`.
    glm::vec3 FollowStep(glm::vec3 current, glm::vec3 target, float deltaTime) const;

protected:
    int ExecutionOrder() const override { return 8000; }  // after the footballers move, before the rig
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const CameraConfiguration& Config() const;
    void KickOffSetup();
    void EnableShotCamera();
    void DisableShotCamera();
    void Unsubscribe();

    GameplayState _gameplayState = GameplayState::None;
    ClassicCameraType _currentCameraType = ClassicCameraType::None;
    TeamSide _localTeamSide = TeamSide::None;
    bool _disableGoalScoredCamera = false;
    Ref<NetworkRunner> _runner;  // the footballer and the ball are the runner's: they go with it
    bool _hasRunner = false;
    const IReadOnlyBasePlayer* _localControlledPlayer = nullptr;
    const IReadOnlySoccerBall* _ball = nullptr;
    const IReadOnlyGoal* _oppositionGoal = nullptr;
    bool _isDoingAreaZoneTransition = false;
    bool _isControllingGoalkeeper = false;
    ICameraShakeController* _shakes = nullptr;
    // The shake's own object when it is one (the game mode's): it may be destroyed before this controller.
    Ref<Object> _shakesObject;
    bool _shakesIsObject = false;
    int _shakeListener = 0;

    ORVO_TYPE(ClassicCameraController, Behaviour);
};

}  // namespace orvo
