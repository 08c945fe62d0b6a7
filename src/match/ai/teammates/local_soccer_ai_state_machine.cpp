/*
 * Runs a teammate through two states that share one LocalSoccerAIData record. Follow sends the
 * controller a target each update, either its own hint or a cutting point, and picks the heat-map
 * layers to match. When the footballer must chase a stray ball or has fallen behind its target,
 * Follow fills in the move fields and switches to Move. Move steers there until its time runs out
 * or it arrives, then lets the controller choose the next state from possession. The move fields
 * must be written before the switch, because Move reads its time on entry.
 */
#include "match/ai/teammates/local_soccer_ai_state_machine.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/scene/transform.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/shared/soccer_ai_settings.h"

namespace orvo::ai {

LocalSoccerAIStateMachine::Table LocalSoccerAIStateMachine::CreateStates() {
    Table table;
    table.Emplace<LocalSoccerAIState_Move>(LocalSoccerAIStates::Move);
    table.Emplace<LocalSoccerAIState_Archetype_Follow>(LocalSoccerAIStates::ArchetypeFollow);
    return table;
}

void LocalSoccerAIState_Move::Init(const std::shared_ptr<StateMachineData>& data) {
    _soccerPlayerData = std::dynamic_pointer_cast<LocalSoccerAIData>(data);
}

void LocalSoccerAIState_Move::OnEnter() {
    // Comes before the early return, so a listener from an earlier entry is dropped even when
    // there is no data.
    _possessionListener.Dispose();
    if (_soccerPlayerData == nullptr) {
        return;
    }
    const AIMatchContext* match = _soccerPlayerData->Match;
    ISoccerPlayerAIController* controller = _soccerPlayerData->AIController;
    if (match != nullptr && match->events != nullptr && controller != nullptr) {
        _possessionListener = match->events->PossessionChangedEvent.Subscribe(
            [controller](const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) {
                controller->OnPossessionChangeDefault(previous, current);
            });
    }
    // Copied once, so a later change of MoveTime does not lengthen a move already under way.
    _timer = _soccerPlayerData->MoveTime;
}

void LocalSoccerAIState_Move::Update() {
    if (_soccerPlayerData == nullptr || _soccerPlayerData->AIController == nullptr ||
        _soccerPlayerData->ControlledPlayer == nullptr) {
        return;
    }
    ISoccerPlayerAIController& controller = *_soccerPlayerData->AIController;
    _timer -= Clock::Main().DeltaTime();
    // Checked before steering: with a MoveTime of 1 and frames of 0.25 s, three updates steer and
    // the fourth hands over. A MoveTime of 0 hands over on the first update.
    if (_timer <= 0) {
        controller.SetStateFromPossession();
        return;
    }
    // The target is chosen anew each update, so a moving one is followed. A transform wins over
    // the ball, and the ball over the fixed MoveTarget.
    glm::vec3 target = _soccerPlayerData->SoccerBall != nullptr ? _soccerPlayerData->SoccerBall->Position()
                                                                : _soccerPlayerData->MoveTarget;
    if (_soccerPlayerData->MoveTargetTransform != nullptr) {
        target = _soccerPlayerData->MoveTargetTransform->Position();
    }
    const IReadOnlySoccerPlayer& player = *_soccerPlayerData->ControlledPlayer;
    // Without a heat map nothing steers, but the timer and the arrival test still end the state.
    if (_soccerPlayerData->Heatmap != nullptr) {
        controller.SetMovementValues(
            LocalSoccerAIStateUtils::DirectedMovement(player, *_soccerPlayerData->Heatmap, target, 2.0f, 1.0f));
    }
    // The stray-ball chase asks for a reach of 0, which the lower bound replaces with
    // ReachedDistanceMin. The distance is three-dimensional, so the height of the ball counts too.
    float reach = std::max(_soccerPlayerData->MoveReachDist, LocalSoccerAIStateUtils::ReachedDistanceMin);
    if (glm::distance(player.Position(), target) <= reach) {
        controller.SetStateFromPossession();
    }
}

void LocalSoccerAIState_Archetype_Follow::Init(const std::shared_ptr<StateMachineData>& data) {
    _soccerPlayerData = std::dynamic_pointer_cast<LocalSoccerAIData>(data);
    _soccerAISettings = &SoccerAISettings::Get();
    if (_soccerPlayerData == nullptr) {
        return;
    }
    const AIMatchContext* match = _soccerPlayerData->Match;
    _soccerBall = match != nullptr && match->locator != nullptr ? match->locator->GetSoccerBall() : nullptr;
    _teamBlackboard = _soccerPlayerData->TeamBlackboard;
    _teamController = _soccerPlayerData->TeamController;
}

void LocalSoccerAIState_Archetype_Follow::OnEnter() {
    if (_soccerPlayerData == nullptr || _soccerPlayerData->ControlledPlayer == nullptr ||
        _soccerPlayerData->AIController == nullptr) {
        return;
    }
    const IReadOnlySoccerPlayer& player = *_soccerPlayerData->ControlledPlayer;
    HeatmapLayer self = player.SelfHeatLayer();
    _homeTeamLayer = PlayerLayersWithout(kHomePlayerLayers, self);
    _awayTeamLayer = PlayerLayersWithout(kAwayPlayerLayers, self);
    HeatmapLayer ownSide = player.TeamSide() == TeamSide::Away ? kAwayPlayerLayers : kHomePlayerLayers;
    // The layers for ordinary following leave out the other side's players: a Home footballer gets
    // the Home players, its own target layer and the border. Update adds both teams' layers during
    // a cut.
    _noLaneLayers = ownSide | _soccerPlayerData->AIController->TargetHeatmapLayer() | HeatmapLayer::Border;
}

// The caller must have checked the data and the footballer. The cooldown stamp starts at 0, so the
// first cut needs no waiting, and the team controller test covers the caller's use of it.
bool LocalSoccerAIState_Archetype_Follow::CanStartCutting() const {
    const IReadOnlySoccerPlayer& player = *_soccerPlayerData->ControlledPlayer;
    return player.PlayerType() != GameplayPlayerType::Protector && !_isInCutting && player.MarkingPlayer() != nullptr &&
           Clock::Main().RealTime() >= _cuttingCooldownTimestamp && _teamController != nullptr;
}

void LocalSoccerAIState_Archetype_Follow::Update() {
    if (_soccerPlayerData == nullptr || _soccerPlayerData->ControlledPlayer == nullptr ||
        _soccerPlayerData->AIController == nullptr) {
        return;
    }
    const IReadOnlySoccerPlayer& player = *_soccerPlayerData->ControlledPlayer;
    ISoccerPlayerAIController& controller = *_soccerPlayerData->AIController;
    double now = Clock::Main().RealTime();
    if (_teamBlackboard != nullptr) {
        const IReadOnlySoccerPlayer* chaser = nullptr;
        // Tested first and returns, so chasing a stray ball takes precedence over cutting and
        // catching up.
        if (_teamBlackboard->TryGetValue(kStrayBallChaserKey, chaser) && chaser == &player) {
            _soccerPlayerData->SoccerBall = _soccerBall;
            // Must be null here, or Move would head for the old transform instead of the ball.
            _soccerPlayerData->MoveTargetTransform = nullptr;
            _soccerPlayerData->MoveTime = 1.0f;
            _soccerPlayerData->MoveReachDist = 0;
            SetState(LocalSoccerAIStates::Move, true, true);
            return;
        }
    }
    if (_isInCutting) {
        controller.SetTargetPosition(_cuttingLoc, false);
        SetUseLayers(player, _homeTeamLayer | _awayTeamLayer | _noLaneLayers);
        // The cooldown counts from the end of the cut. With the default values a cut begun at 10 s
        // ends on the first update after 13 s, and the next may start about 5 s later.
        if (now > _cuttingPeriodTimestamp) {
            _isInCutting = false;
            _cuttingCooldownTimestamp = now + _soccerAISettings->CuttingCooldown();
        }
    } else {
        controller.SetTargetPosition(controller.TargetHint(), false);
        SetUseLayers(player, _noLaneLayers);
    }
    Transform* target = _soccerPlayerData->Target;
    if (target != nullptr && glm::distance(target->Position(), player.Position()) > _soccerAISettings->TargetCatchupDist()) {
        _soccerPlayerData->SoccerBall = nullptr;
        _soccerPlayerData->MoveTargetTransform = target;
        _soccerPlayerData->MoveTime = 1.0f;
        // Move stops within 1 m, inside the default catch-up distance of 2 m, so arriving does not
        // trigger another catch-up at once.
        _soccerPlayerData->MoveReachDist = 1.0f;
        SetState(LocalSoccerAIStates::Move, true, true);
        return;
    }
    if (CanStartCutting()) {
        _isInCutting = true;
        // Set after this update's steering, so the cutting point is first used on the next update.
        _cuttingPeriodTimestamp = now + _soccerAISettings->CuttingPeriod();
        const auto* controlled = dynamic_cast<const IReadOnlySoccerPlayer*>(_teamController->ControlledPlayer());
        if (controlled != nullptr) {
            glm::vec3 marker = player.MarkingPlayer()->Position();
            glm::vec3 toControlled = controlled->Position() - marker;
            float length = glm::length(toControlled);
            // The point lies CuttingDist from the marking player towards the controlled
            // footballer: marker at (0, 0, 0), footballer at (0, 0, 10) and 1.5 give (0, 0, 1.5).
            // When the two practically coincide, the zero vector avoids a division by zero and the
            // point is the marker's own position.
            _cuttingLoc = marker + (length > 1e-5f ? toControlled / length : glm::vec3(0.0f)) *
                                       _soccerAISettings->CuttingDist();
        }
    }
}

}  // namespace orvo::ai
