/*
 * Plays the goalkeeper's throw for the computer side as a timed sequence on an input accumulator.
 * LateUpdate asks the team controller for the goalkeeper once it holds the ball, and the resulting
 * change event draws a random wait and clears the passed mark. Update counts that wait down,
 * charges a pass and releases it, while PopulateTeamInputData writes what the accumulator holds.
 * Initialize has to run first, since it connects the change event that sets the goalkeeper the
 * other steps depend on.
 */
#include "match/ai/opponent/ai_goalkeeper_controller.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "match/ai/shared/direct_input.h"

namespace orvo::ai {

namespace {

// Height counts too, and the result is squared, so compare it only with other squared distances.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

AIUserGoalkeepeerController::~AIUserGoalkeepeerController() { OnDisable(); }

void AIUserGoalkeepeerController::Initialize(ITeamController& teamController, const AIMatchContext& match) {
    _teamController = &teamController;
    _match = match;
    _listeners.push_back(teamController.ControlledPlayerChanged.Subscribe(
        [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); }));
    if (match.events != nullptr) {
        _listeners.push_back(match.events->MatchCompleteEvent.Subscribe([this] { OnDisable(); }));
    }
    _inputAccumulator.SetFlags(_inputAccumulator.Flags() | static_cast<std::uint32_t>(PlayerInputFlags::IsSelected));
    // The goalkeeper is passed as a callable because it changes after setup. These subscriptions
    // have their own list so that OnDisable can drop them alone.
    ForwardActionEvents(_inputAccumulator, teamController,
                        [this]() -> const IReadOnlyBasePlayer* { return _controlledGoalkeeper; }, _accumulatorListeners);
}

// Leaves _listeners alone: match complete calls this from a subscription held there, and control
// changes are still followed afterwards.
void AIUserGoalkeepeerController::OnDisable() {
    _enabled = false;
    _accumulatorListeners.clear();
}

void AIUserGoalkeepeerController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    _controlledGoalkeeper = player != nullptr ? player->AsGoalKeeper() : nullptr;
    // Drops a charge begun for the previous player, so that it is not released for the new one.
    _inputAccumulator.Reset();
    if (_controlledGoalkeeper != nullptr) {
        timer = Random::Main().Range(_minWaitTime, _maxWaitTime);
        _hasPassed = false;
    }
}

void AIUserGoalkeepeerController::LateUpdate() {
    if (!_enabled || _teamController == nullptr || _teamController->Team() == nullptr) {
        return;
    }
    const IReadOnlyGoalKeeper* keeper = _teamController->Team()->Goalkeeper();
    if (_controlledGoalkeeper == nullptr && keeper != nullptr && keeper->HasPossession()) {
        _teamController->TrySetControlledPlayer(keeper);
    }
}

void AIUserGoalkeepeerController::PopulateTeamInputData(TeamInputData& teamInputData) {
    if (_controlledGoalkeeper == nullptr) {
        return;
    }
    WriteAndAdvance(_inputAccumulator, *_controlledGoalkeeper, teamInputData, _match);
}

void AIUserGoalkeepeerController::Update() {
    if (!_enabled || _controlledGoalkeeper == nullptr) {
        return;
    }
    timer -= Clock::Main().DeltaTime();
    // With a drawn wait of 1.0 and _throwCharge at 0.3, charging can begin after about 0.7 seconds
    // and the release comes at 1.0. _hasPassed limits this to one throw for each time a goalkeeper
    // takes control.
    if (timer > _throwCharge || _hasPassed || !HasAIRetreated()) {
        return;
    }
    if (_inputAccumulator.ActionName() != InputActionName::None && _inputAccumulator.ActionName() != InputActionName::Pass) {
        _inputAccumulator.CancelAction();
    }
    if (_inputAccumulator.ActionName() == InputActionName::Pass) {
        glm::vec2 raw = _inputAccumulator.ActionDataRawInput();
        _inputAccumulator.UpdateActionData(InputActionName::Pass, raw, glm::vec3(raw, 0.0f), NetworkBehaviourID::None());
        if (timer <= 0) {
            _inputAccumulator.Execute(InputActionName::Pass);
            _hasPassed = true;
        }
        return;
    }
    _inputAccumulator.CancelAction();
    InputActionData data;
    TryGetPassInputActionData(data);
    _inputAccumulator.BeginCharge(InputActionName::Pass, data.RawInput, data.ActionVector, data.TargetId);
}

// Answers true when the goalkeeper, locator or opposing team is missing, so a gap in the match
// data does not hold the throw back forever.
bool AIUserGoalkeepeerController::HasAIRetreated() const {
    if (_controlledGoalkeeper == nullptr || _match.locator == nullptr) {
        return true;
    }
    const IReadOnlyTeam* opponents = _match.locator->GetOppositionTeam(_controlledGoalkeeper->TeamSide());
    if (opponents == nullptr) {
        return true;
    }
    const IReadOnlyBasePlayer* theirControlled = opponents->ControlledPlayer();
    for (int index = 0; index < opponents->PlayerCount(); ++index) {
        const IReadOnlySoccerPlayer* opponent = opponents->GetSoccerPlayer(index);
        if (opponent == nullptr || opponent == theirControlled) {
            continue;
        }
        float x = opponent->Position().x;
        // Home footballers block above the limit and Away ones below its negative: with 6, a Home
        // footballer at x = 7 holds the throw back and one at x = 6 does not.
        if (opponents->TeamSide() == TeamSide::Home ? x > _waitForAIRetreatDist : x < -_waitForAIRetreatDist) {
            return false;
        }
    }
    return true;
}

bool AIUserGoalkeepeerController::TryGetPassInputActionData(InputActionData& data) const {
    data = InputActionData{};
    if (_controlledGoalkeeper == nullptr || _teamController == nullptr || _teamController->Team() == nullptr) {
        return false;
    }
    const IReadOnlyTeam* opponents =
        _match.locator != nullptr ? _match.locator->GetOppositionTeam(_controlledGoalkeeper->TeamSide()) : nullptr;
    const IReadOnlyBasePlayer* marker = opponents != nullptr ? opponents->ControlledPlayer() : nullptr;
    const IReadOnlyTeam& team = *_teamController->Team();
    glm::vec3 keeper = _controlledGoalkeeper->Position();
    const IReadOnlySoccerPlayer* chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int index = 0; index < team.PlayerCount(); ++index) {
        const IReadOnlySoccerPlayer* teammate = team.GetSoccerPlayer(index);
        if (teammate == nullptr || !teammate->IsActive()) {
            continue;
        }
        // The lowest rating wins, which favours teammates near the goalkeeper and far from the
        // opponents' controlled player. One 10 away with the marker 5 from him rates 100 - 25 =
        // 75; one 12 away with the marker 15 from him rates 144 - 225 = -81 and is chosen. On a
        // tie the earlier index stays.
        float rating = SquaredDistance(teammate->Position(), keeper) -
                       (marker != nullptr ? SquaredDistance(marker->Position(), teammate->Position()) : 0.0f);
        if (chosen == nullptr || rating < best) {
            chosen = teammate;
            best = rating;
        }
    }
    if (chosen != nullptr) {
        glm::vec3 delta = chosen->Position() - keeper;
        glm::vec2 planar(delta.x, delta.z);
        float length = glm::length(planar);
        // A teammate at the goalkeeper's own spot on the plane gives a zero direction instead of a
        // division by zero.
        glm::vec2 direction = length >= 0.00001f ? planar / length : glm::vec2(0.0f);
        data.TargetId = chosen->NetworkBehaviourID();
        data.ActionVector = data.TargetId == NetworkBehaviourID::None() ? glm::vec3(direction, 0.0f) : glm::vec3(0.0f);
        data.RawInput = direction;
    } else {
        // With no active teammate the throw goes straight along x, toward negative x for Away and
        // positive x otherwise.
        float x = _controlledGoalkeeper->TeamSide() == TeamSide::Away ? -1.0f : 1.0f;
        data.RawInput = glm::vec2(x, 0.0f);
        data.ActionVector = glm::vec3(x, 0.0f, 0.0f);
    }
    data.Time = 0;
    return true;
}

}  // namespace orvo::ai
