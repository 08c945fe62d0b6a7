/*
 * Picks the branch of a teammate graph from live match data, and adds one plain condition on an
 * ability. Each flow node chooses its link in `OnStart`, reading the ball, the footballer or the
 * match state through the `TeamMateNodes` helpers, and leaves running the child to the base class.
 * Two of them also override `OnUpdate`, so that a child's failure does not become the node's own.
 * Null checks come before the reads because a graph can start with no match or with an unbound
 * input.
 */
#include "match/ai/teammates/nodes/teammate_flow_nodes.h"

#include <glm/geometric.hpp>

#include "engine/behaviour/node_registry.h"
#include "match/ai/shared/soccer_ai_settings.h"

namespace orvo::ai {

using namespace TeamMateNodes;

ORVO_REGISTER(BallPossessionSequence) {
    type.Field("_none", &BallPossessionSequence::_none)
        .Field("_ownTeam", &BallPossessionSequence::_ownTeam)
        .Field("_opponentTeam", &BallPossessionSequence::_opponentTeam);
}
ORVO_BEHAVIOUR_NODE(BallPossessionSequence, "BallPossession", "Flow/Conditional");

ORVO_REGISTER(DistToTargetCondition) {
    type.Field("_target", &DistToTargetCondition::_target)
        .Field("_dist", &DistToTargetCondition::_dist)
        .Field("_true", &DistToTargetCondition::_true)
        .Field("_false", &DistToTargetCondition::_false);
}
ORVO_BEHAVIOUR_NODE(DistToTargetCondition, "DistToTarget", "Flow/Conditional");

ORVO_REGISTER(GoalkeeperHasBallSequence) {
    type.Field("_goalkeeper", &GoalkeeperHasBallSequence::_goalkeeper)
        .Field("_outfield", &GoalkeeperHasBallSequence::_outfield);
}
ORVO_BEHAVIOUR_NODE(GoalkeeperHasBallSequence, "GoalkeeperHasBallSequence", "Flow");

ORVO_REGISTER(IsInOpponentHalfSequence) {
    type.Field("_ownHalf", &IsInOpponentHalfSequence::_ownHalf)
        .Field("_opponentHalf", &IsInOpponentHalfSequence::_opponentHalf);
}
ORVO_BEHAVIOUR_NODE(IsInOpponentHalfSequence, "Is in opponent half", "Flow");

ORVO_REGISTER(IsMatchRunningSequence) {
    type.Field("_running", &IsMatchRunningSequence::_running).Field("_stopped", &IsMatchRunningSequence::_stopped);
}
ORVO_BEHAVIOUR_NODE(IsMatchRunningSequence, "IsMatchRunning", "Flow");

ORVO_REGISTER(PitchSideZSequence) {
    type.Field("Top", &PitchSideZSequence::Top).Field("Bottom", &PitchSideZSequence::Bottom);
}
ORVO_BEHAVIOUR_NODE(PitchSideZSequence, "Pitch Side Z", "Flow/Orvo");

// `_aiData` is listed here because this node derives from ConditionNode; the TeamMateFlow nodes
// get theirs from the base registration.
ORVO_REGISTER(IsAbilityActiveCondition) {
    type.Field("_aiData", &IsAbilityActiveCondition::_aiData).Field("_ability", &IsAbilityActiveCondition::_ability);
}
ORVO_BEHAVIOUR_NODE(IsAbilityActiveCondition, "IsAbilityActive", "Conditions");

// A holder decides first: the passing target counts only while the ball has no owner.
NodeStatus BallPossessionSequence::OnStart() {
    const ISharedPlayingFieldLocator* locator = Locator();
    TeamMateBehaviorTreeData* data = Data();
    if (!HasMatchStatus() || locator == nullptr || data == nullptr || data->SoccerPlayer() == nullptr) {
        return NodeStatus::Failure;
    }
    TeamSide side = data->SoccerPlayer()->TeamSide();
    const IReadOnlySoccerBall* ball = locator->GetSoccerBall();
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    if (owner != nullptr) {
        const NodeLink& child = owner->TeamSide() == side ? _ownTeam : _opponentTeam;
        // A side whose link is unset ends with Success and starts nothing.
        return child == nullptr ? NodeStatus::Success : StartChild(child);
    }
    const IReadOnlySoccerPlayer* receiver = ball != nullptr ? ball->GetPassingTarget() : nullptr;
    if (receiver != nullptr && receiver->TeamSide() == side) {
        return _ownTeam == nullptr ? NodeStatus::Success : StartChild(_ownTeam);
    }
    // Reached with no ball, with a loose ball, and with a pass on its way to the other side.
    return StartChild(_none);
}

// Turns the child's end, Failure included, into Success. Waiting and Running must pass through
// unchanged, or the node would end while its child is still busy.
NodeStatus BallPossessionSequence::OnUpdate() {
    NodeStatus status = FlowNode::OnUpdate();
    return status == NodeStatus::Waiting || status == NodeStatus::Running ? status : NodeStatus::Success;
}

NodeStatus DistToTargetCondition::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    if (data == nullptr || data->SoccerPlayer() == nullptr) {
        return NodeStatus::Failure;
    }
    // The distance is taken in all three axes, so height counts too. With a catch-up distance of
    // 2, a target exactly 2 away still takes `_true`.
    float distance = glm::distance(data->SoccerPlayer()->Position(), _target.Get());
    return StartChild(distance <= SoccerAISettings::Get().TargetCatchupDist() ? _true : _false);
}

// Same mapping as in BallPossessionSequence: a failing branch is not reported as a failed distance
// test.
NodeStatus DistToTargetCondition::OnUpdate() {
    NodeStatus status = FlowNode::OnUpdate();
    return status == NodeStatus::Waiting || status == NodeStatus::Running ? status : NodeStatus::Success;
}

NodeStatus GoalkeeperHasBallSequence::OnStart() {
    if (!HasMatchStatus()) {
        return NodeStatus::Failure;
    }
    const IReadOnlySoccerBall* ball = Ball();
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    // Either test is enough to count as a keeper. No ball, or a ball without an owner, leads to
    // `_outfield`.
    bool keeper = owner != nullptr && (owner->PlayerType() == GameplayPlayerType::GoalKeeper ||
                                       owner->AsGoalKeeper() != nullptr);
    return StartChild(keeper ? _goalkeeper : _outfield);
}

NodeStatus IsInOpponentHalfSequence::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    if (!HasMatchStatus() || data == nullptr || data->AIController() == nullptr || data->SoccerPlayer() == nullptr) {
        return NodeStatus::Failure;
    }
    const IReadOnlySoccerPlayer& player = *data->SoccerPlayer();
    float x = player.Position().x;
    // The home side's own half is negative x: at x = -5 a home footballer is in its own half, an
    // away one in the opponents'.
    bool ownHalf = player.TeamSide() == TeamSide::Home ? x < 0 : x > 0;
    return StartChild(ownHalf ? _ownHalf : _opponentHalf);
}

NodeStatus IsMatchRunningSequence::OnStart() {
    if (!HasMatchStatus()) {
        return NodeStatus::Failure;
    }
    // HasMatchStatus has already ruled out a null match and a null status, so both can be followed
    // here.
    return StartChild(Match()->matchStatus->MatchState() == MatchStateName::Running ? _running : _stopped);
}

// Has no failing path: without a match or a ball it takes `Top`, as it does for a ball at z = 0.
NodeStatus PitchSideZSequence::OnStart() {
    const IReadOnlySoccerBall* ball = Ball();
    StartNode(ball != nullptr && ball->Position().z < 0 ? Bottom : Top);
    return NodeStatus::Running;
}

bool IsAbilityActiveCondition::IsTrue() {
    TeamMateBehaviorTreeData* data = TeamMateNodes::Data(_aiData);
    const IReadOnlySoccerPlayer* player = data != nullptr ? data->SoccerPlayer() : nullptr;
    if (player == nullptr || !player->HasAbility() || _ability.Get() != PlayerAbility::BruteCharge) {
        return false;
    }
    const IReadOnlyAbility* ability = player->Ability();
    // The type is checked on the ability itself as well, so a different ability that happens to be
    // active does not count.
    return ability != nullptr && ability->AbilityType() == AbilityEnum::BruteCharge && ability->IsAbilityActive();
}

}  // namespace orvo::ai
