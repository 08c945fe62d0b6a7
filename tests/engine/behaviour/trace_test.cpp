// A whole scripted run, frame by frame: every start, update and end in the order they happen, and every
// node's status after each frame. The run mixes children that end at once and ones that run on, a branch
// flipped by a variable from inside a node, children interrupted by their parent's end (two at the same
// depth), a disable and re-enable, and restarts of the repeating root.
#include "graph_fixture.h"

namespace orvo::test {
namespace {

using Lines = std::vector<std::string>;
constexpr NodeStatus S = NodeStatus::Success;
constexpr NodeStatus F = NodeStatus::Failure;

/// One letter a node: Uninitialized, Running, Success, Failure, Waiting, Interrupted.
std::string Statuses(const GraphInstance& instance) {
    std::string letters;
    for (const BehaviourNode* node : instance.Nodes()) {
        // The status number is the index, so the letters must keep the order of the enum: Waiting
        // is 4 and gives W.
        letters += "URSFWI"[static_cast<int>(node->CurrentStatus())];
    }
    return letters;
}

class Trace : public GraphTest {
protected:
    // Nodes() lists a parent before its children, which fixes each letter's place in a trace line:
    // 0 repeat, 1 sequence, 2 selector, 3 f1, 4 s1, 5 branch, 6 to 8 the t sequence, 9 to 11 the e
    // selector, 12 parallel, 13 to 15 the p sequence, 16 q1, 17 running flow node, 18 r1, 19 last.
    // Adding a node shifts the letters after it.
    std::shared_ptr<BehaviourGraph> ScriptedGraph() {
        auto branch = std::make_shared<BranchNode>();
        branch->bind = {{"condition", "Flag"}};
        branch->ifTrue = Flow<SequenceNode>({Script("t1", 2), Script("t2")});
        branch->ifFalse = Flow<SelectorNode>({Script("e1", 1, F), Script("e2")});
        auto running = std::make_shared<RunningFlowNode>();
        running->child = Script("r1", 10);
        auto parallel = std::make_shared<ParallelFlowNode>();
        // The parallel node ends on its third update. q1 is done by then, but p1 needs 5 updates
        // and r1 needs 10, so both are interrupted and p2 never starts.
        parallel->frames = 3;
        parallel->children = {Flow<SequenceNode>({Script("p1", 5), Script("p2")}), Script("q1", 1), running};
        return Graph(Repeat(Flow<SequenceNode>({Flow<SelectorNode>({Script("f1", 0, F), Script("s1", 1, S)}),
                                                branch, parallel, Script("last")})),
                     {Variable<BoolVariable>("Flag", false)});
    }
};

TEST_F(Trace, AScriptedRunStartsUpdatesAndEndsItsNodesInTheSameOrderFrameByFrame) {
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(ScriptedGraph());
    int t2Starts = 0;
    // The counter limits the change to the first start of t2, in frame 9. The branch active at
    // that moment is not affected; its next start, in frame 14, takes the e side.
    ScriptAction::Hooks()["t2"] = [&](ScriptAction& node) {
        if (++t2Starts == 1) {  // from inside a node: read at the branch's next start
            node.AgentOf()->SetVariable("Flag", false);
        }
    };
    agent.SetEnabled(true);
    // A line a frame: "<frame> <every node's status in file order>:" and what the frame ran.
    Lines trace;
    // A round of the repeating root takes six frames through the e side and seven through the t
    // side: 0 to 5, then 6 to 12. Forty frames hold seven rounds, one of them cut off by the
    // disable.
    for (int frame = 0; frame < 40; ++frame) {
        std::string ran;
        if (frame == 6) {
            agent.SetVariable("Flag", true);
        }
        // s1 started in frame 25 and is still running, so the disable interrupts it. Its end line
        // is already waiting when this frame's lines are taken.
        if (frame == 26) {
            agent.SetEnabled(false);
            ran = " disabled";
        }
        // Enabling starts over rather than resuming: in frame 28 the nodes not yet reached are
        // back to U, where frame 27 still showed how they had ended.
        if (frame == 28) {
            agent.SetEnabled(true);
        }
        Frames(1);
        for (const std::string& line : Take()) {
            ran += " " + line;
        }
        trace.push_back(std::to_string(frame) + " " + Statuses(*agent.Instance()) + ":" + ran);
    }
    // A node keeps its last status until it starts again, so letters of an earlier round stay
    // visible: in frame 6 the parallel node still shows S and p1 still I. In frame 5, p1 and r1
    // get their update before the parallel node's end interrupts them, and the sequence goes on to
    // "last" in that same frame.
    const Lines expected = {
        "0 RWWFRUUUUUUUUUUUUUUU: f1:start f1:end:Failure s1:start",
        "1 RWSFSWUUUWRUUUUUUUUU: s1:update s1:end:Success e1:start",
        "2 RWSFSSUUUSFSRWRURRRU: e1:update e1:end:Failure e2:start e2:end:Success p1:start q1:start r1:start",
        "3 RWSFSSUUUSFSRWRUSWRU: p1:update q1:update q1:end:Success r1:update",
        "4 RWSFSSUUUSFSRWRUSWRU: p1:update r1:update",
        "5 RSSFSSUUUSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
        "6 RWWFRSUUUSFSSIIUSIIS: f1:start f1:end:Failure s1:start",
        "7 RWSFSWWRUSFSSIIUSIIS: s1:update s1:end:Success t1:start",
        "8 RWSFSWWRUSFSSIIUSIIS: t1:update",
        "9 RWSFSSSSSSFSRWRURRRS: t1:update t1:end:Success t2:start t2:end:Success p1:start q1:start r1:start",
        "10 RWSFSSSSSSFSRWRUSWRS: p1:update q1:update q1:end:Success r1:update",
        "11 RWSFSSSSSSFSRWRUSWRS: p1:update r1:update",
        "12 RSSFSSSSSSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
        "13 RWWFRSSSSSFSSIIUSIIS: f1:start f1:end:Failure s1:start",
        "14 RWSFSWSSSWRSSIIUSIIS: s1:update s1:end:Success e1:start",
        "15 RWSFSSSSSSFSRWRURRRS: e1:update e1:end:Failure e2:start e2:end:Success p1:start q1:start "
        "r1:start",
        "16 RWSFSSSSSSFSRWRUSWRS: p1:update q1:update q1:end:Success r1:update",
        "17 RWSFSSSSSSFSRWRUSWRS: p1:update r1:update",
        "18 RSSFSSSSSSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
        "19 RWWFRSSSSSFSSIIUSIIS: f1:start f1:end:Failure s1:start",
        "20 RWSFSWSSSWRSSIIUSIIS: s1:update s1:end:Success e1:start",
        "21 RWSFSSSSSSFSRWRURRRS: e1:update e1:end:Failure e2:start e2:end:Success p1:start q1:start "
        "r1:start",
        "22 RWSFSSSSSSFSRWRUSWRS: p1:update q1:update q1:end:Success r1:update",
        "23 RWSFSSSSSSFSRWRUSWRS: p1:update r1:update",
        "24 RSSFSSSSSSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
        "25 RWWFRSSSSSFSSIIUSIIS: f1:start f1:end:Failure s1:start",
        "26 IIIFISSSSSFSSIIUSIIS: disabled s1:end:Interrupted",
        "27 IIIFISSSSSFSSIIUSIIS:",
        "28 RWWFRUUUUUUUUUUUUUUU: f1:start f1:end:Failure s1:start",
        "29 RWSFSWUUUWRUUUUUUUUU: s1:update s1:end:Success e1:start",
        "30 RWSFSSUUUSFSRWRURRRU: e1:update e1:end:Failure e2:start e2:end:Success p1:start q1:start "
        "r1:start",
        "31 RWSFSSUUUSFSRWRUSWRU: p1:update q1:update q1:end:Success r1:update",
        "32 RWSFSSUUUSFSRWRUSWRU: p1:update r1:update",
        "33 RSSFSSUUUSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
        "34 RWWFRSUUUSFSSIIUSIIS: f1:start f1:end:Failure s1:start",
        "35 RWSFSWUUUWRSSIIUSIIS: s1:update s1:end:Success e1:start",
        "36 RWSFSSUUUSFSRWRURRRS: e1:update e1:end:Failure e2:start e2:end:Success p1:start q1:start "
        "r1:start",
        "37 RWSFSSUUUSFSRWRUSWRS: p1:update q1:update q1:end:Success r1:update",
        "38 RWSFSSUUUSFSRWRUSWRS: p1:update r1:update",
        "39 RSSFSSUUUSFSSIIUSIIS: p1:update r1:update p1:end:Interrupted r1:end:Interrupted last:start "
        "last:end:Success",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(Trace, AFlowNodeEndingFromItsStartInterruptsItsRunningChildrenBeforeItsOwnEnd) {
    auto first = std::make_shared<AtOnceFlowNode>();
    first->label = "x1";
    first->result = F;
    // "a" is still running when its parent ends, so it is cut off; "b" has ended by itself and
    // gets no second end. x1 fails, which sends the selector on to x2, whose default result is a
    // success.
    first->children = {Script("a", 3), Script("b")};
    auto second = std::make_shared<AtOnceFlowNode>();
    second->label = "x2";
    second->children = {Script("c", 2)};
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Graph(Repeat(Flow<SequenceNode>({Flow<SelectorNode>({first, second}), Script("after", 1)}))));
    agent.SetEnabled(true);
    Lines trace;
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        std::string ran;
        for (const std::string& line : Take()) {
            ran += " " + line;
        }
        trace.push_back(Statuses(*agent.Instance()) + ":" + ran);
    }
    const std::string start =
        " a:start b:start b:end:Success a:end:Interrupted x1:end:Failure c:start c:end:Interrupted "
        "x2:end:Success after:start";
    // The first run settles "after" before the root, so the root, updated after it, starts again in the
    // same frame; from then on the root comes first and starts again on the frame after.
    const Lines expected = {"RWSFISSIR:" + start, "RWSFISSIR: after:update after:end:Success" + start,
                            "RSSFISSIS: after:update after:end:Success", "RWSFISSIR:" + start};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(agent.Instance()->RunningCount(), 2u);  // the root and "after"
}

TEST_F(Trace, MoreActiveNodesThanUsualAreInterruptedDeepestFirstInFileOrder) {
    std::vector<NodeLink> children;
    Lines ends;
    for (int i = 0; i < 40; ++i) {
        auto running = std::make_shared<RunningFlowNode>();
        running->child = Script("deep" + std::to_string(i), 100);
        // Even children are scripts directly under the parallel node, odd ones sit a level deeper
        // under a flow node. None can finish within two frames: the scripts need 100 updates and
        // the parallel node 1000.
        children.push_back(i % 2 == 0 ? Script("c" + std::to_string(i), 100) : NodeLink(running));
        if (i % 2 == 1) {
            // deep1, deep3 and so on to deep39 come first, then the loop below adds c0, c2 up to
            // c38: depth is compared before file order.
            ends.push_back("deep" + std::to_string(i) + ":end:Interrupted");
        }
    }
    for (int i = 0; i < 40; i += 2) {
        ends.push_back("c" + std::to_string(i) + ":end:Interrupted");
    }
    auto parallel = std::make_shared<ParallelFlowNode>();
    parallel->frames = 1000;
    parallel->children = children;
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Graph(parallel));
    agent.SetEnabled(true);
    // The second frame takes the flow nodes from Running to Waiting, as in the scripted trace, so
    // nodes in both states are there to be interrupted.
    Frames(2);
    // Drops the start and update lines, leaving only what the disable writes.
    Take();
    agent.SetEnabled(false);
    EXPECT_EQ(Take(), ends);
    EXPECT_EQ(agent.Instance()->RunningCount(), 0u);
}

}  // namespace
}  // namespace orvo::test
