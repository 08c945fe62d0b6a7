// The teammate controller: its move target with the start delay, path and low-point movement, the input
// record, the graph it runs and the match's events.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/debug_draw.h"
#include "engine/render/line_batch.h"
#include "engine/render/mesh.h"

#include "match/ai/heatmap/heat_point.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/shared/soccer_ai_settings.h"
#include "match/ai/teammates/nodes/teammate_action_nodes.h"
#include "teammate_fixture.h"

namespace orvo::ai::testing {
namespace {

TEST(TeamMateController, TheControlledFootballerGetsAnEmptyRecordAndItsTargetAtOnce) {
    TeammateFixture f;
    f.Mate(0).SetAIState(false);
    f.Mate(0).RaiseHand(true);
    f.Mate(0).SetFacingDirection(TeamMateAIFaceDirection::SoccerBall);
    f.Mate(0).SetMovementValues(MovementData(glm::vec3(1, 0, 0), 1));
    PlayerInputData input;
    f.Mate(0).GetSoccerPlayerInputData(input);
    EXPECT_EQ(input.MovementMagnitude, 0);
    EXPECT_EQ(input.Flags, static_cast<std::uint32_t>(PlayerInputFlags::RaiseHand | PlayerInputFlags::AIStrafe));
    f.Mate(0).SetTargetPosition(glm::vec3(5, 0, 5), false);
    EXPECT_EQ(f.Mate(0).TargetPosition(), glm::vec3(5, 0, 5));
    EXPECT_EQ(f.Mate(0).RandomMoveDelayTimer(), 0);
}

TEST(TeamMateController, OnlyTheLastTargetOfADelayIsAppliedWhenItEnds) {
    TeammateFixture f;
    TeamMateSoccerPlayerAIController& mate = f.Mate(1);
    f.Mate(1).EnableBehaviorTree(true);  // Think moves only while the agent is on
    glm::vec3 start = mate.TargetPosition();
    mate.SetTargetPosition(glm::vec3(0, 0, 0), false);
    float delay = mate.RandomMoveDelayTimer();
    ASSERT_GT(delay, 0.0f);
    mate.SetTargetPosition(glm::vec3(1, 0, 0), false);
    mate.SetTargetPosition(glm::vec3(2, 0, 0), false);
    EXPECT_FLOAT_EQ(mate.RandomMoveDelayTimer(), delay) << "a running delay is not restarted";
    EXPECT_EQ(mate.TargetPosition(), start);
    while (mate.RandomMoveDelayTimer() > 0) {
        f.Step();
    }
    EXPECT_EQ(mate.TargetPosition(), glm::vec3(2, 0, 0));
    // A target within 1e-5 m only refreshes the directed-move flag.
    mate.SetTargetPosition(glm::vec3(2, 0, 0.000001f), false);
    EXPECT_LE(mate.RandomMoveDelayTimer(), 0) << "no delay starts";
    // Forced: at once.
    mate.SetTargetPosition(glm::vec3(-3, 0, 4), true);
    EXPECT_EQ(mate.TargetPosition(), glm::vec3(-3, 0, 4));
    EXPECT_TRUE(mate.IsDirectedMove());
}

TEST(TeamMateController, ChoosesPathOrLowPointMovementByTheMinimumMoveDistance) {
    TeammateFixture f;
    TeamMateSoccerPlayerAIController& mate = f.Mate(1);
    mate.EnableBehaviorTree(true);
    f.GiveBall(&f.Home(0));  // fills the footballer's layers, its own target layer among them
    f.Home(1).position = glm::vec3(-10, 0, 0);
    mate.SetTargetPosition(glm::vec3(-7, 0, 0), true);  // 3 m: nearer than MinMoveDist 3.5
    mate.Think();
    EXPECT_FALSE(mate.IsDirectedMove());
    // After MoveToSoccerBall the override is 0: any distance above 0 follows the path for that tick.
    f.ball.owner = nullptr;
    f.ball.position = glm::vec3(-12, 0, 0);
    mate.MoveToSoccerBall();
    EXPECT_EQ(mate.TargetPosition(), glm::vec3(-12, 0, 0));
    mate.Think();
    EXPECT_LT(mate.TargetMoveData().MovementVector().x, -0.5f) << "along the path toward the ball";
    EXPECT_EQ(mate.TargetMoveData().MovementMultiplier(), 1.0f);
}

// The graph's chase searches the path to the ball and the tick's move searches it again: within a frame the
// second takes the first's answer, which must be what a fresh search gives, and a new frame searches anew.
TEST(TeamMateController, TheChaseSearchIsReusedWithinItsFrameAndNotAfter) {
    TeammateFixture f;
    TeamMateSoccerPlayerAIController& mate = f.Mate(1);
    mate.EnableBehaviorTree(true);
    f.GiveBall(&f.Home(0));  // fills the footballer's layers, the opponents' among them
    f.ball.owner = nullptr;
    f.Home(1).position = glm::vec3(-10, 0, 0);
    f.ball.position = glm::vec3(-4, 0, 0);
    // An opponent's heat ahead, a little to one side: the path bends away from it.
    auto& blocker = f.heat.AddPoint<CircularHeatPoint>(glm::vec3(-7, 0, 1), HeatmapLayer::AwayP1, 1.0f);
    blocker._HeatRadius = 2.5f;
    auto fresh = [&] {
        return LocalSoccerAIStateUtils::DirectedMovement(f.Home(1), f.heat.map, f.ball.position, 2.0f, 1.0f);
    };
    std::vector<glm::vec3> answers;
    for (float side : {1.0f, -1.0f}) {
        blocker.GetTransform().SetPosition(glm::vec3(-7, 0, side));
        f.heat.map.UpdateHeatmap();
        f.Frame();
        mate.MoveToSoccerBall();
        MovementData expected = fresh();
        EXPECT_EQ(mate.TargetMoveData().MovementVector(), expected.MovementVector()) << "the chase, side " << side;
        mate.Think();
        EXPECT_EQ(mate.TargetMoveData().MovementVector(), expected.MovementVector()) << "the move, side " << side;
        EXPECT_EQ(mate.TargetMoveData().MovementMultiplier(), expected.MovementMultiplier());
        answers.push_back(expected.MovementVector());
    }
    EXPECT_NE(answers[0], answers[1]) << "the blocker's side must change the path, or the test shows nothing";
}

// With the engine's debug drawing on, the path movement marks every cell of its path with six red lines of
// 1 m and moves exactly as it does with the drawing off; off, it adds nothing.
TEST(TeamMateController, DebugDrawingMarksThePathCellsAndLeavesTheMoveAlone) {
    TeammateFixture f;
    f.GiveBall(&f.Home(0));
    f.ball.owner = nullptr;
    f.Home(1).position = glm::vec3(-10, 0, 0);
    auto& blocker = f.heat.AddPoint<CircularHeatPoint>(glm::vec3(-7, 0, 1), HeatmapLayer::AwayP1, 1.0f);
    blocker._HeatRadius = 2.5f;
    f.heat.map.UpdateHeatmap();
    const glm::vec3 target(-4, 0, 0);
    const std::vector<glm::ivec2> path = f.heat.map.GetMovePath(f.Home(1).position, f.Home(1).UseLayers(), target, 2.0f);
    ASSERT_GE(path.size(), 3u);
    const MovementData off = LocalSoccerAIStateUtils::DirectedMovement(f.Home(1), f.heat.map, target, 2.0f, 1.0f);
    EXPECT_EQ(DebugDraw::Lines().SegmentCount(), 0u);
    DebugDraw::SetEnabled(true);
    const MovementData on = LocalSoccerAIStateUtils::DirectedMovement(f.Home(1), f.heat.map, target, 2.0f, 1.0f);
    const std::size_t drawn = DebugDraw::Lines().SegmentCount();
    DebugDraw::SetEnabled(false);
    EXPECT_EQ(on.MovementVector(), off.MovementVector());
    EXPECT_EQ(on.MovementMultiplier(), off.MovementMultiplier());
    EXPECT_EQ(drawn, 6 * path.size());
    EXPECT_EQ(DebugDraw::Lines().SegmentCount(), 0u) << "switching the drawing off forgets its lines";
}

// The target mark: one red line of 1 m each way along every axis.
TEST(TeamMateController, TheTargetMarkIsSixRedLinesOfOneMetre) {
    DebugDraw::SetEnabled(true);
    const glm::vec3 at(2, 0.5f, -3);
    LocalSoccerAIStateUtils::DrawTargetDebug(at);
    const Mesh& lines = *DebugDraw::Lines().GetMesh();
    DebugDraw::SetEnabled(false);
    ASSERT_EQ(lines.Positions().size(), 12u);
    std::vector<glm::vec3> ends;
    for (std::size_t i = 0; i < 12; i += 2) {
        EXPECT_EQ(lines.Positions()[i], at);
        ends.push_back(lines.Positions()[i + 1] - at);
        EXPECT_EQ(lines.Colors()[i], Color(1, 0, 0, 1));
    }
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        EXPECT_NE(std::find(ends.begin(), ends.end(), axis), ends.end());
        EXPECT_NE(std::find(ends.begin(), ends.end(), -axis), ends.end());
    }
}

TEST(TeamMateController, ALobReceiverInsideTheArrivalRadiusStandsStill) {
    TeammateFixture f;
    f.Home(1).lobTarget = true;
    f.Home(1).globalStats.PassTargetArrivalRadius = 1;
    f.Home(1).lobInput = {glm::vec2(1, 0), 0.5f};
    PlayerInputData input;
    f.Mate(1).GetSoccerPlayerInputData(input);
    EXPECT_EQ(input.MovementMagnitude, 0);
    f.Home(1).lobInput = {glm::vec2(1, 0), 5.0f};
    f.Home(1).globalStats.MoveToPassTargetSpeedMin = 0.5f;
    f.Home(1).globalStats.MoveToPassTargetSpeedMax = 1;
    f.Home(1).globalStats.PassTargetMaxDistance = 10;
    f.Mate(1).GetSoccerPlayerInputData(input);
    EXPECT_FLOAT_EQ(input.MovementMagnitude, 0.75f);
    EXPECT_EQ(input.MovementDirection, glm::vec2(1, 0));
}

TEST(TeamMateController, AGraphIsAssignedOnceAndTheMatchEndLatchesTheAgentOff) {
    TeammateFixture f;
    f.RunGraph(1, Bound<StopMovementAction>());
    BehaviourGraphAgent& agent = *f.agents[1];
    EXPECT_TRUE(agent.IsEnabled());
    auto data = agent.GetVariable<Ref<TeamMateBehaviorTreeData>>("AI Data");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Get(), &f.Mate(1).BehaviorTreeData());
    // The team hands out graphs and switches again only when this count moves: every change moves it,
    // whoever makes it, and a repeat does not.
    std::uint64_t changes = f.Mate(1).GraphChangeCount();
    f.Mate(1).SetBehaviorTreeGraph(f.graphs.back());
    f.Mate(1).EnableBehaviorTree(true);
    EXPECT_EQ(f.Mate(1).GraphChangeCount(), changes) << "the same graph, already on";
    EXPECT_EQ(agent.GetVariable<Ref<TeamMateBehaviorTreeData>>("AI Data")->Get(), &f.Mate(1).BehaviorTreeData());

    f.events.BallEnteredGoalBoundsEvent.Invoke(TeamSide::Home, glm::vec3(0), nullptr);
    EXPECT_FALSE(agent.IsEnabled());
    EXPECT_EQ(f.Mate(1).GraphChangeCount(), changes + 1);
    f.events.WaitForKickOffEvent.Invoke(TeamSide::Home);
    EXPECT_TRUE(agent.IsEnabled());
    EXPECT_EQ(f.Mate(1).GraphChangeCount(), changes + 2);
    f.Mate(1).SetBehaviorTreeGraph(nullptr);
    EXPECT_EQ(f.Mate(1).GraphChangeCount(), changes + 3);
    f.Mate(1).SetBehaviorTreeGraph(f.graphs.back());
    f.events.MatchCompleteEvent.Invoke();
    f.Mate(1).EnableBehaviorTree(true);
    EXPECT_FALSE(agent.IsEnabled());
    EXPECT_EQ(f.Mate(1).GraphChangeCount(), changes + 5) << "switched off once; on again it cannot be";
    EXPECT_TRUE(f.Mate(1).IsMatchComplete());
}

TEST(TeamMateController, PossessionSetsTheStrayFlagAndTheDefaultLayers) {
    TeammateFixture f;
    f.RunGraph(2, Bound<StopMovementAction>());
    f.GiveBall(nullptr);
    EXPECT_EQ(f.agents[2]->GetVariable<bool>("IsBallStray"), true);
    f.GiveBall(&f.Away(0));
    EXPECT_EQ(f.agents[2]->GetVariable<bool>("IsBallStray"), false);
    HeatmapLayer expected = ((kHomePlayerLayers | kAwayPlayerLayers) & ~f.Home(2).selfLayer) |
                            f.Mate(2).TargetHeatmapLayer() | HeatmapLayer::Border;
    EXPECT_EQ(f.Home(2).useLayers, expected);
    f.Mate(2).SetIsClosestToStrayBall(true);
    EXPECT_EQ(f.agents[2]->GetVariable<bool>("IsClosest"), true);
}

TEST(TeamMateController, TheNoiseLayerCyclesFromTheFirstThink) {
    TeammateFixture f;
    EXPECT_EQ(f.Mate(1).NoiseLayerIndex(), 0);
    f.Mate(1).Think();
    EXPECT_EQ(f.Mate(1).NoiseLayerIndex(), 1);
}

}  // namespace
}  // namespace orvo::ai::testing

namespace orvo::ai::testing {
namespace {

TEST(TeamMateLocalMachine, FollowsTheHintHandsOverToAMoveAndChasesTheNamedStrayBallChaser) {
    TeammateFixture f;
    TeamMateSoccerPlayerAIController& mate = f.Mate(1);
    mate.InitStatemachine(f.homeController, &f.homeController.blackboard);
    LocalSoccerAIStateMachine& machine = *mate.StateMachine();
    ASSERT_EQ(machine.GetCurrentState(), LocalSoccerAIStates::ArchetypeFollow);
    // The target runs more than TargetCatchupDist away: a timed move to it.
    mate.SetTargetPosition(f.Home(1).position + glm::vec3(5, 0, 0), true);
    machine.Update();
    EXPECT_EQ(machine.GetCurrentState(), LocalSoccerAIStates::Move);
    f.GiveBall(&f.Away(0));  // any change of possession returns to following
    EXPECT_EQ(machine.GetCurrentState(), LocalSoccerAIStates::ArchetypeFollow);
    f.homeController.blackboard.SetValue<const IReadOnlySoccerPlayer*>("StrayBallChaser", &f.Home(1));
    machine.Update();
    EXPECT_EQ(machine.GetCurrentState(), LocalSoccerAIStates::Move);
}

}  // namespace
}  // namespace orvo::ai::testing

namespace orvo::ai::testing {
namespace {

TEST(TeamMateController, OutlivingItsAgentIsSafe) {
    TeammateFixture f;
    f.RunGraph(1, Bound<StopMovementAction>());
    Destroy(f.agents[1]->GetSceneObject());
    f.loop->RunFrame();  // the destruction takes effect
    EXPECT_EQ(f.Mate(1).Agent(), nullptr);
    f.Mate(1).EnableBehaviorTree(true);
    f.Mate(1).SetIsClosestToStrayBall(true);
    f.GiveBall(nullptr);
    f.Mate(1).Think();
    f.mates.clear();  // the controller's release disables no agent that is gone
}

}  // namespace
}  // namespace orvo::ai::testing
