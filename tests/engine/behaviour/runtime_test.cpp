// Statuses, flow nodes, variables and failure logging of a running graph.
#include "graph_fixture.h"

namespace orvo::test {
namespace {

using Lines = std::vector<std::string>;
constexpr NodeStatus S = NodeStatus::Success;
constexpr NodeStatus F = NodeStatus::Failure;

// The numbers count as much as the names: the trace tests pick a letter for each status by its
// number, so a renumbered status would print as another one.
TEST(NodeStatuses, HaveTheirNumbersAndNames) {
    const TypeInfo& type = TypeInfoOf<NodeStatus>();
    const std::vector<std::pair<const char*, int>> expected = {{"Uninitialized", 0}, {"Running", 1},
                                                               {"Success", 2},       {"Failure", 3},
                                                               {"Waiting", 4},       {"Interrupted", 5}};
    for (const auto& [name, number] : expected) {
        EXPECT_EQ(type.EnumeratorValue(name), number) << name;
    }
}

class Runtime : public GraphTest {
protected:
    // Each call makes a new agent and gives it the graph before enabling it. With frames = 0 the
    // agent is enabled but no frame has run, so a test can set variables before the first one.
    BehaviourGraphAgent& Run(std::shared_ptr<BehaviourGraph> graph, int frames = 1) {
        BehaviourGraphAgent& agent = MakeAgent();
        agent.SetGraph(std::move(graph));
        agent.SetEnabled(true);
        Frames(frames);
        return agent;
    }
};

TEST_F(Runtime, SequencesAndSelectorsEndAsTheirChildrenDecide) {
    struct Case {
        bool sequence;
        std::vector<NodeStatus> children;
        NodeStatus expected;
        Lines started;
    };
    // A sequence stops at its first failure, a selector at its first success: {F, S, F} in a
    // selector starts 0 and 1, ends in Success and leaves 2 unstarted. With no children a sequence
    // succeeds and a selector fails.
    const std::vector<Case> cases = {
        {true, {S, S, S}, S, {"0", "1", "2"}}, {true, {S, F, S}, F, {"0", "1"}}, {true, {}, S, {}},
        {false, {F, S, F}, S, {"0", "1"}},     {false, {F, F}, F, {"0", "1"}},   {false, {}, F, {}},
    };
    for (const Case& c : cases) {
        std::vector<NodeLink> children;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            // Zero updates makes a child end in the frame it starts, so one frame settles the
            // whole graph. The index serves as the label that the start lines are matched on.
            children.push_back(Script(std::to_string(i), 0, c.children[i]));
        }
        NodeLink root =
            c.sequence ? NodeLink(Flow<SequenceNode>(children)) : NodeLink(Flow<SelectorNode>(children));
        BehaviourGraphAgent& agent = Run(Graph(root));
        EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), c.expected);
        Lines started;
        for (const std::string& line : Take()) {
            if (line.ends_with(":start")) {
                started.push_back(line.substr(0, line.find(':')));
            }
        }
        EXPECT_EQ(started, c.started)
            << (c.sequence ? "sequence" : "selector") << " of " << c.children.size();
    }
}

TEST_F(Runtime, AWaitingSequenceIsResumedTheFrameItsChildEnds) {
    // "a" takes two updates after its start and ends on the second; "b" takes none. The third
    // frame therefore runs on from the end of "a" into "b" without losing a frame.
    BehaviourGraphAgent& agent = Run(Graph(Flow<SequenceNode>({Script("a", 2), Script("b")})));
    EXPECT_EQ(Take(), (Lines{"a:start"}));
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Waiting);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:update"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:update", "a:end:Success", "b:start", "b:end:Success"}));
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Success);
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "a graph whose root ended stays ended";
}

TEST_F(Runtime, ARepeatingRootStartsAChildThatEndsAtOnceOncePerFrame) {
    // The child could start again as soon as it ended. Five starts in five frames show that the
    // repeat holds each new start back to the next frame instead of looping inside one.
    BehaviourGraphAgent& agent = Run(Graph(Repeat(Flow<SequenceNode>({Script("a")}))), 5);
    Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:start"), 5);
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Running);
}

TEST_F(Runtime, AWaitEndsOnceItsSecondsOfScaledTimeHavePassed) {
    // 0.25 and 0.5 are exact in binary, so two frames add up to the wait with no rounding to push
    // it into a third.
    loop.SetFixedDelta(0.25);
    auto wait = std::make_shared<WaitNode>();
    wait->seconds = 0.5f;
    auto instant = std::make_shared<WaitNode>();  // 0 s: at once
    Run(Graph(Flow<SequenceNode>({instant, wait, Script("after")})));
    // Run has already played the frame in which the wait starts, and that frame's time does not
    // count: this one brings it to 0.25 s, the next to 0.5 s.
    Frames(1);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"after:start", "after:end:Success"}));
}

TEST_F(Runtime, AFlowNodeLeftRunningEndsWithItsChildOnItsNextUpdateOrWhenResumed) {
    auto quick = std::make_shared<RunningFlowNode>();
    quick->child = Script("a");
    auto slow = std::make_shared<RunningFlowNode>();
    slow->child = Script("c", 3, NodeStatus::Failure);
    BehaviourGraphAgent& agent =
        Run(Graph(Flow<SequenceNode>({quick, Script("b"), Flow<SelectorNode>({slow})})));
    // "b" is absent because `quick` is still running although "a" has ended; the sequence moves on
    // after the update of `quick` in the next frame.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:end:Success"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"b:start", "b:end:Success", "c:start"}));
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"c:update", "c:update", "c:update", "c:end:Failure"}));
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Failure);
}

TEST_F(Runtime, BranchesFollowABoolVariableAndAConditionNode) {
    auto branch = std::make_shared<BranchNode>();
    branch->bind = {{"condition", "IsClosest"}};
    branch->ifTrue = Script("chase");
    branch->ifFalse = Script("hold");
    auto flag = std::make_shared<FlagCondition>();
    flag->bind = {{"flag", "IsClosest"}};
    auto conditional = std::make_shared<ConditionalBranchNode>();
    conditional->condition = flag;
    conditional->ifTrue = Script("chase2");
    // ifFalse left empty: the branch succeeds at once
    BehaviourGraphAgent& agent = Run(Graph(Repeat(Flow<SequenceNode>({branch, conditional})),
                                           {Variable<BoolVariable>("IsClosest", false)}));
    // While the variable is false only the first branch leaves lines. The new value takes effect
    // when the repeat starts both branches again, one frame later.
    EXPECT_EQ(Take(), (Lines{"hold:start", "hold:end:Success"}));
    EXPECT_TRUE(agent.SetVariable("IsClosest", true));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"chase:start", "chase:end:Success", "chase2:start", "chase2:end:Success"}));
}

TEST_F(Runtime, BoundInputsReadAndWriteTheAgentsVariablesAndConstantsStayPerAgent) {
    auto bound = std::make_shared<CooldownAction>();
    bound->bind = {{"cooldown", "Cooldown"}};
    auto own = std::make_shared<CooldownAction>();
    own->cooldown = 1.0f;
    // The selector succeeds whatever `bound` answers, since "ready" is there to fall back on, so
    // `own` is reached in every frame. `own` is also the last node, which the use of
    // Nodes().back() below relies on.
    auto graph = Graph(Repeat(Flow<SequenceNode>({Flow<SelectorNode>({bound, Script("ready")}), own})),
                       {Variable<FloatVariable>("Cooldown", 0.05f)});
    BehaviourGraphAgent& first = MakeAgent("First");
    BehaviourGraphAgent& second = MakeAgent("Second");
    first.SetGraph(graph);
    second.SetGraph(graph);
    first.SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(*first.GetVariable<float>("Cooldown"), 0.05f - 1.0f / 60);
    EXPECT_FLOAT_EQ(*second.GetVariable<float>("Cooldown"), 0.05f) << "each agent has its own variables";
    second.SetEnabled(true);
    Frames(3);
    // Four frames of 1/60 s take 0.05 down to about -0.0167: the value runs past zero and is not
    // clamped.
    EXPECT_FLOAT_EQ(*first.GetVariable<float>("Cooldown"), 0.05f - 4.0f / 60);
    auto* copy = dynamic_cast<CooldownAction*>(first.Instance()->Nodes().back());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->cooldown.Get(), 1.0f - 4.0f / 60)
        << "an unbound written input keeps the node's own value";
    EXPECT_FLOAT_EQ(own->cooldown.Get(), 1.0f) << "the graph asset itself never runs";
    EXPECT_FALSE(first.GetVariable<bool>("Cooldown").has_value()) << "read as the wrong type";
}

TEST_F(Runtime, SetVariableRefusesAnotherTypeAndObjectsAreHeldWeakly) {
    auto read = std::make_shared<ReadDataAction>();
    read->bind = {{"data", "AI Data"}};
    auto data = std::make_shared<ObjectVariable>();
    data->name = "AI Data";
    data->className = "TestData";
    BehaviourGraphAgent& agent =
        Run(Graph(Repeat(read), {data, Variable<BoolVariable>("IsClosest", false)}), 0);
    EXPECT_FALSE(agent.SetVariable("IsBallStray", true)) << "the graph does not use it";
    // An unknown name only returns false, while a known name given another type throws. For an
    // object variable the class named in className decides.
    EXPECT_THROW(agent.SetVariable("IsClosest", 1.0f), std::invalid_argument);
    EXPECT_THROW(agent.SetVariable("AI Data", std::make_shared<OtherData>()), std::invalid_argument);
    auto held = std::make_shared<TestData>();
    held->value = 7;
    EXPECT_TRUE(agent.SetVariable("AI Data", held));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"data:7"}));
    held.reset();  // the game owns it: the graph's handle reads none once it is gone
    Frames(2);
    EXPECT_TRUE(Take().empty());
    // The optional holds a value because the variable exists with the right type; it is the handle
    // inside that is empty.
    EXPECT_FALSE(agent.GetVariable<Ref<TestData>>("AI Data").value());
}

TEST_F(Runtime, AFailureIsLoggedAgainstItsNodeOnceUntilTheNodeSucceeds) {
    auto failing = std::make_shared<FailingAction>();
    failing->message = "AI controller is missing from AI data!";
    failing->bind = {{"fail", "Fails"}};
    BehaviourGraphAgent& agent =
        Run(Graph(Repeat(failing), {Variable<BoolVariable>("Fails", true)}, "Defender"), 3);
    // Three failures in a row leave a single line, which has to name the agent, the graph, the
    // node, its path and the message.
    ASSERT_EQ(logged.size(), 1u);
    for (const char* part : {"Home AI Agent 1", "Defender", "Failing Action", "root.child",
                             "AI controller is missing from AI data!"}) {
        EXPECT_NE(logged[0].find(part), std::string::npos) << part << " in " << logged[0];
    }
    // One success arms the log again. The two failures after it then add one line, not two.
    agent.SetVariable("Fails", false);
    Frames(1);
    agent.SetVariable("Fails", true);
    Frames(2);
    EXPECT_EQ(logged.size(), 2u) << "logged again after a success";
}

TEST_F(Runtime, ANodeThatThrowsOrAnswersAStatusItMayNotFailsAndTheGraphGoesOn) {
    auto throwing = std::make_shared<FailingAction>();
    throwing->message = "throw";
    // A node that waits with nothing running below it has nothing to resume it, and Interrupted is
    // not a node's own answer to give. Both count as failures, as the exception does, so the
    // selector goes on to "next".
    auto selector = Flow<SelectorNode>({throwing, Script("waits", 0, NodeStatus::Waiting),
                                        Script("interrupted", 0, NodeStatus::Interrupted), Script("next")});
    BehaviourGraphAgent& agent = Run(Graph(selector));
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Success);
    Lines lines = Take();
    EXPECT_EQ(lines.back(), "next:end:Success");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("OnStart threw std::runtime_error: the node broke"), std::string::npos)
        << logged[0];
    EXPECT_NE(logged[1].find("waits, but no node it started is running"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("answered Interrupted"), std::string::npos) << logged[2];
}

TEST_F(Runtime, TheNodeRegistryFindsNodesByDisplayNameAndCategory) {
    const NodeTypeInfo* wait = NodeRegistry::Get().FindByDisplayName("Wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->type, &WaitNode::StaticType());
    EXPECT_EQ(wait->category, "Action");
    std::vector<std::string> flow;
    // The order is checked too, and it is not alphabetical. Another node type registered under
    // Flow, even one made for tests, would break this list.
    for (const NodeTypeInfo* node : NodeRegistry::Get().InCategory("Flow")) {
        flow.push_back(node->displayName);
    }
    EXPECT_EQ(flow, (std::vector<std::string>{"Repeat", "Sequence", "Selector"}));
    EXPECT_EQ(NodeRegistry::Get().Find(UnlistedAction::StaticType()), nullptr);
}

}  // namespace
}  // namespace orvo::test
