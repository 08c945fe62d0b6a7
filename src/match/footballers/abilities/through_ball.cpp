/*
 * Previews a pass into a team-mate's run while the input is held and kicks it on release. Both
 * phases resolve the receiver from the input and recompute the destination from current positions
 * and hold time, so the marker and the kick follow the same geometry. That geometry is a free
 * function working only on its arguments and the field boundaries. A failed step goes through the
 * cancel handler, which clears the pass mark and the charge effect. After a kick,
 * _throughBallAttempted keeps the ability active until the ball leaves its ThroughBall state.
 */
#include "match/footballers/abilities/through_ball.h"

#include <cmath>

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/action_states/action_state_data.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(ThroughBall) {
    type.Field("_throughBallData", &ThroughBall::_throughBallData);
}

namespace {

// Gives zero instead of dividing by a vanishing length, so a receiver already at the goal area's
// centre simply has no run.
glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0);
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The centre of the goal area that `side`'s opponents defend, in x and z.
glm::vec3 AttackedGoalAreaCentre(TeamSide side) {
    // The opponents defend the area this side attacks, so Home gets Away's area. The rectangle's
    // height runs along z, not upwards.
    const TeamSide defending = side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    const FieldRect area = FieldBoundaries::Get().GetGoalAreaBoundaries(defending);
    return {area.x + area.width * 0.5f, 0, area.z + area.height * 0.5f};
}

}  // namespace

// R is the receiver, B the ball, G the goal area's centre and t the pass time. The straight run is
// tried first, then moved if it ends too near the ball, then shortened if it ends outside the
// boundaries.
std::optional<ThroughBallPass> CalculateThroughBallDestination(glm::vec3 R, glm::vec3 B, glm::vec3 G, float t,
                                                               const ThroughBallData& data,
                                                               const IPlayerBoundaries* bounds) {
    const float S = data.TargetMovementSpeed();
    const float m = data.MinPassDistance();
    const glm::vec3 u = UnitOrZero(glm::vec3(G.x - R.x, 0, G.z - R.z));
    // The receiver covers t * S during the pass: 2 seconds at speed 5 puts the destination 10
    // ahead of him.
    glm::vec3 D = R + u * t * S;
    if (glm::length(D - B) < m) {
        // Onto the circle of radius m around the ball, keeping the receiver's run length r.
        const float r = S * t;
        const glm::vec3 RB = B - R;
        const float d2 = glm::dot(RB, RB);
        if (!(d2 > 0))
            return std::nullopt;  // the receiver stands on the ball: no circle meets it
        // Intersects the circle of radius r around the receiver with the one of radius m around
        // the ball. M lies on the line through both centres, and h scales the perpendicular n,
        // which is as long as that line. With R at (0, 0), B at (0, 6) in x and z, and r = m = 5,
        // k is 0, h is 2/3 and M is (0, 3), giving the points (4, 3) and (-4, 3).
        const float k = (r * r - m * m) / (2 * d2);
        const float h =
            0.5f * std::sqrt(2 * (m * m + r * r) / d2 - (r * r - m * m) * (r * r - m * m) / (d2 * d2) - 1);
        const glm::vec2 M = glm::vec2(B.x + R.x, B.z + R.z) * 0.5f + k * glm::vec2(B.x - R.x, B.z - R.z);
        const glm::vec2 n(B.z - R.z, R.x - B.x);
        const glm::vec3 P1(M.x + h * n.x, 0, M.y + h * n.y);
        const glm::vec3 P2(M.x - h * n.x, 0, M.y - h * n.y);
        // For a goal area at x = 10, the points at x = 4 and x = -4 are 6 and 14 away, so the
        // first wins. A tie goes to P2.
        D = std::abs(G.x - P1.x) < std::abs(G.x - P2.x) ? P1 : P2;
    }
    // Circles that miss each other make the root above negative and h NaN: r = 2, m = 5 and
    // centres 1 apart give 58 - 441 - 1 = -384. This test must precede the boundary queries, which
    // would otherwise receive the NaN point.
    if (!IsFinite(D) || !std::isfinite(t))
        return std::nullopt;  // the circles do not meet: no through ball rather than a NaN kick
    const bool inside = bounds != nullptr ? bounds->IsWithinPlayerBoundaries(D)
                                          : FieldBoundaries::Get().IsWithinPlayerBoundaries(D);
    if (inside)
        return ThroughBallPass{D, t};
    const glm::vec3 C = bounds != nullptr ? bounds->GetPositionWithinPlayerBoundaries(D)
                                          : FieldBoundaries::Get().GetPositionWithinPlayerBoundaries(D);
    if (!(S > 0))
        return std::nullopt;
    // The time is derived again from the distance to the corrected point, then the run is laid
    // along that line. At distance 12, multiplier 0.5 and speed 6, t becomes 1 and the destination
    // lies 6 from the receiver. A multiplier of 1 would end on C itself.
    t = glm::length(R - C) * data.OutOfBoundsCorrectionMult() / S;
    D = R + UnitOrZero(C - R) * t * S;
    return ThroughBallPass{D, t};
}

const ThroughBallData& ThroughBall::Data() const {
    static const ThroughBallData kDefaults;
    return _throughBallData != nullptr ? *_throughBallData : kDefaults;
}

ThroughBallFX* ThroughBall::FX() const {
    return GetSceneObject().GetComponent<ThroughBallFX>();
}

bool ThroughBall::CanUseAbility() const {
    return BaseCanUseAbility() && Player().HasPossession();
}

float ThroughBall::ChargingTime() const {
    return Player().ChargingTime();
}

InputActionData ThroughBall::CalculateInputActionData(glm::vec2 d) const {
    InputActionData data;
    data.RawInput = d;
    const MPSoccerPlayer& player = Player();
    // The stick's y becomes the field's z. The threshold applies to the squared length, so a stick
    // shorter than 0.00001 counts as idle and the facing is used.
    glm::vec3 aim(d.x, 0, d.y);
    if (glm::dot(aim, aim) < 1e-10f)
        aim = player.Forward();
    if (IAbilityMatch* match = Match())
        if (MPSoccerPlayer* receiver = match->ClosestTeamMateToDirection(player, aim))
            data.TargetId = receiver->NetworkBehaviourID();
    return data;  // no team-mate qualifies: no target, and the host cancels quietly
}

MPSoccerPlayer* ThroughBall::ResolveReceiver(const InputActionData& data) const {
    MPSoccerPlayer* receiver = nullptr;
    // The order matters: the lookup needs a runner, and the receiver is dereferenced below only
    // after the lookup has succeeded.
    if (data.TargetId.IsNone() || Runner() == nullptr || !Runner()->TryFindBehaviour(data.TargetId, receiver))
        return nullptr;
    const MPSoccerPlayer& passer = Player();
    // A peer names the target: only a team-mate is one.
    if (receiver == &passer || receiver->TeamSide() != passer.TeamSide())
        return nullptr;
    return receiver;
}

std::optional<ThroughBallPass> ThroughBall::CalculatePassDestination(const MPSoccerPlayer& receiver) const {
    IAbilityBall* ball = Ball();
    // Without a ball the passer's own position stands in, so a preview can still be drawn,
    // although the kick itself requires a ball.
    const glm::vec3 ballPosition = ball != nullptr ? ball->Position() : Player().Position();
    const float total = Data().TotalThroughBallChargeTime();
    // A hold of 0.5 out of 2 gives 0.25. The ratio is not capped here, so a longer hold passes a
    // value above 1 to the curve.
    const float ratio = total > 0 ? ChargingTime() / total : 0.0f;
    const float passTime = Data().ThroughBallChargeToPassTime().Evaluate(ratio);
    return CalculateThroughBallDestination(receiver.Position(), ballPosition,
                                           AttackedGoalAreaCentre(receiver.TeamSide()), passTime, Data(),
                                           GameplayMatchSystems::PlayerBoundaries);
}

void ThroughBall::OnAbilityInputStart(const InputActionData& data) {
    FollowReceiver(data, true);
}

void ThroughBall::OnAbilityInputUpdate(const InputActionData& data) {
    FollowReceiver(data, false);
}

void ThroughBall::FollowReceiver(const InputActionData& data, bool starting) {
    MPSoccerPlayer* receiver = ResolveReceiver(data);
    std::optional<ThroughBallPass> pass =
        receiver != nullptr ? CalculatePassDestination(*receiver) : std::nullopt;
    if (!pass) {
        OnAbilityInputCancel();  // no receiver, or no finite destination: quietly
        return;
    }
    // Marking comes before the effect lookup, so a footballer without the effect component still
    // marks his receiver.
    if (IAbilityMatch* match = Match())
        match->MarkPassingTarget(Player(), receiver);
    ThroughBallFX* fx = FX();
    if (fx == nullptr)
        return;
    if (starting)
        fx->OnChargeStarted(receiver->Position(), pass->destination);
    else
        fx->OnChargeUpdate(receiver->Position(), pass->destination);  // the marker follows, no new trigger
}

void ThroughBall::OnAbilityInputEnd(const InputActionData& data) {
    PerformThroughBall(data);
    _cooldownProgress = 0;  // also when the pass was refused
}

void ThroughBall::PerformThroughBall(const InputActionData& data) {
    MPSoccerPlayer* receiver = ResolveReceiver(data);
    std::optional<ThroughBallPass> pass =
        receiver != nullptr ? CalculatePassDestination(*receiver) : std::nullopt;
    IAbilityBall* ball = Ball();
    if (!pass || ball == nullptr) {
        OnAbilityInputCancel();
        return;
    }
    MPSoccerPlayer& passer = Player();
    const glm::vec3 direction = UnitOrZero(pass->destination - ball->Position());
    PassActionStateData state(passer.CurrentState(), direction);
    // The passer must enter the Pass state before the ball moves. If the change is refused, the
    // ball stays where it is and the charge is cancelled.
    if (!passer.SetState(ActionStateKey::Pass, &state, false)) {
        OnAbilityInputCancel();
        return;
    }
    ball->StartThroughBall(passer, *receiver, pass->destination, pass->passTime);
    if (ThroughBallFX* fx = FX())
        fx->OnBallKicked(receiver->Position(), pass->destination);
    // Raised after the ball has been started, because the next fixed update ends the ability if
    // the ball is not in its ThroughBall state.
    _throughBallAttempted = true;
    if (IAbilityMatch* match = Match())
        match->MarkPassingTarget(passer, nullptr);
    NotifyTriggered();
}

void ThroughBall::OnAbilityInputCancel() {
    AbilityBase::OnAbilityInputCancel();
    if (IAbilityMatch* match = Match())
        match->MarkPassingTarget(Player(), nullptr);
    if (ThroughBallFX* fx = FX())
        fx->OnChargeCancelled();
}

void ThroughBall::OnClientInput(const PlayerInputData& input) {
    if (input.ActionState == InputActionState::StartCharge || input.ActionState == InputActionState::Charging)
        if (ThroughBallFX* fx = FX())
            fx->PlayAbilityActivatedFX();
}

void ThroughBall::AbilityFixedUpdate() {
    IAbilityBall* ball = Ball();
    if (_throughBallAttempted && (ball == nullptr || ball->GetState() != BallState::ThroughBall)) {
        if (ThroughBallFX* fx = FX())
            fx->OnThroughBallComplete();
        _throughBallAttempted = false;
    }
}

}  // namespace orvo
