/*
 * Presses the opposing ball holder. Each frame turns the ball's distance from the own goal into an
 * urgency value, which sets the tackle cooldown, the tackle chance and the running strength. It
 * then picks a target, either the holder or a point near him, moves the controlled footballer
 * there and handles the tackle. A tackle has two phases, a charge begun in one frame and a release
 * in a later one, and leaving the state releases a charge still held. Init must supply the
 * controller before Update can do anything.
 */
#include "match/ai/opponent/ai_user_state_defend.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/settings/i_ai_user_settings.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

namespace {

// Tackle times are stamped with the real clock and the hangout refresh with the game clock. Stamps
// from the two must not be compared.
double RealTime() { return Clock::Main().RealTime(); }
double GameTime() { return Clock::Main().Time(); }

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void LocalAIUserState_Defend::Init(const std::shared_ptr<StateMachineData>& data) {
    LocalAIUserState::Init(data);
    _aiUserController = _aiUserData != nullptr ? _aiUserData->AIUserController : nullptr;
}

void LocalAIUserState_Defend::OnEnter() {
    AddPossessionListener();
    // Dropping the old subscription first keeps a repeated entry from being notified twice. The
    // callback captures this, so it must not outlast the state object.
    _playerSwitchListener.Dispose();
    if (_aiUserData != nullptr && _aiUserData->TeamController != nullptr) {
        _playerSwitchListener = _aiUserData->TeamController->ControlledPlayerChanged.Subscribe(
            [this](const IReadOnlyBasePlayer* player) { OnPlayerSwitch(player); });
    }
    _tacklingTimer = 0;
    _abilityIntervalTimer = 0;
}

void LocalAIUserState_Defend::OnExit() {
    RemovePossessionListener();
    _playerSwitchListener.Dispose();
    _tacklingTimer = 0;
    // Runs after both listeners are gone, so nothing this last release triggers comes back through
    // them.
    if (_isChargingTackle) {
        ExecuteTackle();
    }
}

// Stops a newly controlled footballer from tackling at once: after a switch at 20.0 with a delay
// of 0.4, no attempt is made before 20.4.
void LocalAIUserState_Defend::OnPlayerSwitch(const IReadOnlyBasePlayer*) {
    _switchTackleTime = RealTime() + _aiUserData->AIUserSettings->SwitchTackleDelay();
}

void LocalAIUserState_Defend::ExecuteTackle() {
    // Cleared before the call, so if the release leads to OnExit, the tackle is not executed
    // twice.
    _isChargingTackle = false;
    if (_aiUserController != nullptr) {
        _aiUserController->ExecuteTackle();
    }
}

// Rises towards 1 as the ball nears the own goal. With a pitch length of 100 and an offset of 10,
// a ball 55 away gives 1 - 45/90 = 0.5, and any ball within 10 gives 1. A missing goal or ball
// gives 0.
float LocalAIUserState_Defend::ComputeNormalizedTackleHeuristicValue() const {
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetFriendlyGoal(MySide()) : nullptr;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    if (goal == nullptr || ball == nullptr) {
        return 0.0f;
    }
    float x = goal->CalculateXDistance(ball->Position().x);
    float length = Field().PitchSize().x;
    float offset = _aiUserData->AIUserSettings->TacklePitchLengthOffset();
    if (length - offset <= 0) {
        return 1.0f;  // the offset covers the whole pitch
    }
    return 1.0f - std::max(x - offset, 0.0f) / (length - offset);
}

// Both the delay after a player switch and the cooldown since the last attempt must have passed.
// The cooldown is read from a curve at the current urgency, so Update has to refresh that value
// first.
bool LocalAIUserState_Defend::IsTackleCooldownOver() const {
    double now = RealTime();
    if (now < _switchTackleTime) {
        return false;
    }
    return now - _prevTackleAttemptTime >= _aiUserData->AIUserSettings->TackleCooldownFromCurve(_curHeuristicValue);
}

bool LocalAIUserState_Defend::CanAttemptTackle() {
    if (_aiUserController->IsWithinReactionTimer() || !IsTackleCooldownOver()) {
        return false;
    }
    // Stamped whether or not the roll succeeds, so a failed attempt also waits out the cooldown.
    _prevTackleAttemptTime = RealTime();
    return Random::Main().Value() <= _aiUserData->AIUserSettings->TackleChanceFromCurve(_curHeuristicValue);
}

void LocalAIUserState_Defend::Update() {
    if (_aiUserData == nullptr || _aiUserController == nullptr) {
        return;
    }
    float dt = DeltaTime();
    if (_abilityIntervalTimer > 0) {
        _abilityIntervalTimer -= dt;
    }
    // Set to the slide's duration after a release, this keeps the state from steering or tackling
    // until the slide is over.
    if (_tacklingTimer > 0) {
        _tacklingTimer -= dt;
        return;
    }
    const IReadOnlySoccerPlayer* player = _aiUserController->ControlledPlayer();
    if (player == nullptr) {
        return;
    }
    // The footballer has stopped charging on his own, so the held input is released to bring this
    // state back in line with him.
    if (_isChargingTackle && !player->IsChargingTackle()) {
        ExecuteTackle();
    }
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyBasePlayer* holder = locator != nullptr ? locator->GetPlayerInPossession() : nullptr;
    if (holder == nullptr) {
        return;  // the possession listener leaves this state for a free ball
    }
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    // Against a goalkeeper no tackle is tried; the footballer spreads out from both sides' players
    // instead.
    if (holder->AsGoalKeeper() != nullptr) {
        SetUseLayers(*player, PlayerLayersWithout(kHomePlayerLayers | kAwayPlayerLayers, player->SelfHeatLayer()) |
                                  HeatmapLayer::Defence | HeatmapLayer::Border);
        _aiUserController->MoveToHeatmapLowPoint(1.0f);
        return;
    }
    glm::vec3 target = holder->Position();
    _curHeuristicValue = ComputeNormalizedTackleHeuristicValue();
    float h = _curHeuristicValue;
    if (TryUseAbility(_abilityIntervalTimer)) {
        return;
    }
    ITeamController* team = _aiUserData->TeamController;
    const IReadOnlyAbility* ability = player->Ability();
    // While this ability is active he runs straight at the holder, with no hangout point,
    // footballer switch or tackle.
    if (ability != nullptr && ability->AbilityType() == AbilityEnum::BruteCharge && ability->IsAbilityActive()) {
        target = Field().GetPositionInBallBoundaries(holder->Position());
        team->SetTargetPosition(player->PlayerIndex(), target);
        SetUseLayers(*player, team->GetTargetHeatmapLayer(player->PlayerIndex()) | HeatmapLayer::Border);
        _aiUserData->SoccerBall = nullptr;
        _aiUserData->MoveTarget = target;
        _aiUserData->MoveTime = 0.8f;
        _aiUserData->MoveReachDist = 0.25f;
        _aiUserData->MoveInputMul = settings.MoveInputMultiplier(h);
        SetState(LocalAIUserStates::Move, true, true);
        return;
    }
    // A charging footballer keeps his role and aims at the holder himself; switching and hanging
    // back apply only to one who is not charging.
    if (!player->IsChargingTackle()) {
        if (!IsTackleCooldownOver()) {
            if (_hangoutRefreshCooldown < GameTime()) {
                // A draw over the full circle gives the direction. With limits of 2 and 5, a
                // length draw of 0.5 gives 3.5.
                float angle = Random::Main().Value() * 6.2831855f;
                float length = settings.HangoutMinDist() +
                               Random::Main().Value() * (settings.HangoutMaxDist() - settings.HangoutMinDist());
                _hangoutDir = glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * length;
                _hangoutRefreshCooldown = GameTime() + settings.HangoutRefreshTime();
            } else {
                target = Field().GetPositionInBallBoundaries(holder->Position() + _hangoutDir);
            }
        }
        float hangoutMax = settings.HangoutMaxDist();
        // Another footballer is considered only when this one is further from the holder than the
        // widest hangout distance.
        if (SquaredDistance(holder->Position(), player->Position()) > hangoutMax * hangoutMax) {
            _aiUserController->UpdateSwitchToClosestFootballer(target);
        }
        // Read again because the call above may have changed the controlled footballer; the rest
        // of the frame must act on the new one.
        const IReadOnlySoccerPlayer* current = _aiUserController->ControlledPlayer();
        if (_isChargingTackle && current != player) {
            ExecuteTackle();
        }
        if (current == nullptr) {
            return;
        }
        player = current;
    }
    team->SetTargetPosition(player->PlayerIndex(), target);
    SetUseLayers(*player, team->GetTargetHeatmapLayer(player->PlayerIndex()) | HeatmapLayer::Border);
    float buildup = settings.TackleBuildupDistance();
    if (glm::distance(player->Position(), target) > buildup) {
        _aiUserData->SoccerBall = nullptr;
        _aiUserData->MoveTarget = target;
        // The run ends at the same distance within which a tackle charge may begin.
        _aiUserData->MoveReachDist = buildup;
        _aiUserData->MoveTime = 0.8f;
        _aiUserData->MoveInputMul = settings.MoveInputMultiplier(h);
        SetState(LocalAIUserStates::Move, true, true);
    } else {
        _aiUserController->MoveToHeatmapLowPoint(settings.MoveInputMultiplier(h));
    }
    // Measured to the holder, not to the target, which may be a hangout point beside him.
    float distance = glm::distance(holder->Position(), player->Position());
    // With a factor of 0.8 and a maximum of 5, the tackle is released at 4 or closer. The time
    // limit ends a charge that never gets that near.
    if (player->IsChargingTackle() && (distance <= settings.TackleDistanceFactor() * player->MaxTackleDistance() ||
                                       RealTime() - _tackleBuildupTime > settings.TackleBuildupMaxTime())) {
        _tacklingTimer = 0;
        ExecuteTackle();
        _tacklingTimer = player->CalculateSlideTackleDuration();
    } else if (distance <= buildup && CanAttemptTackle()) {
        _isChargingTackle = true;
        _aiUserController->StartTackleCharge();
        _tackleBuildupTime = RealTime();
    }
}

}  // namespace orvo::ai
