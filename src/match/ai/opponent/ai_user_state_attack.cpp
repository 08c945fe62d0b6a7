/*
 * Runs the attacking side's turn as a chain of attempts, where the first one to return true uses
 * up the frame and movement is chosen only when all have declined. A shot spans several frames:
 * one call starts the charge and stores a release time, and a later call, or leaving the state,
 * lets it go. Entering the state fixes the run target and re-arms the single shot, so OnEnter has
 * to come before Update. Decisions leave through the user controller or, for a directed run,
 * through the shared data and a switch to the Move state.
 */
#include "match/ai/opponent/ai_user_state_attack.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/settings/i_ai_user_settings.h"
#include "match/ai/shared/ai_math.h"
#include "match/core/field/field_boundaries.h"
#include "match/footballers/shooting/archetype_stats.h"

namespace orvo::ai {

// Takes the footballer's own bit out of the mask, so that his own heat does not count in the map
// he moves by. With self HomeP2, the home mask keeps HomeP1, HomeP3 and HomeP4.
HeatmapLayer PlayerLayersWithout(HeatmapLayer sides, HeatmapLayer self) { return sides & ~self; }

namespace {

// Shot release and shot cooldown are measured on this clock, while the pass and ability timers
// count down by DeltaTime.
double RealTime() { return Clock::Main().RealTime(); }

// Names the goal being attacked, not the one defended: Home gets ToAwayGoal.
HeatmapLayer TowardGoalLayer(TeamSide side) {
    return side == TeamSide::Home ? HeatmapLayer::ToAwayGoal : HeatmapLayer::ToHomeGoal;
}

}  // namespace

// Null when there is no locator, so callers must check the result before using it.
const IReadOnlyGoal* LocalAIUserState_Attack::OppositionGoal() const {
    const ISharedPlayingFieldLocator* locator = Locator();
    return locator != nullptr ? locator->GetOppositionGoal(MySide()) : nullptr;
}

// Clearing _alreadyShot here is what permits another shot; nothing else resets it, so one stay in
// the state gives at most one.
void LocalAIUserState_Attack::OnEnter() {
    AddPossessionListener();
    CalculateTargetPoint();
    _passTryTimer = 0;
    _prevShootAttemptTime = 0;
    _isChargingShot = false;
    _releaseChargeShotTime = 0;
    _alreadyShot = false;
    _abilityIntervalTimer = 0;
}

void LocalAIUserState_Attack::OnExit() {
    // Missing match data counts as not running, but an unset isRunnerRunning callback counts as
    // running.
    bool runnerRuns = _aiUserData != nullptr && _aiUserData->Match != nullptr &&
                      (!_aiUserData->Match->isRunnerRunning || _aiUserData->Match->isRunnerRunning());
    // A charge must not outlive the state. With the runner going it is let go as a real shot;
    // otherwise only the local bookkeeping is cleared and the controller gets no input.
    if (_isChargingShot) {
        if (runnerRuns) {
            ReleaseShot();
        } else {
            ResetChargeShot();
        }
    }
    RemovePossessionListener();
}

// Picks the goal point closest to the footballer and pushes it out of the goal area. It is worked
// out once per entry, so the target does not follow him; without a player or goal the earlier
// point stays.
void LocalAIUserState_Attack::CalculateTargetPoint() {
    const IReadOnlySoccerPlayer* player =
        _aiUserData != nullptr ? _aiUserData->AIUserController->ControlledPlayer() : nullptr;
    const IReadOnlyGoal* goal = OppositionGoal();
    if (player == nullptr || goal == nullptr) {
        return;
    }
    _targetPoint = Field().ClampOutsideGoalArea(goal->GetClosestPosition(player->Position()));
}

void LocalAIUserState_Attack::Update() {
    if (_aiUserData == nullptr) {
        return;
    }
    if (_abilityIntervalTimer > 0) {
        _abilityIntervalTimer -= DeltaTime();
    }
    // Must come before ReactToTackle, so that an opponent who has finished one slide can be
    // reacted to again on his next.
    ClearAlreadyReacted();
    IAIUserController& controller = *_aiUserData->AIUserController;
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyBasePlayer* holder = locator != nullptr ? locator->GetPlayerInPossession() : nullptr;
    if (holder == nullptr || holder->AsGoalKeeper() != nullptr) {
        return;
    }
    const IReadOnlySoccerPlayer* player = controller.ControlledPlayer();
    // A teammate on the ball passes this test and the attack goes on; only an opponent hands the
    // choice of state back to the controller. The return matters, as this state may have been left
    // by then.
    if (holder != player && holder->TeamSide() != MySide()) {
        controller.SetStateFromPossession();
        return;
    }
    const IReadOnlyGoal* goal = OppositionGoal();
    if (player == nullptr || goal == nullptr) {
        return;
    }
    _distToGoal = glm::distance(player->Position(), goal->Position());
    // Short-circuiting gives the order its meaning: when an earlier attempt acts, the later ones
    // do not run, and TryPass does not count its timer down that frame.
    if (TryShoot() || ReactToTackle() || TryPass() || TryUseAbility(_abilityIntervalTimer)) {
        return;
    }
    if (_distToGoal > _aiUserData->AIUserSettings->ShootNearestDistance()) {
        DirectedMoveHeatmapWhileAttacking();
    } else if (!_isChargingShot) {
        // This close in, TryShoot declines only while the reaction timer runs or once the shot is
        // spent, so the footballer looks for space instead.
        MoveToHeatmapLowPointWhileAttacking();
    } else {
        MoveTowardGoalWhileCharging();
    }
}

// The stored pointers are dereferenced here, so the footballers must outlive their entries in the
// list.
void LocalAIUserState_Attack::ClearAlreadyReacted() {
    std::erase_if(_alreadyReacted, [](const IReadOnlySoccerPlayer* tackler) {
        return tackler->GetCurrentActionStateKey() != ActionStateKey::Tackle;
    });
}

void LocalAIUserState_Attack::MoveTowardGoalWhileCharging() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    const IReadOnlyGoal* goal = OppositionGoal();
    if (player == nullptr || goal == nullptr) {
        return;
    }
    glm::vec3 toGoal = goal->Position() - player->Position();
    // The pitch plane is x and z, while the movement input takes x and y, so z moves into the
    // second slot. A goal offset of (10, 0, -4) becomes (10, -4, 0).
    _aiUserData->AIUserController->UpdateMovementValues(MovementData(glm::vec3(toGoal.x, toGoal.z, 0.0f), 0.5f));
}

// True means the frame is spent on shooting. With a nearest distance of 8 and a try distance of
// 20, a footballer 7 away charges at once, one 15 away must first pass CanShoot, and one 25 away
// does not start.
bool LocalAIUserState_Attack::TryShoot() {
    IAIUserController& controller = *_aiUserData->AIUserController;
    if (_alreadyShot || controller.ControlledPlayer() == nullptr) {
        return false;
    }
    if (_isChargingShot && RealTime() >= _releaseChargeShotTime) {
        ReleaseShot();
        return true;
    }
    if (_isChargingShot) {
        // A charge started from further out runs for its drawn time too: leaving for a directed move would
        // release it at once, as the weakest shot.
        MoveTowardGoalWhileCharging();
        return true;
    }
    // The reaction timer holds back new shots only; a charge already running was dealt with above.
    if (controller.IsWithinReactionTimer()) {
        return false;
    }
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    if (_distToGoal <= settings.ShootNearestDistance()) {
        MoveTowardGoalWhileCharging();
        StartChargeShoot();
        return true;
    }
    if (_distToGoal <= settings.ShootTryDistance() && CanShoot()) {
        StartChargeShoot();
        return true;
    }
    return false;
}

bool LocalAIUserState_Attack::CanShoot() {
    double now = RealTime();
    if (now - _prevShootAttemptTime < _aiUserData->AIUserSettings->ShootTryCooldown()) {
        return false;
    }
    // Stamped before the roll, so a failed roll also costs the full cooldown. With a cooldown of
    // 0.5 s, a miss at 10.0 allows the next roll at 10.5.
    _prevShootAttemptTime = static_cast<float>(now);
    return RollChance(_aiUserData->AIUserSettings->ShootTryChance());
}

// Each call draws afresh, and both the start and the release of a charge call it, so the released
// direction can differ from the one first shown. Separate statements keep the draw order fixed, x
// before y.
glm::vec2 LocalAIUserState_Attack::DrawShotDirection() const {
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    float x = settings.ShootingDirectionInputX(Random::Main().Value());
    float y = settings.ShootingDirectionInputY(Random::Main().Value());
    return {x, y};
}

void LocalAIUserState_Attack::StartChargeShoot() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    // A footballer whose charge curve has no keys does not start a charge at all.
    if (_isChargingShot || player == nullptr || player->ArchetypeStats().ShootChargeCurve.keys.empty()) {
        return;
    }
    float percentage = _aiUserData->AIUserSettings->ShootingChargePercentage(Random::Main().Value());
    // A total charge time of 1.2 s and a drawn value of 0.5 put the release 0.6 s from now.
    _releaseChargeShotTime = RealTime() + player->ArchetypeStats().ShootTotalChargeTime * percentage;
    _isChargingShot = true;
    _aiUserData->AIUserController->StartShootCharge(DrawShotDirection());
}

void LocalAIUserState_Attack::ReleaseShot() {
    // Both flags change before the controller is called, so if that call leads to OnExit, no
    // second shot is released.
    _isChargingShot = false;
    _alreadyShot = true;
    _aiUserData->AIUserController->ExecuteShoot(DrawShotDirection());
}

void LocalAIUserState_Attack::ResetChargeShot() {
    _isChargingShot = false;
    _releaseChargeShotTime = 0;
}

bool LocalAIUserState_Attack::ReactToTackle() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    if (player == nullptr || _aiUserData->OpponentTeam == nullptr) {
        return false;
    }
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    _aiUserData->OpponentTeam->GetPlayersInRadius(_oppositionCached, player->Position(), settings.ReactRange());
    for (const IReadOnlySoccerPlayer* opponent : _oppositionCached) {
        if (opponent->GetCurrentActionStateKey() != ActionStateKey::Tackle ||
            std::find(_alreadyReacted.begin(), _alreadyReacted.end(), opponent) != _alreadyReacted.end()) {
            continue;
        }
        // Recorded before the roll, so each slide gets one chance. A failed roll is not repeated
        // on the following frames while the same slide lasts.
        _alreadyReacted.push_back(opponent);
        // With a success chance of 0.7, a draw of 0.6 reacts and 0.8 does not. A failure also ends
        // the search for this frame, leaving other tacklers to the next one.
        if (Random::Main().Value() > settings.ReactSuccessChance()) {
            return false;
        }
        if (RollChance(settings.ReactPassDistributionChance())) {
            PerformPass();
        } else {
            glm::vec3 forward = player->Forward();
            _aiUserData->AIUserController->ExecuteSkill(glm::vec2(forward.x, forward.y));
        }
        return true;
    }
    return false;
}

bool LocalAIUserState_Attack::TryPass() {
    IAIUserController& controller = *_aiUserData->AIUserController;
    const IReadOnlySoccerPlayer* player = controller.ControlledPlayer();
    if (controller.IsWithinReactionTimer() || player == nullptr) {
        return false;
    }
    _passTryTimer -= DeltaTime();
    if (_passTryTimer > 0 || _aiUserData->OpponentTeam == nullptr) {
        return false;
    }
    float nearestDistSq = std::numeric_limits<float>::max();
    const IReadOnlySoccerPlayer* nearest = _aiUserData->OpponentTeam->GetNearestPlayer(
        player->Position(), nearestDistSq, nullptr, ActionStateKey::Stunned, std::numeric_limits<float>::max());
    if (nearest == nullptr) {
        return false;
    }
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    // Written as a negated less-than, so a distance equal to the limit is no threat, and neither
    // is one that is not a number.
    if (!(glm::distance(nearest->Position(), player->Position()) < settings.PassThreatDist())) {
        return false;
    }
    // The cooldown starts only once an opponent is close enough, and before the roll. Without a
    // threat the timer stays expired and the check is repeated on the next call.
    _passTryTimer = settings.PassTryCooldown();
    if (Random::Main().Value() > settings.PassTryChance()) {
        return false;
    }
    PerformPass();
    return true;
}

// Serves both the tackle reaction and the pass under pressure. If no teammate is returned, the
// pass still goes out with a zero direction.
void LocalAIUserState_Attack::PerformPass() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    if (player == nullptr || _aiUserData->TeamController == nullptr) {
        return;
    }
    const IReadOnlySoccerPlayer* teammate = _aiUserData->TeamController->GetRandomPlayer(player);
    glm::vec2 direction = teammate != nullptr
                              ? LocalSoccerAIStateUtils::PlanarDirection(player->Position(), teammate->Position())
                              : glm::vec2(0.0f);
    _aiUserData->AIUserController->ExecutePass(direction);
}

void LocalAIUserState_Attack::MoveToHeatmapLowPointWhileAttacking() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    if (player == nullptr) {
        return;
    }
    HeatmapLayer self = player->SelfHeatLayer();
    // Near the goal the heat of both sides counts, so he avoids teammates as well; the directed
    // run below uses the opponents' layers only.
    SetUseLayers(*player, PlayerLayersWithout(kHomePlayerLayers | kAwayPlayerLayers, self) | HeatmapLayer::Border |
                         HeatmapLayer::GoalKeeper | TowardGoalLayer(MySide()));
    _aiUserData->AIUserController->MoveToHeatmapLowPoint(1.0f);
}

void LocalAIUserState_Attack::DirectedMoveHeatmapWhileAttacking() {
    const IReadOnlySoccerPlayer* player = _aiUserData->AIUserController->ControlledPlayer();
    if (player == nullptr) {
        return;
    }
    HeatmapLayer opponents = MySide() == TeamSide::Home ? kAwayPlayerLayers : kHomePlayerLayers;
    SetUseLayers(*player, PlayerLayersWithout(opponents, player->SelfHeatLayer()) | HeatmapLayer::Border |
                         HeatmapLayer::GoalKeeper | TowardGoalLayer(MySide()));
    const IAIUserSettings& settings = *_aiUserData->AIUserSettings;
    // The shared data carries the order for the Move state, so it has to be complete before
    // SetState is called.
    _aiUserData->SoccerBall = nullptr;
    _aiUserData->MoveTarget = _targetPoint;
    _aiUserData->MoveReachDist = settings.MoveReachDist();
    _aiUserData->MoveTime = settings.MoveTime();
    _aiUserData->MoveInputMul = 1.0f;
    SetState(LocalAIUserStates::Move, true, true);
}

}  // namespace orvo::ai
