/*
 * Runs the computer opponent's state table and its small states, which chase the ball, make a
 * timed move or hand over to the game mode's own behaviour. The states talk through one shared
 * record: Idle writes the ball, time and reach into it and enters Move, which steers until the
 * time runs out, the target is reached or the ball cannot be reached. Move then asks the
 * controller for a state that suits possession, or goes back to Idle. The base class adds the
 * possession subscription, null-tolerant access to the match and a rate-limited ability attempt.
 */
#include "match/ai/opponent/ai_user_state_machine.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/opponent/ai_user_state_defend.h"
#include "match/ai/opponent/ai_user_state_scoring.h"
#include "match/ai/settings/i_ai_user_settings.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

/// A state of the table that counts its entries and exits into the machine's record before it runs them.
template <typename S>
class LocalAIUserStateMachine::Counted : public S {
public:
    // Both counters are references into the machine's arrays, so a state must not be entered or
    // exited after the machine is gone.
    Counted(int& entered, int& exited) : _entered(entered), _exited(exited) {}
    void OnEnter() override {
        ++_entered;
        S::OnEnter();
    }
    void OnExit() override {
        ++_exited;
        S::OnExit();
    }

private:
    int& _entered;
    int& _exited;
};

template <typename S>
void LocalAIUserStateMachine::Add(Table& table, LocalAIUserStates key) {
    // The key doubles as the array index, and at() throws for one past the end instead of handing
    // out a stray reference. kStates is Attack_Scoring + 1, so Attack_Scoring has to stay the
    // largest enumerator.
    auto index = static_cast<std::size_t>(key);
    table.Emplace<Counted<S>>(key, _entered.at(index), _exited.at(index));
}

LocalAIUserStateMachine::Table LocalAIUserStateMachine::CreateStates() {
    Table table;
    Add<LocalAIUserState_Idle>(table, LocalAIUserStates::Idle);
    Add<LocalAIUserState_Defend>(table, LocalAIUserStates::Defend);
    Add<LocalAIUserState_Attack>(table, LocalAIUserStates::Attack);
    Add<LocalAIUserState_Move>(table, LocalAIUserStates::Move);
    Add<LocalAIUserState_GameModeOverride>(table, LocalAIUserStates::GameModeOverride);
    Add<AIUser_State_Defend_Scoring>(table, LocalAIUserStates::Defend_Scoring);
    Add<AIUser_State_Attack_Scoring>(table, LocalAIUserStates::Attack_Scoring);
    return table;
}

void LocalAIUserState::Init(const std::shared_ptr<StateMachineData>& data) {
    // The cast gives null when the record is of another type, which the helpers below treat like a
    // missing record.
    _aiUserData = std::dynamic_pointer_cast<LocalAIUserStateMachineData>(data);
}

void LocalAIUserState::AddPossessionListener() {
    // Dropping the old subscription first keeps a repeated call from delivering one possession
    // change twice.
    _possessionListener.Dispose();
    if (_aiUserData == nullptr || _aiUserData->Match == nullptr || _aiUserData->Match->events == nullptr ||
        _aiUserData->AIUserController == nullptr) {
        return;
    }
    // The callback holds this bare pointer, so the controller has to outlive the subscription.
    IAIUserController* controller = _aiUserData->AIUserController;
    _possessionListener = _aiUserData->Match->events->PossessionChangedEvent.Subscribe(
        [controller](const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) {
            controller->OnPossessionChangeDefault(previous, current);
        });
}

void LocalAIUserState::RemovePossessionListener() { _possessionListener.Dispose(); }

const ISharedPlayingFieldLocator* LocalAIUserState::Locator() const {
    return _aiUserData != nullptr && _aiUserData->Match != nullptr ? _aiUserData->Match->locator : nullptr;
}

const FieldBoundaries& LocalAIUserState::Field() const {
    if (_aiUserData != nullptr && _aiUserData->Match != nullptr && _aiUserData->Match->field != nullptr) {
        return *_aiUserData->Match->field;
    }
    return FieldBoundaries::Get();
}

float LocalAIUserState::DeltaTime() const { return Clock::Main().DeltaTime(); }

AbilityContext LocalAIUserState::Abilities() const { return AbilityContext{Locator(), &Field()}; }

// None stands for a missing team; code that tests only for Home then takes the Away branch.
TeamSide LocalAIUserState::MySide() const {
    return _aiUserData != nullptr && _aiUserData->MyTeam != nullptr ? _aiUserData->MyTeam->TeamSide()
                                                                     : TeamSide::None;
}

bool LocalAIUserState::TryUseAbility(float& intervalTimer) {
    if (intervalTimer > 0) {
        return false;
    }
    const IReadOnlySoccerPlayer* player =
        _aiUserData != nullptr ? _aiUserData->AIUserController->ControlledPlayer() : nullptr;
    if (player == nullptr || _aiUserData->AIUserSettings == nullptr) {
        return false;
    }
    // Restarted before the ability is checked, so a refused attempt also costs a full interval:
    // with 2 seconds set, a refusal blocks further tries until the caller has counted those 2
    // seconds down. A missing player or missing settings cost nothing.
    intervalTimer = _aiUserData->AIUserSettings->AbilityAttemptInterval();
    const IReadOnlyAbility* ability = player->Ability();
    if (!player->HasAbility() || ability == nullptr || !player->CanPerformAbility() || !ability->CanUseAbility()) {
        return false;
    }
    glm::vec2 direction(0.0f);
    if (!AbilitiesHelper::CanUseAbility(Abilities(), *ability, *player, *_aiUserData->AIUserSettings, direction)) {
        return false;
    }
    _aiUserData->AIUserController->ExecuteAbility(direction);
    return true;
}

void LocalAIUserState_Idle::Update() {
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (_aiUserData == nullptr || ball == nullptr) {
        return;
    }
    IAIUserController& controller = *_aiUserData->AIUserController;
    controller.UpdateSwitchToClosestFootballer(ball->Position());
    BallState state = ball->GetState();
    if (state == BallState::Shot) {
        controller.MoveToHeatmapLowPoint(1.0f);
        return;
    }
    // Move makes the same test and returns here, so without it the two states would swap back and
    // forth while the ball cannot be reached.
    if (LocalSoccerAIStateUtils::IsChasingUnreachableBall(ball)) {
        return;
    }
    // The record must be filled before SetState, because Move copies MoveTime as it is entered.
    _aiUserData->SoccerBall = ball;
    _aiUserData->MoveTime = _aiUserData->AIUserSettings->MoveTime();
    _aiUserData->MoveReachDist = _aiUserData->AIUserSettings->MoveReachDist();
    _aiUserData->MoveInputMul = 1.0f;
    SetState(LocalAIUserStates::Move, true, true);
}

void LocalAIUserState_Move::OnEnter() {
    AddPossessionListener();
    _timer = _aiUserData != nullptr ? _aiUserData->MoveTime : 0.0f;
}

void LocalAIUserState_Move::Update() {
    if (_aiUserData == nullptr) {
        return;
    }
    IAIUserController& controller = *_aiUserData->AIUserController;
    _timer -= DeltaTime();
    // Time is checked first, so a MoveTime of 0 or less ends the move on its first update, before
    // any steering.
    if (_timer <= 0) {
        controller.SetStateFromPossession();
        return;
    }
    const IReadOnlySoccerBall* ball = _aiUserData->SoccerBall;
    glm::vec3 target = ball != nullptr ? ball->Position() : _aiUserData->MoveTarget;
    const IReadOnlySoccerPlayer* player = controller.ControlledPlayer();
    if (player == nullptr) {
        controller.SetStateFromPossession();
        return;
    }
    if (LocalSoccerAIStateUtils::IsChasingUnreachableBall(ball)) {
        SetState(LocalAIUserStates::Idle, true, true);
        return;
    }
    if (_aiUserData->Heatmap != nullptr) {
        controller.UpdateMovementValues(LocalSoccerAIStateUtils::DirectedMovement(
            *player, *_aiUserData->Heatmap, target, _aiUserData->AIUserSettings->DirectedMovementAvoidance(),
            _aiUserData->MoveInputMul));
    }
    // The minimum lets a move end even when MoveReachDist is 0, where the footballer would have to
    // hit the target exactly.
    float reach = std::max(_aiUserData->MoveReachDist, LocalSoccerAIStateUtils::ReachedDistanceMin);
    if (glm::distance(player->Position(), target) <= reach) {
        controller.SetStateFromPossession();
    }
}

void LocalAIUserState_GameModeOverride::Init(const std::shared_ptr<StateMachineData>& data) {
    _data = std::dynamic_pointer_cast<LocalAIUserStateMachineData>(data);
    // A second Init must not keep the earlier machine, since Update runs whatever is stored here.
    _gameModeSubStateMachine.reset();
    if (_data == nullptr || _data->Match == nullptr || _data->Match->gameMode == nullptr) {
        return;
    }
    std::unique_ptr<IGameModeLocalAIUserSubStateMachine> machine;
    // Stored only if the mode both reports success and delivers a machine; otherwise the pointer
    // stays null and Update sends the opponent to Idle.
    if (_data->Match->gameMode->TryCreateAIUserSubStateMachine(*_data, machine) && machine != nullptr) {
        _gameModeSubStateMachine = std::move(machine);
        _gameModeSubStateMachine->Init(*_data);
    }
}

void LocalAIUserState_GameModeOverride::OnEnter() {
    if (_gameModeSubStateMachine != nullptr) {
        _gameModeSubStateMachine->OnEnter();
    }
}

void LocalAIUserState_GameModeOverride::OnExit() {
    if (_gameModeSubStateMachine != nullptr) {
        _gameModeSubStateMachine->OnExit();
    }
}

void LocalAIUserState_GameModeOverride::Update() {
    if (_gameModeSubStateMachine != nullptr) {
        _gameModeSubStateMachine->Update();
    } else if (_data != nullptr && _data->AIUserController != nullptr) {
        _data->AIUserController->SetState(LocalAIUserStates::Idle);
    }
}

}  // namespace orvo::ai
