// The agent's rules: enable, disable and graph assignment; one update a frame, never inside other code;
// nodes that disable, destroy or re-graph their own agent.
#include "graph_fixture.h"

namespace orvo::test {
namespace {

using Lines = std::vector<std::string>;

/// Stands in for the team controller's input poll: runs `think` in its own Update, before the agents'.
class Thinker : public Behaviour {
public:
    int ExecutionOrder() const override { return -100; }
    void Update() override {
        // Nodes write to the journal from their hooks, so its growth across think counts the node
        // calls that ran inside it. think must not empty the journal: the difference below is
        // unsigned and would wrap.
        std::size_t before = Journal().size();
        // Looked at before think runs. The flag is only ever ORed, so one agent caught in the
        // middle of its update in one frame keeps it true to the end of the test.
        for (BehaviourGraphAgent* agent : agents) {
            updatingDuringThink = updatingDuringThink || agent->IsUpdatingGraph();
        }
        if (think) {
            think();
        }
        nodeCallsDuringThink += Journal().size() - before;
    }

    // Not owned: the agents must outlive the frames that run while they are listed.
    std::vector<BehaviourGraphAgent*> agents;
    std::function<void()> think;
    bool updatingDuringThink = false;
    std::size_t nodeCallsDuringThink = 0;

    ORVO_TYPE(Thinker, Behaviour);
};

}  // namespace

ORVO_REGISTER(Thinker) {}

namespace {

class Agent : public GraphTest {
protected:
    /// Repeat(Selector[Cooldown from 1 s (fails while above 0), Script "a" for 100 frames]).
    std::shared_ptr<BehaviourGraph> Long(std::string name = "Long") {
        // The selector tries the cooldown first, and its failure is what lets the script start.
        // The cooldown only counts down when it is started, and the script then keeps the selector
        // busy, so its value tells how often the tree began at the root: 1 - 1/60 after one start,
        // 1 - 2/60 after two.
        auto cooldown = std::make_shared<CooldownAction>();
        cooldown->cooldown = 1.0f;
        return Graph(Repeat(Flow<SelectorNode>({cooldown, Script("a", 100)})),
                     {Variable<BoolVariable>("IsClosest", false), Variable<IntVariable>("Laps", 3)},
                     std::move(name));
    }
    // Reads from the agent's own copy, not from the graph asset, so the agent must have a graph.
    // The -1 for a tree without a cooldown lies far from the values near 1 that the tests expect,
    // so it fails them.
    static float Cooldown(BehaviourGraphAgent& agent) {
        for (BehaviourNode* node : agent.Instance()->Nodes()) {
            if (auto* cooldown = dynamic_cast<CooldownAction*>(node)) {
                return cooldown->cooldown.Get();
            }
        }
        return -1;
    }
};

TEST_F(Agent, DisablingInterruptsAtOnceAndEnablingRestartsAtTheRootKeepingVariablesAndNodeState) {
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Long());
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "created disabled";
    agent.SetEnabled(true);
    EXPECT_TRUE(Take().empty()) << "enabling runs no node";
    Frames(2);
    // A node's first frame is its OnStart alone; OnUpdate follows from the next frame on.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:update"}));
    agent.SetVariable("IsClosest", true);
    agent.SetEnabled(false);
    // No frame has run since the disabling, so OnEnd was called from within SetEnabled itself.
    EXPECT_EQ(Take(), (Lines{"a:end:Interrupted"}));
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Interrupted);
    EXPECT_EQ(agent.Instance()->RunningCount(), 0u);
    Frames(3);
    EXPECT_TRUE(Take().empty());
    agent.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:start"})) << "from the root again";
    EXPECT_EQ(agent.GetVariable<bool>("IsClosest"), true);
    // Two starts at the root, one after each enabling, took 1/60 each. A copy reset by the
    // enabling would stand at 1 - 1/60.
    EXPECT_FLOAT_EQ(Cooldown(agent), 1.0f - 2.0f / 60) << "the node's own state lives on";
}

TEST_F(Agent, TheSameGraphAgainChangesNothingAndAnotherStartsFreshWithTheValuesSetByName) {
    BehaviourGraphAgent& agent = MakeAgent();
    auto graph = Long();
    agent.SetGraph(graph);
    agent.SetEnabled(true);
    Frames(2);
    Take();
    // Kept only to compare addresses: the same pointer afterwards shows that the copy was neither
    // rebuilt nor replaced.
    GraphInstance* running = agent.Instance();
    agent.SetVariable("IsClosest", true);
    // Writing the slot directly goes past SetVariable, so the agent does not count the value as
    // set by name. That difference decides which of the two variables survives the change of graph
    // below.
    agent.Instance()->FindSlot("Laps")->value = 9;  // as a node writing it would
    agent.SetGraph(graph);
    EXPECT_EQ(agent.Instance(), running);
    EXPECT_EQ(agent.GetVariable<int>("Laps"), 9);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:update"}));

    auto other =
        Graph(Repeat(Script("b", 100)),
              {Variable<BoolVariable>("IsClosest", false), Variable<IntVariable>("Laps", 3)}, "Other");
    // The old graph is interrupted inside this call, while the new one waits for the agent's next
    // update before it starts.
    agent.SetGraph(other);
    EXPECT_EQ(Take(), (Lines{"a:end:Interrupted"}));
    EXPECT_EQ(agent.GetVariable<bool>("IsClosest"), true) << "set by name, so given to the next graph";
    EXPECT_EQ(agent.GetVariable<int>("Laps"), 3) << "written by a node, so the new graph's own value";
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"b:start"}));

    // A graph without a root fails validation. The throw must come before the current graph is
    // touched, which the "b:update" below proves: an interrupted or restarted run would show an
    // end or a second start.
    auto broken = Graph(nullptr);
    EXPECT_THROW(agent.SetGraph(broken), std::invalid_argument);
    EXPECT_EQ(agent.GetGraph(), other) << "a graph that does not validate is not taken";
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"b:update"}));
}

TEST_F(Agent, TheGraphUpdatesOncePerFrameInTheAgentsUpdateNeverInsideOtherCode) {
    BehaviourGraphAgent& agent = MakeAgent();
    Thinker& thinker = scene.CreateObject("Team")->AddComponent<Thinker>();
    thinker.agents = {&agent};
    auto first = Graph(Repeat(Script("a", 1000)), {Variable<BoolVariable>("IsClosest", false)});
    int frame = 0;
    // Captures the test's locals by reference, so frames may only run while this test body is
    // active.
    thinker.think = [&] {
        ++frame;
        if (frame == 1) {
            agent.SetGraph(first);
            agent.SetEnabled(true);
        }
        agent.SetVariable("IsClosest", frame % 2 == 0);
        // The interruption writes "a:end:Interrupted" within think, the one node call counted
        // there. Enabling again writes nothing; the new start comes later in this same frame, from
        // the agent's own update.
        if (frame == 5) {
            agent.SetEnabled(false);  // interrupts (OnEnd runs) but starts nothing
            agent.SetEnabled(true);
        }
    };
    Frames(10);
    Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:start"), 2);
    // Enabled during frame 1, the agent starts updating in frame 2: starts in 2 and 5, updates in 3-4 and
    // 6-10.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:update"), 7);
    EXPECT_FALSE(thinker.updatingDuringThink);
    EXPECT_EQ(thinker.nodeCallsDuringThink, 1u) << "only the interruption's OnEnd";
}

TEST_F(Agent, ANodeThatDisablesItsAgentIsInterruptedOnlyOnceItReturns) {
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Graph(Repeat(Flow<SequenceNode>({Script("a", 5), Script("b")}))));
    agent.SetEnabled(true);
    ScriptAction::Hooks()["a"] = [&](ScriptAction& node) {
        // Step writes its entry before it calls the hook, so the size is 1 at the start and 2 at
        // the first update. This picks that update, and the entries pushed below keep the branch
        // from being taken again.
        if (node.CurrentStatus() == NodeStatus::Running && Journal().size() == 2) {
            node.AgentOf()->SetEnabled(false);
            Journal().push_back("disabled");
            node.AgentOf()->SetEnabled(true);  // and at once again: a restart next frame
            Journal().push_back("enabled");
        }
    };
    Frames(2);
    // The end comes after "enabled": a node is not ended while its own call is still on the stack,
    // and enabling again does not cancel the interruption already asked for.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:update", "disabled", "enabled", "a:end:Interrupted"}));
    // The agent is enabled again but nothing runs yet, as the restart belongs to the next frame.
    EXPECT_EQ(agent.Instance()->RunningCount(), 0u);
    ScriptAction::Hooks().clear();
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:start"}));
}

TEST_F(Agent, AnOnEndThatStopsItsGraphAgainOrStartsANodeChangesNothing) {
    BehaviourGraphAgent& agent = MakeAgent();
    auto stopper = std::make_shared<StopOnEndAction>();
    // Would write "late:start" if it were ever started, so an empty journal proves that StartNode
    // was turned down.
    stopper->child = Script("late");
    agent.SetGraph(Graph(Repeat(stopper)));
    agent.SetEnabled(true);
    Frames(1);
    // Runs the node's OnEnd, which calls SetEnabled(false) on the same agent again. The nested
    // call must neither end the node twice nor recurse.
    agent.SetEnabled(false);
    EXPECT_TRUE(Take().empty()) << "nothing starts while the graph is being interrupted";
    agent.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Running) << "and the graph can run again";
}

TEST_F(Agent, ANodeThatDestroysItsAgentLeavesNothingRunning) {
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Graph(Repeat(Script("a", 100))));
    agent.SetEnabled(true);
    // Goes empty when the object is destroyed, so it can be tested afterwards. The agent reference
    // cannot, since it belongs to that object; past the destruction the test uses only this and
    // the journal.
    Ref<SceneObject> object = &agent.GetSceneObject();
    ScriptAction::Hooks()["a"] = [&](ScriptAction& node) {
        // Size 2 means right after "a:update", in the second frame.
        if (Journal().size() == 2) {
            manager.Destroy(node.AgentOf()->GetSceneObject());
            Journal().push_back("destroyed");
        }
    };
    Frames(2);
    // The destruction is asked for inside the node's update, yet OnEnd still runs, and only after
    // that update has returned.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:update", "destroyed", "a:end:Interrupted"}));
    EXPECT_FALSE(object);
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Agent, ANodeThatGivesItsAgentAnotherGraphEndsItsOwnRunFirst) {
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(Graph(Repeat(Flow<SequenceNode>({Script("a", 100), Script("never")}))));
    agent.SetEnabled(true);
    auto next = Graph(Repeat(Script("b", 100)), {}, "Next");
    ScriptAction::Hooks()["a"] = [&](ScriptAction& node) {
        if (Journal().size() == 2) {
            // Called from inside the running node, so the old run ends only when this hook and the
            // node's update return. "swapped" therefore stands before the end in the journal.
            node.AgentOf()->SetGraph(next);
            Journal().push_back("swapped");
            node.AgentOf()->SetGraph(next);  // the same graph again: nothing
        }
    };
    Frames(2);
    // The sequence must not move on to its second child while it is being ended, or "never:start"
    // would show up here.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:update", "swapped", "a:end:Interrupted"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"b:start"}));
    EXPECT_EQ(agent.GetGraph(), next);
}

TEST_F(Agent, ANodeThatTakesAwayItsAgentsGraphEndsItsOwnRunFirstAndLeavesTheAgentWithout) {
    // The running copy is let go of from inside its own node: it must outlive that node's call.
    BehaviourGraphAgent& agent = MakeAgent();
    auto first = Graph(Repeat(Flow<SequenceNode>({Script("a", 100), Script("never")})), {}, "First");
    agent.SetGraph(first);
    agent.SetEnabled(true);
    ScriptAction::Hooks()["a"] = [&](ScriptAction& node) {
        if (Journal().size() == 2) {
            // A null graph is allowed and leaves the agent with none, unlike a graph with a null
            // root, which is refused.
            node.AgentOf()->SetGraph(nullptr);
            Journal().push_back("cleared");
            node.AgentOf()->SetGraph(first);  // and back at once: a fresh copy, the running one still ending
            node.AgentOf()->SetGraph(nullptr);
        }
    };
    Frames(2);
    // One end only: the copy made when the graph was put back never started, so taking it away
    // writes nothing.
    EXPECT_EQ(Take(), (Lines{"a:start", "a:update", "cleared", "a:end:Interrupted"}));
    EXPECT_EQ(agent.Instance(), nullptr);
    Frames(2);
    EXPECT_TRUE(Take().empty());
    // The agent stayed enabled all along, so assigning a graph is enough to have it start in the
    // next frame.
    agent.SetGraph(first);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a:start"})) << "the graph runs again from its root";
}

TEST_F(Agent, AGraphRunBeforeStartsAgainAsNewWithItsDeclaredValuesAndTheValuesSetByName) {
    BehaviourGraphAgent& agent = MakeAgent();
    auto first = Long("First");
    auto second = Graph(Repeat(Script("b", 100)), {Variable<IntVariable>("Laps", 5)}, "Second");
    agent.SetGraph(first);
    agent.SetEnabled(true);
    Frames(3);
    // The agent keeps this copy while another graph is in use, and the test compares the address
    // when the first graph returns.
    GraphInstance* firstCopy = agent.Instance();
    agent.SetVariable("IsClosest", true);
    firstCopy->FindSlot("Laps")->value = 9;  // as a node writing it would
    agent.SetGraph(second);
    Frames(2);
    // The second graph's own declaration, neither the 3 of the first graph nor the 9 written into
    // its copy.
    EXPECT_EQ(agent.GetVariable<int>("Laps"), 5);
    // Drops the first run of "b" too, so that its interruption by the next SetGraph heads the next
    // journal.
    Take();

    agent.SetGraph(first);
    EXPECT_EQ(agent.Instance(), firstCopy) << "the copy made before, put back";
    EXPECT_FLOAT_EQ(Cooldown(agent), 1.0f) << "the node's own state as the graph gives it";
    EXPECT_EQ(agent.GetVariable<int>("Laps"), 3) << "a variable only a node wrote: as declared";
    EXPECT_EQ(agent.GetVariable<bool>("IsClosest"), true) << "set by name on the agent";
    for (BehaviourNode* node : agent.Instance()->Nodes()) {
        EXPECT_EQ(node->CurrentStatus(), NodeStatus::Uninitialized) << node->PathInGraph();
    }
    // Index 2 is the cooldown, first child of the selector under the repeat. Paths must still be
    // right in a copy that is used again.
    EXPECT_EQ(agent.Instance()->Nodes()[2]->PathInGraph(), "root.child.children[0]");
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"b:end:Interrupted", "a:start"}));
    // One step from the full 1.0. Coming back to a graph resets its nodes, whereas disabling and
    // enabling keeps their state and would give 1 - 2/60 here.
    EXPECT_FLOAT_EQ(Cooldown(agent), 1.0f - 1.0f / 60) << "counted down from the start again";
}

TEST_F(Agent, AnotherAgentsCopyOfTheSameGraphStartsAsNewBoundToItsOwnVariables) {
    // A later copy of a graph follows the plan of the first one made while that one lives: it must still
    // be filled from the graph, not from what the first copy has done since, and read its own variables.
    auto branch = std::make_shared<BranchNode>();
    // Ties the branch's condition input to the variable of that name, which each copy has to look
    // up among its own variables.
    branch->bind["condition"] = "IsClosest";
    branch->ifTrue = Script("near", 100);
    branch->ifFalse = Script("far", 100);
    auto cooldown = std::make_shared<CooldownAction>();
    cooldown->cooldown = 1.0f;
    auto graph =
        Graph(Repeat(Flow<SelectorNode>({cooldown, branch})),
              {Variable<BoolVariable>("IsClosest", false), Variable<IntVariable>("Laps", 3)}, "Shared");
    BehaviourGraphAgent& first = MakeAgent("Home AI Agent 1");
    first.SetGraph(graph);
    first.SetVariable("IsClosest", true);
    first.SetEnabled(true);
    Frames(3);
    first.Instance()->FindSlot("Laps")->value = 9;  // as a node writing it would
    // Disabled rather than given another graph, so the used copy stays in place with its
    // interrupted nodes, lowered cooldown and Laps of 9, and anything that leaked into the second
    // copy would show.
    first.SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"near:start", "near:update", "near:update", "near:end:Interrupted"}));

    BehaviourGraphAgent& second = MakeAgent("Home AI Agent 2");
    second.SetGraph(graph);
    ASSERT_NE(second.Instance(), first.Instance());
    EXPECT_FLOAT_EQ(Cooldown(second), 1.0f) << "the node's own state as the graph gives it";
    EXPECT_EQ(second.GetVariable<int>("Laps"), 3);
    EXPECT_EQ(second.GetVariable<bool>("IsClosest"), false);
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(second.Instance()->Nodes().size(), first.Instance()->Nodes().size());
    for (std::size_t i = 0; i < second.Instance()->Nodes().size(); ++i) {
        const BehaviourNode& node = *second.Instance()->Nodes()[i];
        EXPECT_EQ(node.PathInGraph(), first.Instance()->Nodes()[i]->PathInGraph());
        EXPECT_EQ(node.CurrentStatus(), NodeStatus::Uninitialized) << node.PathInGraph();
        EXPECT_NE(&node, first.Instance()->Nodes()[i]) << node.PathInGraph();
    }
    second.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"far:start"})) << "its branch reads its own IsClosest";

    second.SetVariable("IsClosest", true);
    first.SetVariable("IsClosest", false);
    // Off and on again forces a start at the root, so that the branch chooses by the new value. It
    // also starts the second cooldown once more, hence 2/60 below against the first agent's 1/60.
    second.SetEnabled(false);
    second.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"far:end:Interrupted", "near:start"}));
    EXPECT_FLOAT_EQ(Cooldown(second), 1.0f - 2.0f / 60) << "counted down at each of its starts";
    EXPECT_FLOAT_EQ(Cooldown(first), 1.0f - 1.0f / 60) << "and the first copy's node is its own";

    // Changes the shared graph while two copies of it exist. The second agent goes on with its own
    // copy ("near:update"); the third has IsClosest as declared, false, and so takes the new node.
    branch->ifFalse = Script("other", 100);  // the graph changed: a later copy follows it
    BehaviourGraphAgent& third = MakeAgent("Home AI Agent 3");
    third.SetGraph(graph);
    third.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"near:update", "other:start"}));
}

TEST_F(Agent, AGraphChangedSinceItsCopyWasMadeGetsANewCopy) {
    BehaviourGraphAgent& agent = MakeAgent();
    auto area = std::make_shared<EnumVariable>();
    area->name = "Answer";
    area->enumType = "NodeStatus";
    area->value = "Running";
    auto changing = Graph(Repeat(Flow<SequenceNode>({Script("a", 100)})), {area}, "Changing");
    auto other = Graph(Repeat(Script("b", 100)), {}, "Other");
    // Walks down from the root at each call, as the changes below alter the tree. The reference
    // casts throw when the shape is not Repeat over Sequence, so this must not be called once the
    // root has been replaced.
    auto children = [&]() -> std::vector<NodeLink>& {
        return dynamic_cast<SequenceNode&>(*dynamic_cast<RepeatNode&>(*changing->root).child).children;
    };
    struct Change {
        const char* what;
        std::function<void()> change;
        std::optional<NodeStatus> answer;  // none: the variable no longer holds a NodeStatus
        std::string started;
    };
    auto floatAnswer = std::make_shared<FloatVariable>();
    floatAnswer->name = "Answer";
    // The changes add up on the one graph, so their order matters: "d" put in front still starts
    // first after the value change, and "Waiting" still holds after the root is replaced.
    const std::vector<Change> changes = {
        {"a child replaced", [&] { children()[0] = Script("c", 100); }, NodeStatus::Running, "c:start"},
        {"a child added", [&] { children().insert(children().begin(), Script("d", 100)); },
         NodeStatus::Running, "d:start"},
        {"a declared value changed", [&] { area->value = "Waiting"; }, NodeStatus::Waiting, "d:start"},
        {"the root replaced", [&] { changing->root = Repeat(Script("e", 100)); }, NodeStatus::Waiting,
         "e:start"},
        {"a declaration of another type", [&] { changing->variables[0] = floatAnswer; }, std::nullopt,
         "e:start"},
    };
    for (const Change& c : changes) {
        // From the second pass on this graph is already the agent's, so the call changes nothing.
        // The point is to have a copy made and run before the other graph displaces it and the
        // change is applied.
        agent.SetGraph(changing);
        agent.SetEnabled(true);
        Frames(1);
        agent.SetGraph(other);
        Frames(1);
        c.change();
        Take();
        agent.SetGraph(changing);
        // Compares optionals: the last change leaves a float under this name, so asking for a
        // NodeStatus gives none instead of a stale value from the old copy.
        EXPECT_EQ(agent.GetVariable<NodeStatus>("Answer"), c.answer) << c.what;
        Frames(1);
        EXPECT_EQ(Take(), (Lines{"b:end:Interrupted", c.started})) << c.what;
    }
}

}  // namespace
}  // namespace orvo::test
