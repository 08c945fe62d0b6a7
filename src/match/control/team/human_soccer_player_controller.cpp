/*
 * Turns a person's input into the controlled footballer's slot of the team input and handles
 * manual switching between footballers. Input events reach handlers that begin, update, execute or
 * cancel the single action held in the InputAccumulator, and PopulateTeamInputData writes it out
 * at each poll. Update re-aims a shot or pass between events, since its target depends on the
 * charge time. LateStep runs the automatic switch, then publishes the usable controls and cancels
 * a held action whose control is gone.
 */
#include "match/control/team/human_soccer_player_controller.h"

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/action_utils.h"
#include "match/control/team/human_input.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo {

ORVO_REGISTER(HumanSoccerPlayerController) {
    type.Field("_switchTargetingDist", &HumanSoccerPlayerController::_switchTargetingDist)
        .Field("_moveInputAcceleration", &HumanSoccerPlayerController::_moveInputAcceleration);
}

void HumanSoccerPlayerController::Initialize(ITeamController& teamController) {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    if (client == nullptr || client->GameplayInput() == nullptr)
        throw std::logic_error("A human footballer controller needs the local client's gameplay input manager");
    Initialize(teamController, *client->GameplayInput());
}

// The input manager is kept as a plain pointer and not owned, so it must outlive its use here.
// Clearing the list first keeps a repeated call from handling each input twice.
void HumanSoccerPlayerController::Initialize(ITeamController& teamController, IGameplayInputManager& input) {
    DirectSoccerPlayerController::Initialize(teamController);
    _gameplayInputManager = &input;
    _inputSubscriptions.clear();
    auto& subs = _inputSubscriptions;
    subs.push_back(input.SwitchPlayerInput.Subscribe([this](glm::vec2 d) { OnSwitchPlayerInput(d); }));
    subs.push_back(input.TackleChargeStart.Subscribe([this] { OnTackleChargeStartInput(); }));
    subs.push_back(input.Tackle.Subscribe([this] { OnTackleInput(); }));
    subs.push_back(input.TackleCancel.Subscribe([this] { OnTackleCancelInput(); }));
    subs.push_back(input.ClearChargeStart.Subscribe([this](glm::vec2 d) { OnClearChargeStartInput(d); }));
    subs.push_back(input.ClearChargeUpdate.Subscribe([this](glm::vec2 d) { OnClearChargeUpdateInput(d); }));
    subs.push_back(input.ClearBall.Subscribe([this] { OnClearBall(); }));
    subs.push_back(input.PassChargeStart.Subscribe([this](glm::vec2 d) { OnPassChargeStartInput(d); }));
    subs.push_back(input.PassChargeUpdate.Subscribe([this](glm::vec2 d) { OnPassChargeUpdateInput(d); }));
    subs.push_back(input.Pass.Subscribe([this](glm::vec2 d) { OnPassInput(d); }));
    subs.push_back(input.ShootChargeStart.Subscribe([this](glm::vec2 d) { OnShootChargeStartInput(d); }));
    subs.push_back(input.ShootChargeUpdate.Subscribe([this](glm::vec2 d) { OnShootChargeUpdateInput(d); }));
    subs.push_back(input.Shoot.Subscribe([this](glm::vec2 d) { OnShootInput(d); }));
    subs.push_back(input.Skill.Subscribe([this](glm::vec2 d) { OnSkillInput(d); }));
    subs.push_back(input.AbilityChargeStart.Subscribe([this](glm::vec2 d) { OnAbilityChargeStartInput(d); }));
    subs.push_back(input.AbilityChargeUpdate.Subscribe([this](glm::vec2 d) { OnAbilityChargeUpdateInput(d); }));
    subs.push_back(input.Ability.Subscribe([this](glm::vec2 d) { OnAbilityInput(d); }));
    _inputAccumulator.SetFlags(_inputAccumulator.Flags() | static_cast<std::uint32_t>(PlayerInputFlags::IsSelected));
    // The relay clears its own list before subscribing, so calling it again does not raise the
    // action events twice.
    SubscribeAccumulator();
}

void HumanSoccerPlayerController::SubscribeAccumulator() {
    RelayAccumulatorEvents(_inputAccumulator, *this, _accumulatorSubscriptions);
}

// Dropping the relay stops the action events from being raised. The flag update then publishes
// None once IsEnabled is false, which also cancels an action still held.
void HumanSoccerPlayerController::OnDisable() {
    _accumulatorSubscriptions.clear();
    UpdateInputFlags();
}

void HumanSoccerPlayerController::PopulateTeamInputData(TeamInputData& inputData) {
    // Without a footballer or an input manager the slot keeps what the caller put in it, and the
    // accumulator does not advance.
    if (_controlledPlayer == nullptr || _gameplayInputManager == nullptr)
        return;
    PopulateHumanInput(_inputAccumulator, _gameplayInputManager->MovementInput(), _moveInputAcceleration, *_controlledPlayer, inputData);
}

// Feeds the stored raw input back through the charge update handlers, so the shot or pass target
// follows the growing charge time and the moving players even when no new input event arrives.
// This is why the raw input is stored apart from the computed action vector.
void HumanSoccerPlayerController::Update() {
    if (_inputAccumulator.ActionName() == InputActionName::Shoot)
        OnShootChargeUpdateInput(_inputAccumulator.ActionDataRawInput());
    else if (_inputAccumulator.ActionName() == InputActionName::Pass)
        OnPassChargeUpdateInput(_inputAccumulator.ActionDataRawInput());
}

void HumanSoccerPlayerController::LateStep() {
    // The automatic switch may change the controlled footballer, so it runs before the flags are
    // read from him.
    DirectSoccerPlayerController::LateStep();
    if (_controlledPlayer != nullptr)
        UpdateInputFlags();
}

// Gives the control an action depends on in its present state. Pass and Shoot have a separate flag
// while charging: a Pass in Charging needs PassCharge, and in Execute it needs Pass. No action
// gives None, which UpdateInputFlags never cancels.
InputControlFlags HumanSoccerPlayerController::ActionNameToControlFlag(InputActionName actionName,
                                                                       InputActionState actionState) {
    bool charging = actionState == InputActionState::StartCharge || actionState == InputActionState::Charging;
    switch (actionName) {
        case InputActionName::Tackle:
            return InputControlFlags::Tackle;
        case InputActionName::Clear:
            return InputControlFlags::ClearBall;
        case InputActionName::Pass:
            return charging ? InputControlFlags::PassCharge : InputControlFlags::Pass;
        case InputActionName::Shoot:
            return charging ? InputControlFlags::ShootCharge : InputControlFlags::Shoot;
        case InputActionName::Skill:
            return InputControlFlags::Skill;
        case InputActionName::Ability:
            return InputControlFlags::Ability;
        default:
            return InputControlFlags::None;
    }
}

void HumanSoccerPlayerController::SetControlFlagState(InputControlFlags& flags, InputControlFlags flag, bool isEnabled) {
    if (isEnabled)
        flags |= flag;
    else
        flags &= ~flag;
}

// Publishes the usable controls, then drops a held action that is no longer among them. Nothing
// changes without a footballer, a client, a running runner or an input manager, and that holds for
// a disabled controller too.
void HumanSoccerPlayerController::UpdateInputFlags() {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    if (_controlledPlayer == nullptr || client == nullptr || !IsLocalRunnerRunning() || _gameplayInputManager == nullptr)
        return;
    InputControlFlags flags = InputControlFlags::None;
    if (IsEnabled()) {
        const IReadOnlyGameMode* mode = client->GameMode();
        // A game mode that overrides the flags fills them in itself, and the footballer's own
        // abilities are then not consulted.
        if (mode == nullptr || !mode->TryGetInputControlFlagOverride(flags)) {
            const IReadOnlySoccerPlayer& p = *_controlledPlayer;
            // Starting from the current set preserves flags that are not decided below.
            flags = _gameplayInputManager->ControlFlags() | InputControlFlags::Movement;
            SetControlFlagState(flags, InputControlFlags::Pass, p.CanPass());
            SetControlFlagState(flags, InputControlFlags::Switch, !p.CanPass());  // one button passes or switches
            SetControlFlagState(flags, InputControlFlags::Shoot, p.CanShoot());
            SetControlFlagState(flags, InputControlFlags::ClearBall, p.CanClearBall());
            SetControlFlagState(flags, InputControlFlags::Tackle, p.CanSlideTackle());
            SetControlFlagState(flags, InputControlFlags::Skill, p.CanSkill());
            SetControlFlagState(flags, InputControlFlags::Ability, p.CanPerformAbility());
            SetControlFlagState(flags, InputControlFlags::ShootCharge, p.CanStartShotCharge());
            SetControlFlagState(flags, InputControlFlags::PassCharge, p.CanStartPassCharge());
        }
    }
    _gameplayInputManager->SetControlFlags(flags);
    InputControlFlags held = ActionNameToControlFlag(_inputAccumulator.ActionName(), _inputAccumulator.ActionState());
    // Tests for a needed flag missing from the published set. A shot being charged needs
    // ShootCharge; if that was just cleared, the result is not None and the charge is cancelled.
    if ((held & ~flags) != InputControlFlags::None)
        _inputAccumulator.CancelAction();
}

// Picks a teammate and asks the team controller to hand over control. A centred stick picks by
// nearness to the ball, any other by direction from the present footballer.
void HumanSoccerPlayerController::OnSwitchPlayerInput(glm::vec2 direction) {
    if (_controlledPlayer == nullptr || _teamController == nullptr)
        return;
    const IReadOnlySoccerPlayer& controlled = *_controlledPlayer;
    double now = Clock::Main().Time();
    // Switching is refused until SwapDelay has passed since the last successful manual switch, and
    // while the footballer has the ball or is about to receive it.
    if (now < _controlledPlayerSwapTime + controlled.GlobalStats().SwapDelay || controlled.HasPossession() ||
        controlled.IsReceivingBall())
        return;
    const IReadOnlyTeam* team = OwnTeam();
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (team == nullptr)
        return;
    const IReadOnlySoccerPlayer* candidate = nullptr;
    constexpr float noLimit = std::numeric_limits<float>::max();
    // The squared length is zero only for an exactly centred stick, so even a slight push counts
    // as a direction.
    if (direction.x * direction.x + direction.y * direction.y <= 0) {
        if (ball == nullptr)
            return;
        float distance = 0;
        candidate = team->GetNearestPlayer(ball->Position(), distance, &controlled, ActionStateKey::Stunned, noLimit);
        if (const IReadOnlyBasePlayer* owner = ball->Owner()) {
            // The distance is compared with the square of the setting, so it is taken as squared:
            // a setting of 10 is exceeded only above 100. When an owned ball is that far from the
            // nearest teammate, one on the goal side of its owner is preferred; if there is none,
            // the nearest stays the candidate.
            if (distance > _switchTargetingDist * _switchTargetingDist) {
                if (const IReadOnlySoccerPlayer* goalSide =
                        team->GetNearestGoalsidePlayer(owner->Position(), &controlled, ActionStateKey::Stunned))
                    candidate = goalSide;
            }
        }
    } else {
        float angle = 0;
        // The stick's y becomes the pitch's z, as the pitch lies in the x and z plane.
        candidate = team->GetPlayerClosestToDirection(controlled.Position(), glm::vec3(direction.x, 0, direction.y),
                                                      angle, &controlled);
    }
    // The delay restarts only after a successful switch, so a refused or empty choice can be
    // retried at once. The reset keeps an action begun with the previous footballer from passing
    // to the new one.
    if (candidate != nullptr && _teamController->TrySetControlledPlayer(candidate)) {
        _controlledPlayerSwapTime = now;
        UpdateInputFlags();
        _inputAccumulator.Reset();
    }
}

void HumanSoccerPlayerController::OnTackleChargeStartInput() {
    if (_controlledPlayer != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Tackle);
}

void HumanSoccerPlayerController::OnTackleInput() {
    if (_controlledPlayer == nullptr)
        return;
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    // The target stays an empty id when there is no ball, and the tackle is still attempted.
    NetworkBehaviourID target;
    if (ball != nullptr)
        target = ActionUtils::GetSlideTackleTarget(*_controlledPlayer, *ball,
                                                   locator->GetOppositionTeam(_controlledPlayer->TeamSide()));
    // Execute runs only if the target was accepted; a refusal at either step cancels the action.
    if (!_inputAccumulator.UpdateActionTarget(InputActionName::Tackle, target) ||
        !_inputAccumulator.Execute(InputActionName::Tackle))
        _inputAccumulator.CancelAction();
}

// Cancels only a tackle that has not reached Execute, so a late cancel neither stops a tackle
// already released nor touches another action.
void HumanSoccerPlayerController::OnTackleCancelInput() {
    if (_controlledPlayer != nullptr && _inputAccumulator.ActionName() == InputActionName::Tackle &&
        _inputAccumulator.ActionState() != InputActionState::Execute)
        _inputAccumulator.CancelAction();
}

void HumanSoccerPlayerController::OnClearChargeStartInput(glm::vec2 raw) {
    if (_controlledPlayer != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Clear, raw);
}

void HumanSoccerPlayerController::OnClearChargeUpdateInput(glm::vec2 raw) {
    if (_controlledPlayer != nullptr &&
        !_inputAccumulator.UpdateActionInput(InputActionName::Clear, raw, glm::vec3(raw.x, raw.y, 0)))
        _inputAccumulator.CancelAction();
}

// The event has no direction, so the clearance uses the one stored by the charge start or last
// update.
void HumanSoccerPlayerController::OnClearBall() {
    if (_controlledPlayer != nullptr)
        _inputAccumulator.Execute(InputActionName::Clear);
}

void HumanSoccerPlayerController::OnPassChargeStartInput(glm::vec2 raw) {
    if (_controlledPlayer != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Pass, raw);
}

void HumanSoccerPlayerController::OnPassChargeUpdateInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    IClientPlayingField* field = client::MatchSystems::PlayingField();
    if (field != nullptr && field->IsWaitingForKickOffPass()) {
        // Zero counts as positive here. With the footballer facing -x, a raw (0.6, 0.8) has the
        // opposite sign and becomes (0, 0.8), keeping only the sideways part.
        auto sign = [](float v) { return v < 0 ? -1 : 1; };
        if (sign(raw.x) != sign(_controlledPlayer->Forward().x))
            raw.x = 0;  // the kick-off pass may not go backwards
    }
    if (!UpdatePassInputActionData(raw))
        _inputAccumulator.CancelAction();
}

void HumanSoccerPlayerController::OnPassInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    if (!UpdatePassInputActionData(raw) || !_inputAccumulator.Execute(InputActionName::Pass))
        _inputAccumulator.CancelAction();
}

// Works out target, pass type and action vector from the direction and charge time, and returns
// whether the accumulator accepted them. Needs a controlled footballer. The direction itself is
// stored unchanged as raw input, while the vector depends on walls, target and pass type.
bool HumanSoccerPlayerController::UpdatePassInputActionData(glm::vec2 direction) {
    const IReadOnlySoccerPlayer& p = *_controlledPlayer;
    float t = _inputAccumulator.TryGetActionChargeTime(InputActionName::Pass);
    std::optional<float> xWall, zWall;
    const IReadOnlySoccerPlayer* target = p.CalculatePassingTarget(direction, t, xWall, zWall);
    NetworkBehaviourID id = target != nullptr ? target->NetworkBehaviourID() : NetworkBehaviourID{};
    PassType passType = p.GetPassType(t);
    glm::vec2 v = direction;
    bool aimed = target != nullptr || passType == PassType::Lob;
    // A wall value replaces the vector only when there is a target or the pass is a lob; otherwise
    // the plain direction stays. The x wall wins if both are set: an xWall of 3 with a target
    // gives (3, 0).
    if (xWall) {
        if (aimed)
            v = glm::vec2(*xWall, 0);
    } else if (zWall) {
        if (aimed)
            v = glm::vec2(0, *zWall);
    } else if (target != nullptr) {
        // Without a wall the target id alone carries the aim, so a direction of (0.3, 0.9) becomes
        // (0, 0).
        v = glm::vec2(0);
    }
    // A lob needs a direction, so a vector shorter than about 0.00001 is replaced by the
    // footballer's facing. This includes a lob to a teammate, whose vector was zeroed just above.
    if (passType == PassType::Lob && glm::dot(v, v) < 1e-10f)
        v = glm::vec2(p.Forward().x, p.Forward().z);
    return _inputAccumulator.UpdateActionData(InputActionName::Pass, direction, glm::vec3(v.x, v.y, 0), id);
}

void HumanSoccerPlayerController::OnShootChargeStartInput(glm::vec2 raw) {
    // The charge has just begun, so the first target is computed for a charge time of zero.
    if (_controlledPlayer != nullptr)
        _inputAccumulator.BeginCharge(InputActionName::Shoot, raw, _controlledPlayer->CalculateShotTarget(raw, 0));
}

void HumanSoccerPlayerController::OnShootChargeUpdateInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    float t = _inputAccumulator.TryGetActionChargeTime(InputActionName::Shoot);
    if (!_inputAccumulator.UpdateActionInput(InputActionName::Shoot, raw, _controlledPlayer->CalculateShotTarget(raw, t)))
        _inputAccumulator.CancelAction();
}

void HumanSoccerPlayerController::OnShootInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    float t = _inputAccumulator.TryGetActionChargeTime(InputActionName::Shoot);
    // The target is computed again at release, so the shot uses the final charge time and not that
    // of the last update.
    if (!_inputAccumulator.UpdateActionInput(InputActionName::Shoot, raw, _controlledPlayer->CalculateShotTarget(raw, t)) ||
        !_inputAccumulator.Execute(InputActionName::Shoot))
        _inputAccumulator.CancelAction();
}

// A skill has no charge events here: one input sets its direction and executes it at once.
void HumanSoccerPlayerController::OnSkillInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    if (!_inputAccumulator.UpdateActionInput(InputActionName::Skill, raw, glm::vec3(raw.x, raw.y, 0)) ||
        !_inputAccumulator.Execute(InputActionName::Skill))
        _inputAccumulator.CancelAction();
}

namespace {

// Lets the footballer's ability turn the raw direction into raw input, vector and target. Without
// an ability only the raw input is filled in and the rest keeps its defaults.
InputActionData AbilityData(const IReadOnlySoccerPlayer& player, glm::vec2 raw) {
    const IReadOnlyAbility* ability = player.Ability();
    if (ability == nullptr) {
        InputActionData data;
        data.RawInput = raw;
        return data;
    }
    return ability->CalculateInputActionData(raw);
}

}  // namespace

void HumanSoccerPlayerController::OnAbilityChargeStartInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    InputActionData d = AbilityData(*_controlledPlayer, raw);
    // The raw input comes from the computed data and not from the parameter, so an ability can
    // substitute its own.
    _inputAccumulator.BeginCharge(InputActionName::Ability, d.RawInput, d.ActionVector, d.TargetId);
}

void HumanSoccerPlayerController::OnAbilityChargeUpdateInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    InputActionData d = AbilityData(*_controlledPlayer, raw);
    if (!_inputAccumulator.UpdateActionData(InputActionName::Ability, d.RawInput, d.ActionVector, d.TargetId))
        _inputAccumulator.CancelAction();
}

void HumanSoccerPlayerController::OnAbilityInput(glm::vec2 raw) {
    if (_controlledPlayer == nullptr)
        return;
    InputActionData d = AbilityData(*_controlledPlayer, raw);
    // The data is computed afresh at release, and Execute is tried only if the accumulator takes
    // it.
    if (!_inputAccumulator.UpdateActionData(InputActionName::Ability, d.RawInput, d.ActionVector, d.TargetId) ||
        !_inputAccumulator.Execute(InputActionName::Ability))
        _inputAccumulator.CancelAction();
}

}  // namespace orvo
