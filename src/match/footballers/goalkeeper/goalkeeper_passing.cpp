/*
 * Carries a goalkeeper's throw from request to release. StartPass asks the state machine for Pass
 * and, if accepted, stores the throw in a networked record; the later throw event takes that
 * record, works out the speed and lets ReleaseQueuedThrow decide between a pass and a kick. The
 * release rules reach the ball only through the sink interface, so they do not depend on the match
 * objects.
 */
#include "match/footballers/goalkeeper/goalkeeper_passing.h"

#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

void ReleaseQueuedThrow(GoalkeeperQueuedPassData& queued, float speed, IGoalkeeperThrowSink& sink) {
    if (!queued.IsCreated)
        return;
    const GoalkeeperQueuedPassData pass = queued;
    queued = {};
    // The record is already gone here, so a goalkeeper who lost the ball before the event loses
    // the throw as well; it does not wait for his next possession.
    if (!sink.GoalkeeperHasBall())
        return;
    // A valid target wins over the direction. PassTo's result is not needed, since a failed pass
    // leaves the ball untouched.
    if (pass.TargetID.IsValid())
        sink.PassTo(pass.TargetID, speed);
    else
        sink.KickBall(pass.PassDirection * speed);
}

ORVO_REGISTER(GoalkeeperQueuedPassData) {
    type.Field("IsCreated", &GoalkeeperQueuedPassData::IsCreated)
        .Field("Passer", &GoalkeeperQueuedPassData::Passer)
        .Field("TargetID", &GoalkeeperQueuedPassData::TargetID)
        .Field("PassDirection", &GoalkeeperQueuedPassData::PassDirection);
}

ORVO_REGISTER(MPGoalkeeperPassing) {
    type.Field("_queuedPassData", &MPGoalkeeperPassing::_queuedPassData);
}

namespace {

/// What a throw does to the match ball, from the goalkeeper's hands.
class BallThrowSink : public IGoalkeeperThrowSink {
public:
    BallThrowSink(MPGoalkeeper& goalkeeper, IMatchBall* ball) : _goalkeeper(goalkeeper), _ball(ball) {}
    bool GoalkeeperHasBall() const override { return _ball != nullptr && _goalkeeper.HasPossession(); }
    // Uses the ball without a null test, as does PassTo: GoalkeeperHasBall must have answered true
    // first.
    void KickBall(glm::vec3 velocity) override { _ball->ReceivePhysicsKick(_goalkeeper, velocity); }
    bool PassTo(NetworkBehaviourID target, float speed) override {
        MPSoccerPlayer* receiver = nullptr;
        NetworkRunner* runner = _goalkeeper.Runner();
        if (runner == nullptr || !runner->TryFindBehaviour(target, receiver))
            return false;
        _ball->StartPass(_goalkeeper, *receiver, speed, true);
        return true;
    }

private:
    MPGoalkeeper& _goalkeeper;
    IMatchBall* _ball;
};

}  // namespace

MPGoalkeeper& MPGoalkeeperPassing::Goalkeeper() const {
    if (_goalkeeper == nullptr) {
        _goalkeeper = GetSceneObject().GetComponent<MPGoalkeeper>();
        if (_goalkeeper == nullptr)
            throw InvalidOperationError("MPGoalkeeperPassing needs an MPGoalkeeper on its object.");
    }
    return *_goalkeeper;
}

// StartPass does not ask this itself; it relies on the state machine's answer. A missing playing
// field counts as open play.
bool MPGoalkeeperPassing::CanPass() const {
    const IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    const MPGoalkeeper& keeper = Goalkeeper();
    return (field == nullptr || field->IsInOpenPlay()) && keeper.HasPossession() &&
           keeper.GetCurrentActionStateKey() == ActionStateKey::Move;
}

const IReadOnlySoccerPlayer* MPGoalkeeperPassing::CalculatePassingTarget(glm::vec2 direction) const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyTeam* team = locator != nullptr ? locator->GetTeam(Goalkeeper().TeamSide()) : nullptr;
    if (team == nullptr)
        return nullptr;
    float smallestAngle = 0;
    const IReadOnlySoccerPlayer* target = team->GetPlayerClosestToDirection(
        Goalkeeper().Position(), glm::vec3(direction.x, 0, direction.y), smallestAngle, nullptr);
    // An angle equal to MaxPassAngle still passes, and at the default of 360 degrees no direction
    // is ruled out.
    return smallestAngle > Goalkeeper().GlobalStats().MaxPassAngle ? nullptr : target;
}

bool MPGoalkeeperPassing::Queue(const GoalkeeperQueuedPassData& pass) {
    MPGoalkeeper& keeper = Goalkeeper();
    // Built before SetState, while CurrentState still gives the state he is leaving.
    const ActionStateData data(keeper.CurrentState());
    if (!keeper.SetState(ActionStateKey::Pass, &data))
        return false;  // a refused throw queues nothing
    _queuedPassData = pass;
    return true;
}

bool MPGoalkeeperPassing::StartPass(NetworkBehaviourID passingTargetId) {
    return Queue(GoalkeeperQueuedPassData::ToTarget(Goalkeeper().NetworkBehaviourID(), passingTargetId));
}

bool MPGoalkeeperPassing::StartPass(glm::vec3 passingDir) {
    return Queue(GoalkeeperQueuedPassData::IntoDirection(Goalkeeper().NetworkBehaviourID(), passingDir));
}

void MPGoalkeeperPassing::OnBallThrown() {
    // A throw event raised on a peer without authority stops here and leaves the record alone.
    if (!HasStateAuthority())
        return;
    GoalkeeperQueuedPassData queued = _queuedPassData;
    _queuedPassData =
        GoalkeeperQueuedPassData{};  // cleared before the ball moves: a repeated event finds none
    BallThrowSink sink(Goalkeeper(), IMatchBall::Current());
    // Speed and ball are taken at the moment of release, not when the throw was queued.
    ReleaseQueuedThrow(queued, CalculatePassSpeed(), sink);
}

float MPGoalkeeperPassing::CalculatePassSpeed() const {
    return CalculateGoalkeeperPassSpeed(Goalkeeper().GlobalStats(), Goalkeeper().Stats());
}

}  // namespace orvo
