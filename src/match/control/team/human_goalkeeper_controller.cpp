/*
 * Turns a person's stick, pass and clear input into the goalkeeper's slot of the team input.
 * Initialize subscribes to the input manager's events, and the handlers begin, update, execute or
 * cancel one action in an InputAccumulator; PopulateTeamInputData then writes that accumulator out
 * at each poll. Clear directions are clamped to a sector computed in Initialize, while passes go
 * to a teammate or along the raw direction. LateStep runs the automatic switch and then publishes
 * which controls the keeper may use.
 */
#include "match/control/team/human_goalkeeper_controller.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/action_utils.h"
#include "match/control/team/human_input.h"
#include "match/control/team/human_soccer_player_controller.h"

namespace orvo {

ORVO_REGISTER(HumanGoalKeeperController) {
    type.Field("_moveInputAcceleration", &HumanGoalKeeperController::_moveInputAcceleration)
        .Field("_minClearDirectionAngle", &HumanGoalKeeperController::_minClearDirectionAngle)
        .Field("_maxClearDirectionAngle", &HumanGoalKeeperController::_maxClearDirectionAngle);
}

void HumanGoalKeeperController::Initialize(ITeamController& teamController) {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    // The check comes before any setup, so a throw leaves this controller as it was.
    if (client == nullptr || client->GameplayInput() == nullptr)
        throw std::logic_error("A human goalkeeper controller needs the local client's gameplay input manager");
    Initialize(teamController, *client->GameplayInput());
}

// The input manager is kept as a plain pointer and not owned, so it must outlive its use here. The
// old subscriptions are cleared before the new ones are added, so that a second call does not
// handle each input twice.
void HumanGoalKeeperController::Initialize(ITeamController& teamController, IGameplayInputManager& input) {
    DirectGoalkeeperController::Initialize(teamController);
    _gameplayInputManager = &input;
    _inputSubscriptions.clear();
    _inputSubscriptions.push_back(input.PassChargeStart.Subscribe([this](glm::vec2 d) { OnPassChargeStartInput(d); }));
    _inputSubscriptions.push_back(input.PassChargeUpdate.Subscribe([this](glm::vec2 d) { OnPassChargeUpdateInput(d); }));
    _inputSubscriptions.push_back(input.Pass.Subscribe([this](glm::vec2 d) { OnPassInput(d); }));
    _inputSubscriptions.push_back(input.ClearChargeStart.Subscribe([this](glm::vec2 d) { OnClearChargeStartInput(d); }));
    _inputSubscriptions.push_back(input.ClearChargeUpdate.Subscribe([this](glm::vec2 d) { OnClearChargeUpdateInput(d); }));
    _inputSubscriptions.push_back(input.ClearBall.Subscribe([this] { OnClearBall(); }));
    // IsSelected is added to the flags already set instead of replacing them.
    _inputAccumulator.SetFlags(_inputAccumulator.Flags() | static_cast<std::uint32_t>(PlayerInputFlags::IsSelected));
    RelayAccumulatorEvents(_inputAccumulator, *this, _accumulatorSubscriptions);
    // The limits are computed once here, so a later change to the two angles has no effect until
    // Initialize runs again. The defaults 55 and 125 give about (0.82, 0.57) and (0.82, -0.57).
    _minClearDirection = AngleToDirection(_minClearDirectionAngle);
    _maxClearDirection = AngleToDirection(_maxClearDirectionAngle);
    // Mirroring negates x and also swaps minimum and maximum, which keeps the turning sense from
    // minimum to maximum. With the defaults the mirrored limits are about (-0.82, -0.57) and
    // (-0.82, 0.57), and the cross product is about -0.94 for both sectors.
    _minClearDirectionMirror = glm::vec2(-_maxClearDirection.x, _maxClearDirection.y);
    _maxClearDirectionMirror = glm::vec2(-_minClearDirection.x, _minClearDirection.y);
}

void HumanGoalKeeperController::OnDisable() {
    _accumulatorSubscriptions.clear();
    UpdateInputFlags();
}

void HumanGoalKeeperController::PopulateTeamInputData(TeamInputData& inputData) {
    if (_controlledGoalkeeper == nullptr || _gameplayInputManager == nullptr)
        return;
    PopulateHumanInput(_inputAccumulator, _gameplayInputManager->MovementInput(), _moveInputAcceleration, *_controlledGoalkeeper, inputData);
}

// The reset keeps an action begun with the previous goalkeeper from carrying over to the next one.
void HumanGoalKeeperController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    DirectGoalkeeperController::OnControlledPlayerChanged(player);
    _inputAccumulator.Reset();
}

void HumanGoalKeeperController::LateStep() {
    // The automatic switch goes first because it can change the controlled goalkeeper, and the
    // flags below are read from that goalkeeper.
    DirectGoalkeeperController::LateStep();
    if (_controlledGoalkeeper != nullptr)
        UpdateInputFlags();
}

// A disabled controller publishes None even when the runner is down, since the runner check
// applies only while enabled. An enabled one leaves the flags alone until the runner is up, then
// takes the game mode's override if there is one, or else works them out from the keeper.
void HumanGoalKeeperController::UpdateInputFlags() {
    if (_controlledGoalkeeper == nullptr || _gameplayInputManager == nullptr)
        return;
    InputControlFlags flags = InputControlFlags::None;
    if (IsEnabled()) {
        if (!IsLocalRunnerRunning())
            return;
        ILocalClient* client = ClientMatchSystems::LocalClient;
        const IReadOnlyGameMode* mode = client != nullptr ? client->GameMode() : nullptr;
        if (mode == nullptr || !mode->TryGetInputControlFlagOverride(flags)) {
            InputControlFlags m = _gameplayInputManager->ControlFlags() | InputControlFlags::Movement;
            _gameplayInputManager->SetControlFlags(m);
            flags = m;
            using H = HumanSoccerPlayerController;
            // These flags start from the manager's current set, so actions a keeper lacks must be
            // cleared explicitly or they would stay on from whoever set them before.
            H::SetControlFlagState(flags, InputControlFlags::Switch, false);
            H::SetControlFlagState(flags, InputControlFlags::Shoot, false);
            H::SetControlFlagState(flags, InputControlFlags::Pass, _controlledGoalkeeper->CanPass());
            H::SetControlFlagState(flags, InputControlFlags::Tackle, false);
            H::SetControlFlagState(flags, InputControlFlags::Skill, false);
            H::SetControlFlagState(flags, InputControlFlags::Ability, false);
            H::SetControlFlagState(flags, InputControlFlags::ClearBall, _controlledGoalkeeper->CanClearBall());
        }
    }
    _gameplayInputManager->SetControlFlags(flags);
}

NetworkBehaviourID HumanGoalKeeperController::CalculatePassingTarget(glm::vec2 direction) const {
    const IReadOnlySoccerPlayer* target = _controlledGoalkeeper->CalculatePassingTarget(direction);
    return target != nullptr ? target->NetworkBehaviourID() : NetworkBehaviourID{};
}

// Needs a controlled goalkeeper. With a teammate found, the id carries the aim and the vector is
// zero; without one, a raw (0, 1) is sent as the vector (0, 1, 0) with an empty id. Returns
// whether the accumulator accepted the data.
bool HumanGoalKeeperController::UpdateKeeperPass(glm::vec2 raw) {
    NetworkBehaviourID id = CalculatePassingTarget(raw);
    glm::vec3 vector = id == NetworkBehaviourID{} ? glm::vec3(raw.x, raw.y, 0) : glm::vec3(0);
    return _inputAccumulator.UpdateActionData(InputActionName::Pass, raw, vector, id);
}

void HumanGoalKeeperController::OnPassChargeStartInput(glm::vec2 raw) {
    if (_controlledGoalkeeper != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Pass, raw);
}

void HumanGoalKeeperController::OnPassChargeUpdateInput(glm::vec2 raw) {
    if (_controlledGoalkeeper != nullptr && !UpdateKeeperPass(raw))
        _inputAccumulator.CancelAction();
}

void HumanGoalKeeperController::OnPassInput(glm::vec2 raw) {
    if (_controlledGoalkeeper == nullptr)
        return;
    // The aim is refreshed before the release, and a refused refresh skips Execute and cancels the
    // action.
    if (!UpdateKeeperPass(raw) || !_inputAccumulator.Execute(InputActionName::Pass))
        _inputAccumulator.CancelAction();
}

void HumanGoalKeeperController::OnClearChargeStartInput(glm::vec2 raw) {
    if (_controlledGoalkeeper != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Clear, GetClampedClearDirection(raw));
}

void HumanGoalKeeperController::OnClearChargeUpdateInput(glm::vec2 raw) {
    if (_controlledGoalkeeper == nullptr)
        return;
    // The clamped direction serves as both raw input and action vector, so the stick's own
    // direction outside the sector is not stored.
    glm::vec2 clamped = GetClampedClearDirection(raw);
    _inputAccumulator.UpdateActionData(InputActionName::Clear, clamped, glm::vec3(clamped.x, clamped.y, 0), {});
}

// The event carries no direction, so the clearance uses what the charge start or last update
// stored.
void HumanGoalKeeperController::OnClearBall() {
    if (_controlledGoalkeeper != nullptr)
        _inputAccumulator.Execute(InputActionName::Clear);
}

// The angle is measured from the vector's y, hence sine for x and cosine for y: 0 gives (0, 1) and
// 90 gives (1, 0).
glm::vec2 HumanGoalKeeperController::AngleToDirection(float directionAngle) {
    float a = directionAngle * 0.017453292f;
    glm::vec2 v(std::sin(a), std::cos(a));
    float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec2(0);
}

// Returns a unit vector, so the stick's strength is lost. The cross products tell on which side of
// each limit the direction lies, which holds only for a sector narrower than 180 degrees. With the
// default limits (1, 0) is inside and returned as it is, while (0, 1) is outside and becomes the
// minimum, its dot product being 0.57 against -0.57.
glm::vec2 HumanGoalKeeperController::ClampVectorToSegment(glm::vec2 direction, glm::vec2 minDirection,
                                                          glm::vec2 maxDirection) {
    float length = glm::length(direction);
    glm::vec2 d = length > 0.00001f ? direction / length : glm::vec2(0);
    float span = Vector2Cross(minDirection, maxDirection);
    float b = Vector2Cross(minDirection, d);
    float c = Vector2Cross(d, maxDirection);
    bool inside = (span >= 0 && b >= 0 && c >= 0) || (span < 0 && b <= 0 && c <= 0);
    // A zero direction makes both cross products zero, counts as inside and is returned as zero,
    // not as a limit.
    if (inside)
        return d;
    // Equal distances to both limits (within rounding of the two angles) go to the minimum.
    return glm::dot(minDirection, d) >= glm::dot(maxDirection, d) - 1e-6f ? minDirection : maxDirection;
}

glm::vec2 HumanGoalKeeperController::GetClampedClearDirection(glm::vec2 direction) const {
    // The side is chosen by where the keeper stands, not by team: at positive x the sector faces
    // -x, and at zero or below it faces +x.
    if (_controlledGoalkeeper != nullptr && _controlledGoalkeeper->Position().x > 0)
        return ClampVectorToSegment(direction, _minClearDirectionMirror, _maxClearDirectionMirror);
    return ClampVectorToSegment(direction, _minClearDirection, _maxClearDirection);
}

}  // namespace orvo
