/*
 * Turns a pass request into a kick of the held match ball or, while the footballer is still
 * receiving, into a queued first-time pass. An immediate kick finds the ball, works out speed and
 * direction, requests the Pass state and only then touches the ball, so a refused state leaves the
 * ball alone. A queued pass waits in a networked record through FirstTimePassBuildUp until the
 * ball's arrival plays it. Both Pass overloads do nothing during that build-up, so a second
 * request cannot replace the queued one.
 */
#include "match/footballers/passing/soccer_player_passing.h"

#include "engine/net/network_runner.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

ORVO_REGISTER(MPReceiveBallActionPassData) {
    type.Field("IsCreated", &MPReceiveBallActionPassData::IsCreated)
        .Field("Target", &MPReceiveBallActionPassData::Target)
        .Field("Direction", &MPReceiveBallActionPassData::Direction);
}

ORVO_REGISTER(MPSoccerPlayerPassing) {
    type.Field("_queuedReceiveBallActionData", &MPSoccerPlayerPassing::_queuedReceiveBallActionData);
}

namespace {

/// The unit vector from `from` to `to`, zero when they are closer than 0.00001.
glm::vec3 DirectionTo(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    return length < 0.00001f ? glm::vec3(0) : offset / length;
}

glm::vec3 NormalisedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length <= 0.00001f ? glm::vec3(0) : v / length;
}

/// The match ball, when this footballer holds it.
IMatchBall* HeldMatchBall(const MPSoccerPlayer& player) {
    // Null covers both a footballer without the ball and no current ball, so callers need one
    // test.
    return player.HasPossession() ? IMatchBall::Current() : nullptr;
}

}  // namespace

bool MPReceiveBallActionPassData::TryGetTargetPlayer(const NetworkRunner& runner,
                                                     MPSoccerPlayer*& footballer) const {
    // The output is written on failure too: it is null whenever the answer is false.
    footballer = Target.IsNone() ? nullptr : dynamic_cast<MPSoccerPlayer*>(runner.FindBehaviour(Target));
    return footballer != nullptr;
}

MPSoccerPlayer& MPSoccerPlayerPassing::Player() const {
    // Looked up on first use and kept; the component has to sit on the same object as its
    // footballer.
    if (_soccerPlayer == nullptr) {
        _soccerPlayer = GetSceneObject().GetComponent<MPSoccerPlayer>();
        if (_soccerPlayer == nullptr)
            throw InvalidOperationError("MPSoccerPlayerPassing needs an MPSoccerPlayer on its object.");
    }
    return *_soccerPlayer;
}

bool MPSoccerPlayerPassing::IsInFirstTimePassBuildUp() const {
    return Player().GetCurrentActionStateKey() == ActionStateKey::FirstTimePassBuildUp;
}

void MPSoccerPlayerPassing::Pass(MPSoccerPlayer* passingTarget, PassType passType, std::optional<float> xWall,
                                 std::optional<float> zWall) {
    if (passingTarget == nullptr || IsInFirstTimePassBuildUp())
        return;
    MPSoccerPlayer& passer = Player();
    // There is no ball at his feet to kick yet. The pass type and walls are not stored, so the
    // queued pass later goes off uncharged and without a wall.
    if (passer.IsReceivingBall()) {
        QueueReceiveBallAction(passingTarget, DirectionTo(passer.Position(), passingTarget->Position()));
        return;
    }
    // A lob with a receiver is kicked as an ordinary pass to him.
    TargetPass(*passingTarget, passType == PassType::Charged, xWall, zWall);
}

void MPSoccerPlayerPassing::Pass(glm::vec2 rawInput, PassType passType) {
    if (IsInFirstTimePassBuildUp())
        return;
    MPSoccerPlayer& passer = Player();
    // The dot product is the squared length, so the stick counts as idle up to a length of about
    // 0.032: (0.03, 0) gives 0.0009 and is replaced by the facing, (0.04, 0) gives 0.0016 and is
    // kept. This comes before the queueing so that a queued pass has a direction as well.
    if (glm::dot(rawInput, rawInput) <= 0.001f) {
        const glm::vec3 forward = passer.Forward();
        rawInput = glm::vec2(forward.x, forward.z);
    }
    if (passer.IsReceivingBall()) {
        QueueReceiveBallAction(nullptr, glm::vec3(rawInput.x, rawInput.y, 0));
        return;
    }
    if (passType == PassType::Lob)
        LobPass(rawInput);
    else
        MissedPass(rawInput, passType == PassType::Charged);
}

glm::vec3 MPSoccerPlayerPassing::CalculateLobPassDirection(glm::vec2 raw) const {
    // The lift grows with the stick's length, so the angle is the same for a half or a full tilt.
    // With a factor of 0.5, (0.6, 0.8) becomes (0.6, 0.5, 0.8) and about (0.54, 0.45, 0.72) once
    // normalised.
    const float up = glm::length(raw) * Player().GlobalStats().LobPassUpFactor;
    return NormalisedOrZero(glm::vec3(raw.x, up, raw.y));
}

void MPSoccerPlayerPassing::TargetPass(MPSoccerPlayer& target, bool charged, std::optional<float> xWall,
                                       std::optional<float> zWall) {
    MPSoccerPlayer& passer = Player();
    // A queued pass also ends up here, so possession and the receiver's readiness are judged when
    // the kick goes off, not when it was asked for.
    IMatchBall* ball = HeldMatchBall(passer);
    if (ball == nullptr || !target.CanReceivePass())
        return;
    const float speed = passer.CalculatePassSpeed(charged ? PassType::Charged : PassType::Normal, false, 1);
    const PassActionStateData data(passer.CurrentState(), DirectionTo(passer.Position(), target.Position()));
    if (!passer.RequestState(ActionStateKey::Pass, data))
        return;
    // The optionals are tested for presence, not value: a wall at coordinate 0 still gives a
    // bounce.
    if (xWall || zWall)
        ball->StartWallBounce(passer, target, speed, xWall, zWall);
    else
        ball->StartPass(passer, target, speed, charged);
}

void MPSoccerPlayerPassing::MissedPass(glm::vec2 d, bool charged) {
    MPSoccerPlayer& passer = Player();
    IMatchBall* ball = HeldMatchBall(passer);
    if (ball == nullptr)
        return;
    // The charge changes only the angle, not the pass type used for the speed. A charged pass
    // along (0, 1) becomes about (0, 0.45, 0.89), so part of the same speed goes into the lift.
    const float speed = passer.CalculatePassSpeed(PassType::Normal, true, 1);
    // A charged pass into space leaves the ground.
    const glm::vec3 kick = NormalisedOrZero(glm::vec3(d.x, charged ? 0.5f : 0.0f, d.y));
    const PassActionStateData data(passer.CurrentState(), kick);
    if (passer.RequestState(ActionStateKey::Pass, data))
        ball->ReceivePhysicsKick(passer, speed * kick);
}

void MPSoccerPlayerPassing::LobPass(glm::vec2 raw) {
    MPSoccerPlayer& passer = Player();
    IMatchBall* ball = HeldMatchBall(passer);
    if (ball == nullptr)
        return;
    // The stick's length counts here because the normalised direction no longer carries it.
    const float speed = passer.CalculatePassSpeed(PassType::Lob, false, glm::length(raw));
    const glm::vec3 direction = CalculateLobPassDirection(raw);
    const PassActionStateData data(passer.CurrentState(), direction);
    if (passer.RequestState(ActionStateKey::Pass, data))
        ball->StartLobPass(passer, direction, speed);
}

void MPSoccerPlayerPassing::QueueReceiveBallAction(const MPSoccerPlayer* target, glm::vec3 direction) {
    MPSoccerPlayer& passer = Player();
    // The state is requested first: if it is refused, neither the record nor the handler is set.
    const ActionStateData data(passer.CurrentState());
    if (!passer.RequestState(ActionStateKey::FirstTimePassBuildUp, data))
        return;
    MPReceiveBallActionPassData queued;
    queued.IsCreated = true;
    queued.Target = target != nullptr ? target->NetworkBehaviourID() : NetworkBehaviourID::None();
    queued.Direction = direction;
    _queuedReceiveBallActionData = queued;
    passer.QueueReceiveBallHandler(this);
}

void MPSoccerPlayerPassing::OnPerformQueuedReceiveBallAction() {
    const MPReceiveBallActionPassData queued = _queuedReceiveBallActionData;
    _queuedReceiveBallActionData =
        MPReceiveBallActionPassData{};  // emptied first: the kick below may queue again
    if (!queued.IsCreated || Runner() == nullptr)
        return;
    // Both kicks need possession, so the ball has to be his before this call; otherwise the pass
    // is lost, as the record is already empty.
    MPSoccerPlayer* target = nullptr;
    if (queued.TryGetTargetPlayer(*Runner(), target))
        TargetPass(*target, false, std::nullopt, std::nullopt);
    else
        MissedPass(glm::vec2(queued.Direction.x, queued.Direction.y), false);
}

}  // namespace orvo
