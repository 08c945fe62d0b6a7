/*
 * Turns match events and a per-frame tick into camera manager calls. The events set the gameplay
 * state and may switch cameras; Tick reads that state, swaps between the main and shot cameras,
 * then places focus, distance and target offset. A camera type is recorded only after the manager
 * has accepted the switch, so a refused switch leaves the old type standing. CalculateCameraFocus
 * must run before FollowStep in a frame, because it updates the side-area flag that picks the
 * follow speed. Initialize hands over the player, goal, ball and shake relay, and Tick does
 * nothing without a player, a ball and a manager.
 */
#include "match/presentation/camera/classic_camera_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/shared/match_records.h"

namespace orvo {

// The name "_gameplayCameraManager" binds to the component reference, not to the raw interface
// pointer of the same name; Awake copies one into the other.
ORVO_REGISTER(ClassicCameraController) {
    type.Field("_gameplayCameraManager", &ClassicCameraController::_gameplayCameraManagerComponent)
        .Field("_mainGameplayCamera", &ClassicCameraController::_mainGameplayCamera)
        .Field("_chargedShotCamera", &ClassicCameraController::_chargedShotCamera)
        .Field("_goalScoredCamera", &ClassicCameraController::_goalScoredCamera)
        .Field("_gameplayCullingMask", &ClassicCameraController::_gameplayCullingMask)
        .Field("_goalCelebrationMask", &ClassicCameraController::_goalCelebrationMask);
}

namespace {

/// The engine's approximate float equality: within a millionth of the larger magnitude, or within eight
/// times the smallest positive float.
bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b)) * 1e-6f;
    return std::fabs(b - a) < std::max(scale, std::numeric_limits<float>::denorm_min() * 8);
}

bool IsShotStateKey(ActionStateKey key) {
    return key == ActionStateKey::ShotBuildUp || key == ActionStateKey::Shot;
}

}  // namespace

// Settings given in code win; otherwise the shared ones are looked up on each call.
const CameraConfiguration& ClassicCameraController::Config() const {
    return _cameraConfiguration != nullptr ? *_cameraConfiguration : CameraConfiguration::Get();
}

// Remembers the local side, which later decides whose player changes are accepted. Tick stays idle
// afterwards until a match event moves the state off None.
void ClassicCameraController::Initialize(const IReadOnlyBasePlayer* localControlledPlayer,
                                         const IReadOnlyGoal* oppositionGoal, const IReadOnlySoccerBall* ball,
                                         ICameraShakeController* shakes) {
    _localControlledPlayer = localControlledPlayer;
    _oppositionGoal = oppositionGoal;
    _ball = ball;
    _localTeamSide = localControlledPlayer != nullptr ? localControlledPlayer->TeamSide() : TeamSide::None;
    _gameplayState = GameplayState::None;
    _currentCameraType = ClassicCameraType::None;
    if (_gameplayCameraManager != nullptr) {
        _gameplayCameraManager->Initialize();
    }
    // Drops any earlier subscription first, so calling Initialize twice cannot leave two listeners
    // that each play the same shake.
    Unsubscribe();
    if (shakes != nullptr) {
        _shakes = shakes;
        // The relay is only known by its interface. If it is also an engine object, a reference to
        // it is kept so that Unsubscribe can tell whether it still exists.
        auto* object = dynamic_cast<Object*>(shakes);
        _shakesIsObject = object != nullptr;
        _shakesObject = object != nullptr ? Ref<Object>(object) : Ref<Object>();
        // The listener captures this controller, so it has to be removed before the controller
        // goes; OnDestroy does that.
        _shakeListener =
            shakes->AddCameraShakeRequested([this](const MPCameraShakeData& data) { ShakeCamera(data); });
    }
}

// A manager already set in code is kept; the scene's component only fills an empty slot.
void ClassicCameraController::Awake() {
    if (_gameplayCameraManager == nullptr) {
        _gameplayCameraManager = _gameplayCameraManagerComponent.Get();
    }
}

// Calls the relay only while it can still be reached. A relay that is not an engine object has no
// such check and must outlive the subscription. Clearing the fields makes a second call harmless.
void ClassicCameraController::Unsubscribe() {
    if (_shakes != nullptr && (!_shakesIsObject || _shakesObject.Get() != nullptr)) {
        _shakes->RemoveCameraShakeRequested(_shakeListener);
    }
    _shakes = nullptr;
    _shakesObject = nullptr;
    _shakesIsObject = false;
    _shakeListener = 0;
}

void ClassicCameraController::OnDestroy() {
    Unsubscribe();
}

void ClassicCameraController::OnMatchStarted() {
    _gameplayState = GameplayState::Kickoff;
    KickOffSetup();
}

// Also the way out of a goal celebration: it brings back the kickoff state, the main camera and
// the gameplay culling mask.
void ClassicCameraController::OnWaitForKickOff() {
    OnMatchStarted();
}

void ClassicCameraController::KickOffSetup() {
    if (_gameplayCameraManager == nullptr) {
        return;
    }
    // Restored before the switch, so the celebration's mask is gone even if the main camera cannot
    // be made live.
    _gameplayCameraManager->SetCullingMask(_gameplayCullingMask);
    if (!_gameplayCameraManager->TrySwitchCamera(_mainGameplayCamera.Get())) {
        return;
    }
    _currentCameraType = ClassicCameraType::Main;
    // These calls act on whichever camera is live, so they must follow the switch. The kickoff
    // damping holds until OnKickOff puts the default back.
    _gameplayCameraManager->StopShake();
    _gameplayCameraManager->TrySetCameraDamping(Config().m_ComposerDampingAtKickOff);
    _gameplayCameraManager->SetCameraFOV(Config().MainCameraFOV());
}

void ClassicCameraController::OnKickOff() {
    _gameplayState = GameplayState::MatchOngoing;
    if (_gameplayCameraManager != nullptr) {
        _gameplayCameraManager->TrySetCameraDamping(Config().m_ComposerDefaultDamping);
    }
}

// Once set, the flag is not cleared by this class. OnGoalScored then returns before changing the
// state, so the ordinary framing keeps running through goals.
void ClassicCameraController::DisableGoalScoredCamera() {
    _disableGoalScoredCamera = true;
    OnKickOff();
}

// With the state at None, Tick returns early; the live camera is left where it is.
void ClassicCameraController::OnMatchFinished() {
    _gameplayState = GameplayState::None;
    _currentCameraType = ClassicCameraType::None;
}

void ClassicCameraController::OnGoalScored(TeamSide scoringSide) {
    if (_disableGoalScoredCamera) {
        return;
    }
    // Set before the switch is tried, so Tick stops framing play even when there is no goal camera
    // to show.
    _gameplayState = GameplayState::GoalCelebration;
    if (_gameplayCameraManager == nullptr ||
        !_gameplayCameraManager->TrySwitchCamera(_goalScoredCamera.Get())) {
        return;
    }
    _currentCameraType = ClassicCameraType::GoalScored;
    _gameplayCameraManager->SetCameraFOV(Config().m_GoalScoredFov);
    float x = 0;
    if (_gameplayCameraManager->TryGetCameraFollowOffsetX(x)) {
        // The written offset stays on the camera, so its sign may be left over from an earlier
        // goal. Taking the magnitude first makes the side depend on the scorer alone: 6 or -6
        // becomes -6 for Home and 6 for Away.
        _gameplayCameraManager->TrySetCameraFollowOffsetX(scoringSide == TeamSide::Home ? -std::fabs(x)
                                                                                        : std::fabs(x));
    }
}

// Leaves the gameplay state as it is. A missing celebration camera changes nothing, not even the
// culling mask.
void ClassicCameraController::OnGoalCelebration(VirtualCamera* goalCelebrationCamera) {
    if (_gameplayCameraManager == nullptr ||
        !_gameplayCameraManager->TrySwitchCamera(goalCelebrationCamera)) {
        return;
    }
    _currentCameraType = ClassicCameraType::GoalCelebration;
    _gameplayCameraManager->SetCullingMask(_goalCelebrationMask);
    _gameplayCameraManager->StopShake();
}

void ClassicCameraController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* newPlayer) {
    // A null player or one from the other side is ignored, and the camera stays with the previous
    // footballer.
    if (newPlayer == nullptr || newPlayer->TeamSide() != _localTeamSide) {
        return;
    }
    _localControlledPlayer = newPlayer;
    _isControllingGoalkeeper = dynamic_cast<const IReadOnlyGoalKeeper*>(newPlayer) != nullptr;
}

void ClassicCameraController::ShakeCamera(const MPCameraShakeData& shakeData) {
    if (_gameplayCameraManager != nullptr) {
        _gameplayCameraManager->ShakeCamera(shakeData);
    }
}

void ClassicCameraController::Update() {
    Tick(Clock::Main().DeltaTime());
}

void ClassicCameraController::Tick(float deltaTime) {
    // The player, ball and goal are raw pointers to things that go with the runner, so they are
    // dropped before anything below reads them. Clearing the flag makes this happen once.
    if (_hasRunner && (_runner.Get() == nullptr || !_runner->IsRunning())) {
        _localControlledPlayer = nullptr;
        _ball = nullptr;
        _oppositionGoal = nullptr;
        _hasRunner = false;
    }
    if (_gameplayState == GameplayState::None || _gameplayState == GameplayState::GoalCelebration ||
        _localControlledPlayer == nullptr || _ball == nullptr || _gameplayCameraManager == nullptr) {
        return;
    }
    // The ball's state keeps the shot camera live after the player's own shot action has ended. If
    // a switch is refused, the type is unchanged and the next frame tries again.
    bool shotLive = IsShotStateKey(_localControlledPlayer->GetCurrentActionStateKey()) ||
                    _ball->GetState() == BallState::Shot;
    if (shotLive && _currentCameraType != ClassicCameraType::Shot) {
        EnableShotCamera();
    } else if (!shotLive && _currentCameraType == ClassicCameraType::Shot) {
        DisableShotCamera();
    }

    glm::vec3 p = _localControlledPlayer->Position();
    // A held ball is represented by its holder's position. When the controlled player is the
    // holder, both points coincide and the separation is 0.
    const IReadOnlyBasePlayer* owner = _ball->HasOwner() ? _ball->Owner() : nullptr;
    glm::vec3 b = owner != nullptr ? owner->Position() : _ball->Position();
    bool focusOnPlayerOnly = !_ball->IsActiveAndEnabled();

    glm::vec3 focus = CalculateCameraFocus(p, b, focusOnPlayerOnly);
    _gameplayCameraManager->SetCameraFocusPosition({focus.x, 0, focus.z});
    float distance = CalculateCameraDistance(p, b, focusOnPlayerOnly);
    _gameplayCameraManager->TrySetCameraDistance(distance);
    // The shot camera keeps the target offset it was given on the switch; only its focus and
    // distance are updated here.
    if (_currentCameraType == ClassicCameraType::Shot) {
        return;
    }
    // The camera's place is `distance` back along its view from the ground focus. With focus (10,
    // 0, 0), forward (0, -0.6, 0.8) and distance 20 it is (10, 12, -16).
    glm::vec3 stand = glm::vec3(focus.x, 0, focus.z) - _gameplayCameraManager->GetCameraForward() * distance;
    glm::vec3 offset{0};
    if (_gameplayCameraManager->TryGetCameraTargetOffset(offset)) {
        glm::vec3 next = FollowStep(offset, stand, deltaTime);
        // Only z is applied; the offset's x and y stay as they were.
        _gameplayCameraManager->TrySetCameraTargetZOffset(next.z);
    }
    if (Approximately(GetTransform().Position().x, stand.x)) {
        _isDoingAreaZoneTransition = false;
    }
}

// Picks a wanted point, shifts it for goalkeepers and possession, then limits it to the field's
// focus range. If the shot camera is live but neither shot case below applies, the point is the
// player's own position.
glm::vec3 ClassicCameraController::CalculateCameraFocus(glm::vec3 p, glm::vec3 b, bool focusOnPlayerOnly) {
    const CameraConfiguration& config = Config();
    glm::vec3 goal = _oppositionGoal != nullptr ? _oppositionGoal->Position() : glm::vec3(0);
    glm::vec3 c = p;
    if (!focusOnPlayerOnly) {
        ShotData shot;
        if (_currentCameraType != ClassicCameraType::Shot) {
            // A weight of 0 looks at the ball and 1 at the player: ball x 10, player x 0 and
            // weight 0.25 give 7.5.
            c = b + (p - b) * config.BallToPlayerCameraWeight();
        } else if (_localControlledPlayer != nullptr &&
                   _localControlledPlayer->GetCurrentActionStateKey() == ActionStateKey::ShotBuildUp) {
            c = p + (goal - p) * config.ChargingShotPlayerToGoalWeight();
        } else if (_ball != nullptr && _ball->GetState() == BallState::Shot && _ball->TryGetShotInfo(shot)) {
            c = b + (shot.shotDestination - b) * config.m_ShotBallToGoalWeight;
        }
        if (_isControllingGoalkeeper) {
            glm::vec3 v = goal - p;
            float length = glm::length(v);
            // A goalkeeper at the goal's position, or with no goal set there, would give a zero
            // length; the check avoids dividing by it.
            v = length > 0.00001f ? v / length : glm::vec3(0);
            c.x += v.x * config.m_GoalkeeperPassFocusOffset;
            c.z += v.z * config.m_GoalkeeperPassFocusOffset;
        }
        if (_localControlledPlayer != nullptr && _localControlledPlayer->HasPossession() &&
            !_isDoingAreaZoneTransition && _gameplayState == GameplayState::MatchOngoing) {
            float lead = config.m_AttackingCameraXOffsetMagnitude;
            c.x += _localControlledPlayer->TeamSide() == TeamSide::Home ? lead : -lead;
        }
    }
    glm::vec3 f{0};
    f.x = std::clamp(c.x, config.MinFocusX(), config.MaxFocusX());
    // Entering and leaving a side area use different limits, so the flag does not flicker at one
    // edge. Say the start is -30, the side focus -35 and the return range -25 to 25: x = -31 snaps
    // to -35 and sets the flag, -28 is used as it is with the flag still set, and -24 clears it.
    if (f.x <= config.m_MinStartSideAreaFocusX) {
        f.x = config.m_MinSideAreaFocusX;
        _isDoingAreaZoneTransition = true;
    } else if (f.x >= config.m_MaxStartSideAreaFocusX) {
        f.x = config.m_MaxSideAreaFocusX;
        _isDoingAreaZoneTransition = true;
    } else if (_isDoingAreaZoneTransition && f.x >= config.m_MinReturnToNormalFocusX &&
               f.x <= config.m_MaxReturnToNormalFocusX) {
        _isDoingAreaZoneTransition = false;
    }
    f.z = std::clamp(c.z, config.MinFocusZ(), config.MaxFocusZ());
    return f;
}

float ClassicCameraController::CalculateCameraDistance(glm::vec3 p, glm::vec3 b,
                                                       bool focusOnPlayerOnly) const {
    const CameraConfiguration& config = Config();
    float d = focusOnPlayerOnly ? 0.0f : glm::length(p - b);
    float span = config.MaxBallToPlayerDistance() - config.MinBallToPlayerDistance();
    // Equal limits would divide by zero, so they act as a step. Otherwise, limits of 5 and 25 with
    // a separation of 15 give t = 0.5, which the curve turns into a blend between the camera
    // distances.
    float t = span != 0 ? std::clamp((d - config.MinBallToPlayerDistance()) / span, 0.0f, 1.0f)
                        : (d >= config.MaxBallToPlayerDistance() ? 1.0f : 0.0f);
    float minDistance = config.MinCameraDistance();
    return minDistance + config.m_DistanceCurve.Evaluate(t) * (config.MaxCameraDistance() - minDistance);
}

glm::vec3 ClassicCameraController::FollowStep(glm::vec3 current, glm::vec3 target, float deltaTime) const {
    const CameraConfiguration& config = Config();
    // The offset is measured from the live camera's position, so the target is converted to that
    // frame first.
    glm::vec3 w = target - _gameplayCameraManager->GetCameraPosition();
    float speed = 99;
    if (_gameplayState != GameplayState::Kickoff) {
        bool transition = _isDoingAreaZoneTransition;
        float s = transition ? config.m_TransitionSpeed : config.m_FollowSpeed;
        float m = transition ? config.m_TransitionSpeedDistMod : config.m_FollowSpeedDistMod;
        // Speed grows with the distance to go but never drops below a floor. With speed 2,
        // modifier 3, minimum 1 and 6 units to go it is 2 * max(2, 1) = 4, or 0.08 units in a 0.02
        // s frame. The modifier divides, so it must not be zero.
        speed = s * std::max(glm::length(w) / m, config.m_MinFollowSpeed);
    }
    float step = speed * deltaTime;
    glm::vec3 toward = w - current;
    float remaining = glm::length(toward);
    // Lands exactly on the target instead of overshooting, and keeps a zero length out of the
    // division below.
    if (remaining <= step || remaining == 0) {
        return w;
    }
    return current + toward / remaining * step;
}

// Relies on Tick having checked the player and the manager, since both are used here without a
// test.
void ClassicCameraController::EnableShotCamera() {
    if (_currentCameraType == ClassicCameraType::Shot) {
        return;
    }
    glm::vec3 offset{0};
    // Read before the switch, because afterwards the manager would answer with the shot camera's
    // offset. Carrying it over keeps the framing from jumping.
    bool hadOffset = _gameplayCameraManager->TryGetCameraTargetOffset(offset);
    if (!_gameplayCameraManager->TrySwitchCamera(_chargedShotCamera.Get())) {
        return;
    }
    _currentCameraType = ClassicCameraType::Shot;
    if (hadOffset) {
        _gameplayCameraManager->TrySetCameraTargetOffset(offset);
    }
    const CameraConfiguration& config = Config();
    TeamSide side = _localControlledPlayer->TeamSide();
    TeamSide opposite = side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    float g = std::fabs(FieldBoundaries::Get().GetGoalXClosestToCenter(opposite));
    float px = _localControlledPlayer->Position().x;
    float t = g != 0 ? std::min(1.0f, std::fabs((px - g) / g)) : 1.0f;
    _gameplayCameraManager->SetCameraFOV(config.ChargedShotFovMin() +
                                         (config.ChargedShotFovMax() - config.ChargedShotFovMin()) * t);
    float pan = 0;
    if (_gameplayCameraManager->TryGetCameraPanTilt(pan)) {
        // The magnitude is taken first, so a pan left by an earlier shot for the other side cannot
        // flip the direction.
        _gameplayCameraManager->TrySetCameraPanTilt(side == TeamSide::Home ? std::fabs(pan)
                                                                           : -std::fabs(pan));
    }
}

// Carries the offset back in the same way. If the main camera is refused, the type stays Shot and
// Tick tries again on the next frame.
void ClassicCameraController::DisableShotCamera() {
    glm::vec3 offset{0};
    bool hadOffset = _gameplayCameraManager->TryGetCameraTargetOffset(offset);
    if (_gameplayCameraManager->TrySwitchCamera(_mainGameplayCamera.Get())) {
        _currentCameraType = ClassicCameraType::Main;
        if (hadOffset) {
            _gameplayCameraManager->TrySetCameraTargetOffset(offset);
        }
    }
}

}  // namespace orvo
