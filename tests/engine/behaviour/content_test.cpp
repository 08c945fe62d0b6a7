// Graph files: a good one loads and runs, malformed ones are refused naming file and field.
#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "graph_fixture.h"

namespace orvo::test {
namespace {

// Without ORVO_SOURCE the path is relative to the working directory: "good" becomes
// ./tests/engine/behaviour/fixtures/good, so the tests must then run from the source root.
std::filesystem::path Fixtures(const char* which) {
    const char* source = std::getenv("ORVO_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "engine" / "behaviour" /
           "fixtures" / which;
}

using GraphFiles = GraphTest;

TEST_F(GraphFiles, AGoodGraphLoadsWithItsDeclaredValuesAndRuns) {
    Content content(Fixtures("good"));
    // CheckAll returns one text for each problem, so empty means that no file in the folder was
    // refused.
    EXPECT_TRUE(content.CheckAll().empty());
    auto graph = content.LoadSettings<BehaviourGraph>("Behaviour/Patrol");
    ASSERT_NE(graph, nullptr);
    BehaviourGraphAgent& agent = MakeAgent();
    agent.SetGraph(graph);
    EXPECT_EQ(agent.GetVariable<float>("Pause"), 0.25f);
    EXPECT_EQ(agent.GetVariable<int>("Laps"), 3);
    EXPECT_EQ(agent.GetVariable<glm::vec3>("Home"), glm::vec3(1, 0, -2));
    EXPECT_EQ(agent.GetVariable<NodeStatus>("Answer"), NodeStatus::Waiting);
    agent.SetEnabled(true);
    // 40 frames of 1/60 s are about 0.67 s. The flag is then flipped for as long again, so the
    // graph runs under both of its values.
    Frames(40);
    agent.SetVariable("IsClosest", true);
    Frames(40);
    // The fixture collects here whatever is logged under "behaviour", so a node failure reported
    // during the 80 frames would show up.
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(agent.Instance()->Root().CurrentStatus(), NodeStatus::Running);
}

TEST_F(GraphFiles, AnAgentInATemplateRunsTheGraphItsTemplateNames) {
    Content content(Fixtures("good"));
    // Created in the fixture's own manager, the one its loop runs; Frames has to reach this
    // object.
    Ref<SceneObject> object = content.Instantiate("templates/PatrolAgent", nullptr, &manager);
    auto* agent = object->GetComponent<BehaviourGraphAgent>();
    ASSERT_NE(agent, nullptr);
    // The same pointer, not an equal graph: the template's reference and a load by name share one
    // object.
    EXPECT_EQ(agent->GetGraph(), content.LoadSettings<BehaviourGraph>("Behaviour/Patrol"));
    EXPECT_FALSE(agent->IsEnabled());
    agent->SetEnabled(true);
    Frames(2);
    ASSERT_NE(agent->Instance(), nullptr);
    EXPECT_EQ(agent->Instance()->Root().CurrentStatus(), NodeStatus::Running);
    EXPECT_EQ(agent->GetVariable<float>("Pause"), 0.25f);
}

TEST_F(GraphFiles, AMalformedGraphIsRefusedNamingFileAndField) {
    struct Case {
        const char* file;
        const char* field;
        const char* problem;
    };
    // One entry for each file in the "bad" folder, with parts of the message it must give. A
    // fixture added there needs an entry here, or the count below fails.
    const std::vector<Case> cases = {
        {"UnknownNode", "field BehaviourGraph.root.child", "unknown type \"NoSuchNode\""},
        {"NotANode", "field BehaviourGraph.root.child", "a BoolVariable is not a BehaviourNode"},
        {"UnlistedNode",
         "field BehaviourGraph.root:", "UnlistedAction is not a behaviour node in the node registry"},
        {"DanglingVariable", "field BehaviourGraph.root.children[0].bind[seconds]",
         "no graph variable \"Pasue\""},
        {"WrongType", "field BehaviourGraph.root.children[1].bind[seconds]",
         "holds a bool, but WaitNode.seconds takes a float"},
        {"WrongObjectClass", "field BehaviourGraph.root.bind[data]",
         "holds a OtherData, but ReadDataAction.data takes a TestData"},
        {"NoSuchInput", "field BehaviourGraph.root.bind[secs]",
         "WaitNode has no input \"secs\" (its inputs are seconds)"},
        {"WrongConstant", "field BehaviourGraph.root.seconds", "expected a number"},
        {"RepeatedVariable", "field BehaviourGraph.variables[1].name",
         "two graph variables are called \"IsClosest\""},
        {"BadEnumValue", "field BehaviourGraph.variables[0]", "\"Maybe\" is not a"},
        {"NoRoot", "field BehaviourGraph.root", "a graph needs a root node"},
        {"EmptyChild", "field BehaviourGraph.root.children[1]", "an empty node in a list of nodes"},
    };
    Content content(Fixtures("bad"));
    std::vector<std::string> problems = content.CheckAll();
    // Together with the lookups in the loop this holds each file to one problem: a second message
    // for the same fault would raise the count.
    EXPECT_EQ(problems.size(), cases.size());
    for (const Case& c : cases) {
        std::string file = std::string("settings/Behaviour/") + c.file + ".yaml";
        // The prefix includes ".yaml", so a file whose name merely begins like another's cannot
        // match in its place.
        auto found = std::find_if(problems.begin(), problems.end(),
                                  [&](const std::string& p) { return p.starts_with(file); });
        // Fatal, because the checks below dereference the iterator.
        ASSERT_NE(found, problems.end()) << file << " was not refused";
        EXPECT_NE(found->find(c.field), std::string::npos) << *found;
        EXPECT_NE(found->find(c.problem), std::string::npos) << *found;
        // A file that CheckAll reports must also fail when loaded by name, instead of yielding a
        // half-read graph.
        EXPECT_THROW(content.LoadSettings<BehaviourGraph>(std::string("Behaviour/") + c.file), ContentError);
    }
}

TEST_F(GraphFiles, AGraphTooDeepIsRefusedBeforeAnyAgentRunsIt) {
    NodeLink root = Script("leaf");
    // The <= wraps the leaf once more than the limit: with a limit of 3 there would be four
    // sequences above it, so the graph is too deep whether or not the leaf itself counts.
    for (int i = 0; i <= BehaviourGraph::kMaxDepth; ++i) {
        root = Flow<SequenceNode>({root});
    }
    auto graph = Graph(root);
    try {
        graph->Validate();
        // Reached only when Validate returns without throwing.
        ADD_FAILURE() << "a graph deeper than the limit validated";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("nest deeper than"), std::string::npos) << error.what();
    }
    // The agent validates for itself, so a graph built in code, which no file check has seen, is
    // refused too.
    EXPECT_THROW(MakeAgent().SetGraph(graph), std::invalid_argument);
}

}  // namespace
}  // namespace orvo::test
