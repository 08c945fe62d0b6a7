// The teammates' graph nodes, run on a footballer's agent: each case runs the node, then a marker that
// raises the hand only when the node succeeded (or the branch it chose).
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "match/ai/shared/soccer_ai_settings.h"
#include "match/ai/teammates/nodes/teammate_action_nodes.h"
#include "match/ai/teammates/nodes/teammate_flow_nodes.h"
#include "match/ai/teammates/nodes/teammate_position_nodes.h"
#include "teammate_fixture.h"

namespace orvo::ai::testing {
namespace {

// A marker node that sets the hand to a known value, so a test can tell from the controller's
// input which branch was reached.
NodeLink Hand(bool raise) {
    auto node = Bound<RaiseHandAction>();
    node->_raiseHand = raise;
    return node;
}

// `second` runs only once `first` has succeeded: it is skipped if `first` fails and waits while
// `first` is still running.
NodeLink Then(NodeLink first, NodeLink second) {
    auto sequence = std::make_shared<SequenceNode>();
    sequence->children = {std::move(first), std::move(second)};
    return sequence;
}

// Reads the flag from the input the controller hands out, so the check covers the way from the
// node through the controller to the input.
bool HandRaised(TeammateFixture& f, int i) {
    PlayerInputData input;
    f.Mate(i).GetSoccerPlayerInputData(input);
    return input.HasFlag(PlayerInputFlags::RaiseHand);
}

TEST(TeamMateNodes, DecrementCooldownWritesBelowZeroAndSucceeds) {
    TeammateFixture f;
    auto cooldown = std::make_shared<FloatVariable>();
    cooldown->name = "Cooldown";
    cooldown->value = 0.01f;
    auto node = std::make_shared<DecrementCooldownAction>();
    node->bind["_cooldownTimer"] = "Cooldown";
    f.RunGraph(1, Then(node, Hand(true)), {cooldown});
    // With a fixed step the result can be worked out: 0.01 - 0.02 = -0.01. A timer held at zero
    // would fail the check below.
    f.loop->SetFixedDelta(0.02);
    f.agents[1]->SetEnabled(true);
    // Exactly one frame, because the repeating root would start the decrement again on a later
    // one.
    f.loop->RunFrame();
    EXPECT_TRUE(HandRaised(f, 1));
    EXPECT_FLOAT_EQ(*f.agents[1]->GetVariable<float>("Cooldown"), 0.01f - 0.02f) << "0.01 less a frame of 0.02 s";
}

TEST(TeamMateNodes, FlowNodesChooseTheirBranchAtTheEdges) {
    // `make` builds new nodes for the case, `arrange` sets up the match before the graph starts,
    // and `raised` is the hand expected after one frame.
    struct Case {
        const char* name;
        std::function<NodeLink()> make;
        std::function<void(TeammateFixture&)> arrange;
        bool raised;
    };
    std::vector<Case> cases = {
        {"PitchSideZ at z = 0 takes Top",
         [] {
             // Zero belongs to Top, so only a negative z leads to Bottom; the next case checks the
             // other side of that edge with -0.1.
             auto n = std::make_shared<PitchSideZSequence>();
             n->Top = Hand(true);
             n->Bottom = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.ball.position = glm::vec3(3, 0, 0); }, true},
        {"PitchSideZ below 0 takes Bottom",
         [] {
             auto n = std::make_shared<PitchSideZSequence>();
             n->Top = Hand(true);
             n->Bottom = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.ball.position = glm::vec3(3, 0, -0.1f); }, false},
        {"IsInOpponentHalf at x = 0 takes the opponent half",
         [] {
             // The halfway line itself counts as the opponent's half for this Home footballer.
             auto n = Bound<IsInOpponentHalfSequence>();
             n->_ownHalf = Hand(false);
             n->_opponentHalf = Hand(true);
             return n;
         },
         [](TeammateFixture& f) { f.Home(1).position = glm::vec3(0, 0, 2); }, true},
        {"DistToTarget at exactly TargetCatchupDist takes true",
         [] {
             auto n = Bound<DistToTargetCondition>();
             // The footballer is put at (-10, 0, 0), 2 m from this point. The case depends on
             // TargetCatchupDist being 2; if that setting changes, this point must move with it.
             n->_target = glm::vec3(-10, 0, 2);
             n->_true = Hand(true);
             n->_false = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.Home(1).position = glm::vec3(-10, 0, 0); }, true},
        {"BallPossession with the own side on the ball",
         [] {
             auto n = Bound<BallPossessionSequence>();
             n->_ownTeam = Hand(true);
             n->_opponentTeam = Hand(false);
             n->_none = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.GiveBall(&f.Home(0)); }, true},
        {"BallPossession with a pass flying to a teammate",
         [] {
             // `_opponentTeam` is left unset. The hand starts lowered here, so if that branch were
             // chosen nothing would raise it and the case would fail.
             auto n = Bound<BallPossessionSequence>();
             n->_ownTeam = Hand(true);
             n->_none = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.ball.passTarget = &f.Home(2); }, true},
        {"GoalkeeperHasBall with the keeper holding",
         [] {
             auto n = std::make_shared<GoalkeeperHasBallSequence>();
             n->_goalkeeper = Hand(true);
             n->_outfield = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.GiveBall(&f.homeKeeper); }, true},
        {"IsMatchRunning while stopped",
         [] {
             // The status is set to Kickoff, which is not Running, so `_stopped` must lower a hand
             // that starts raised.
             auto n = std::make_shared<IsMatchRunningSequence>();
             n->_running = Hand(true);
             n->_stopped = Hand(false);
             return n;
         },
         [](TeammateFixture& f) { f.status.state = MatchStateName::Kickoff; }, false},
    };
    for (const Case& c : cases) {
        TeammateFixture f;
        // The hand starts at the opposite of the expected value, so a case passes only if the
        // chosen branch ran. For Bottom it starts raised and must be lowered; without this, a
        // graph that did nothing would pass.
        f.Mate(1).RaiseHand(!c.raised);
        c.arrange(f);
        f.RunGraph(1, c.make());
        f.loop->RunFrame();
        EXPECT_EQ(HandRaised(f, 1), c.raised) << c.name;
    }
}

TEST(TeamMateNodes, ActionsReachTheController) {
    // One fixture serves three checks, each on a different footballer and agent. Graphs set
    // earlier keep repeating in the later frames, so the checks must not share a footballer.
    TeammateFixture f;
    // Noise adds no layer and still succeeds.
    auto noise = Bound<AddHeatmapLayerAction>();
    noise->_heatmapLayer = LocalHeatmapLayer::Noise;
    f.Home(1).useLayers = HeatmapLayer::Border;
    f.RunGraph(1, Then(noise, Hand(true)));
    f.loop->RunFrame();
    EXPECT_EQ(f.Home(1).useLayers, HeatmapLayer::Border);
    EXPECT_TRUE(HandRaised(f, 1));

    // ForceMoveToCenter moves the target at once, without a start delay.
    f.Home(2).position = glm::vec3(-8, 0, 3);
    f.RunGraph(2, Bound<ForceMoveToCenterAction>());
    f.loop->RunFrame();
    // Only x goes to the centre, from -8 to 0; the footballer's z of 3 is kept.
    EXPECT_EQ(f.Mate(2).TargetPosition(), glm::vec3(0, 0, 3));
    EXPECT_EQ(f.Mate(2).RandomMoveDelayTimer(), 0);

    // MoveToTargetPoint with no time succeeds on its first update.
    auto move = Bound<MoveToTargetPointAction>();
    move->_target = glm::vec3(0, 0, 0);
    // Even with no time allowed, the first frame only starts the node and leaves it running. The
    // second frame is its first update, and only then does the sequence reach the marker.
    move->_maxTime = 0.0f;
    f.Mate(3).RaiseHand(false);
    f.RunGraph(3, Then(move, Hand(true)));
    f.loop->RunFrame();
    EXPECT_FALSE(HandRaised(f, 3)) << "running on its start";
    f.loop->RunFrame();
    EXPECT_TRUE(HandRaised(f, 3));
}

// The role graphs as authored set the footballer's layers on their first pass: the border, both teams, its
// own target, and the defence layer for the defender only.
TEST(TeamMateNodes, TheRoleGraphsSetTheirLayers) {
    for (const char* role : {"Attacker", "Midfielder", "Defender"}) {
        TeammateFixture f;
        f.Mate(1).OnBTPossessionChange(nullptr, nullptr);
        // Starts from a layer that the expected set does not name, so the exact comparison shows
        // that the graph replaces the old layers instead of adding to them.
        f.Home(1).useLayers = HeatmapLayer::Noise1;
        f.Mate(1).SetBehaviorTreeGraph(
            Content::Main().LoadSettings<BehaviourGraph>(std::string("Behaviour/") + role + "Behaviour"));
        f.Mate(1).EnableBehaviorTree(true);
        f.loop->RunFrame();
        // Equality rather than a test for single bits: a layer too many fails as well as a missing
        // one.
        HeatmapLayer expected = HeatmapLayer::Border | f.Mate(1).OwnTeamLayer() | f.Mate(1).OppTeamLayer() |
                                f.Mate(1).TargetHeatmapLayer();
        if (std::string(role) == "Defender") {
            expected = expected | HeatmapLayer::Defence;
        }
        EXPECT_EQ(f.Home(1).useLayers, expected) << role;
    }
}

TEST(TeamMateNodes, AnEmptySpaceActionKeepsItsCellWhileTheHeatMapIsUnchanged) {
    TeammateFixture f;
    f.Home(0).position = glm::vec3(-5, 0, 4);  // the controlled footballer
    f.Home(1).useLayers = HeatmapLayer::Border;
    auto node = Bound<AttackerMoveToEmptySpaceAction>();
    node->_targetArea = PitchSide::Top;
    node->_minDist = 2.0f;
    node->_maxDist = 10.0f;
    f.RunGraph(1, node);
    f.loop->RunFrame();
    // A running delay shows that the node has chosen a target. Without this check the loop below
    // could end at once and the test would compare a position nobody had chosen.
    ASSERT_GT(f.Mate(1).RandomMoveDelayTimer(), 0.0f);
    while (f.Mate(1).RandomMoveDelayTimer() > 0) {
        f.Step();
    }
    glm::vec3 first = f.Mate(1).TargetPosition();
    // The bounds lie half a metre below the node's limits: the controlled footballer's x of -5
    // plus the minimum distance of 2 gives -3, hence -3.5, and Top begins at z = 0, hence -0.5.
    EXPECT_GE(first.x, -3.5f);
    EXPECT_GE(first.z, -0.5f);
    // A new cell would start a new delay (of up to 1.5 s, often longer than these steps): none starts.
    for (int i = 0; i < 20; ++i) {
        f.Step();
        EXPECT_LE(f.Mate(1).RandomMoveDelayTimer(), 0.0f) << "step " << i << ": a new target was set";
    }
    EXPECT_EQ(f.Mate(1).TargetPosition(), first) << "the same empty cell is chosen again";
}

TEST(TeamMateNodes, MarkingFailsWithItsMessagesInOrder) {
    struct Case {
        std::function<void(TeammateFixture&)> arrange;
        const char* message;
    };
    std::vector<Case> cases = {
        {[](TeammateFixture& f) {
             // With all four inactive there is no attacker to find, so the first lookup fails and
             // its message must come first.
             for (int i = 0; i < 4; ++i) {
                 f.Away(i).active = false;
             }
         },
         "Failed to get furthest attacking player from opposite Team!"},
        {[](TeammateFixture& f) { f.away.controlled = nullptr; }, "Failed to get controlled player from opposite Team!"},
    };
    // The second case leaves the attackers active and takes away only the controlled player, so
    // the node gets past its first lookup and fails at the second.
    for (const Case& c : cases) {
        TeammateFixture f;
        c.arrange(f);
        std::vector<std::string> logged;
        Log::SetListener([&logged](LogLevel, std::string_view category, std::string_view message) {
            if (category == "behaviour") {
                logged.emplace_back(message);
            }
        });
        f.RunGraph(1, Bound<MarkOpponentNearOwnGoalAction>());
        f.loop->RunFrame();
        // The listener writes to the local `logged`, so it is removed before that goes out of
        // scope, and before the ASSERT below, which may leave the test early.
        Log::SetListener(nullptr);
        ASSERT_FALSE(logged.empty()) << c.message;
        // Only the first message is compared, since the order of the failures is what matters; the
        // text is searched for within it, so the log may add words around it.
        EXPECT_NE(logged.front().find(c.message), std::string::npos) << logged.front();
    }
    // With both present it marks between them: 1.5 m from the most advanced opponent toward the controlled one.
    TeammateFixture f;
    f.Away(3).position = glm::vec3(-15, 0, 0);
    f.Away(0).position = glm::vec3(-11, 0, 0);
    auto mark = Bound<MarkOpponentNearOwnGoalAction>();
    mark->_markDistance = 1.5f;
    f.RunGraph(1, mark);
    f.loop->RunFrame();
    // The target takes its new position only after the start delay has run out, so the check has
    // to wait for it.
    while (f.Mate(1).RandomMoveDelayTimer() > 0) {
        f.Step();
    }
    // From the advanced opponent at x = -15 toward the controlled one at -11 the direction is +x,
    // so the mark is at -15 + 1.5 = -13.5.
    EXPECT_EQ(f.Mate(1).TargetPosition(), glm::vec3(-13.5f, 0, 0));
}

}  // namespace
}  // namespace orvo::ai::testing
