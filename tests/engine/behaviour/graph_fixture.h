// Test nodes that write what happens to them into one journal, and an agent on an object in a scene that
// runs frame by frame under a virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/behaviour/node_registry.h"
#include "engine/behaviour/standard_nodes.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"

namespace orvo::test {

std::vector<std::string>& Journal();

/// Runs for `frames` updates, then answers `result`; writes "label:start", "label:update" and
/// "label:end:<status>". A hook given for its label runs at each start and update.
struct ScriptAction : ActionNode {
    std::string label;
    int frames = 0;
    NodeStatus result = NodeStatus::Success;

    static std::map<std::string, std::function<void(ScriptAction&)>>& Hooks();
    BehaviourGraphAgent* AgentOf() const { return Agent(); }

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;
    void OnEnd() override;

private:
    NodeStatus Step(const char* hook);
    int _updates = 0;

    ORVO_STRUCT_DERIVED(ScriptAction, ActionNode)
};

/// Counts `cooldown` down by the frame's delta: Success once it is 0 or less.
struct CooldownAction : ActionNode {
    GraphInput<float> cooldown;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(CooldownAction, ActionNode)
};

struct FlagCondition : ConditionNode {
    GraphInput<bool> flag;
    bool IsTrue() override { return flag.Get(); }

    ORVO_STRUCT_DERIVED(FlagCondition, ConditionNode)
};

/// Fails with `message` while `fail` holds; throws when `message` is "throw".
struct FailingAction : ActionNode {
    std::string message;
    GraphInput<bool> fail = true;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(FailingAction, ActionNode)
};

/// The kind of object the game hands a graph ("AI Data"), and another kind.
class TestData : public Object {
public:
    int value = 0;
    ORVO_TYPE(TestData, Object);
};
class OtherData : public Object {
    ORVO_TYPE(OtherData, Object);
};

/// Succeeds when `data` holds an object; writes "data:<value>".
struct ReadDataAction : ActionNode {
    GraphInput<Ref<TestData>> data;

protected:
    NodeStatus OnStart() override;

    ORVO_STRUCT_DERIVED(ReadDataAction, ActionNode)
};

/// Starts its child and answers Running whatever the child does, leaving its end to the default update.
struct RunningFlowNode : FlowNode {
    NodeLink child;

protected:
    NodeStatus OnStart() override {
        StartNode(child);
        return NodeStatus::Running;
    }

    ORVO_STRUCT_DERIVED(RunningFlowNode, FlowNode)
};

/// Starts every child at once and answers Running; succeeds on its `frames`th update, interrupting the
/// children still running.
struct ParallelFlowNode : FlowNode {
    std::vector<NodeLink> children;
    int frames = 1;

protected:
    NodeStatus OnStart() override {
        _updates = 0;
        for (const NodeLink& child : children) {
            StartNode(child);
        }
        return NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        return ++_updates >= frames ? NodeStatus::Success : NodeStatus::Running;
    }

private:
    int _updates = 0;

    ORVO_STRUCT_DERIVED(ParallelFlowNode, FlowNode)
};

/// Starts every child and answers `result` from its start, whatever they do; writes "<label>:end:<status>".
struct AtOnceFlowNode : FlowNode {
    std::vector<NodeLink> children;
    NodeStatus result = NodeStatus::Success;
    std::string label = "at-once";

protected:
    NodeStatus OnStart() override {
        for (const NodeLink& child : children) {
            StartNode(child);
        }
        return result;
    }
    void OnEnd() override;

    ORVO_STRUCT_DERIVED(AtOnceFlowNode, FlowNode)
};

/// Stops its own agent's graph from its OnEnd, and starts its child there too.
struct StopOnEndAction : FlowNode {
    NodeLink child;

protected:
    NodeStatus OnStart() override { return NodeStatus::Running; }
    void OnEnd() override {
        Agent()->SetEnabled(false);
        StartNode(child);
    }

    ORVO_STRUCT_DERIVED(StopOnEndAction, FlowNode)
};

/// A node type the registry does not list.
struct UnlistedAction : ActionNode {
    ORVO_STRUCT_DERIVED(UnlistedAction, ActionNode)
};

inline NodeLink Script(std::string label, int frames = 0, NodeStatus result = NodeStatus::Success) {
    auto node = std::make_shared<ScriptAction>();
    node->label = std::move(label);
    node->frames = frames;
    node->result = result;
    return node;
}

template <typename T>
std::shared_ptr<T> Flow(std::vector<NodeLink> children) {
    auto node = std::make_shared<T>();
    node->children = std::move(children);
    return node;
}

inline NodeLink Repeat(NodeLink child) {
    auto node = std::make_shared<RepeatNode>();
    node->child = std::move(child);
    return node;
}

inline std::shared_ptr<BehaviourGraph> Graph(NodeLink root,
                                             std::vector<std::shared_ptr<GraphVariable>> variables = {},
                                             std::string name = "TestGraph") {
    auto graph = std::make_shared<BehaviourGraph>();
    graph->SetName(std::move(name));
    graph->root = std::move(root);
    graph->variables = std::move(variables);
    return graph;
}

template <typename V, typename T>
std::shared_ptr<GraphVariable> Variable(std::string name, T value) {
    auto variable = std::make_shared<V>();
    variable->name = std::move(name);
    variable->value = value;
    return variable;
}

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&manager);
        loop.SetFixedDelta(1.0 / 60);
        Journal().clear();
        ScriptAction::Hooks().clear();
        Log::SetListener([this](LogLevel level, std::string_view category, std::string_view message) {
            if (category == "behaviour") {
                logged.emplace_back(message);
            }
        });
    }
    void TearDown() override {
        Log::SetListener(nullptr);
        ScriptAction::Hooks().clear();
        manager.UnloadAll();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// A disabled agent, as the game creates them, on an object of its own.
    BehaviourGraphAgent& MakeAgent(const std::string& name = "Home AI Agent 1") {
        SceneObject& object = *scene.CreateObject(name).Get();
        BehaviourGraphAgent& agent = object.AddComponent<BehaviourGraphAgent>();
        agent.SetEnabled(false);
        return agent;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }

    /// The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(Journal());
        Journal().clear();
        return taken;
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler;
    SceneManager manager;
    Scene& scene = manager.CreateScene("Behaviour");
    EngineLoop loop{manager, clock, scheduler};
    std::vector<std::string> logged;
};

}  // namespace orvo::test
