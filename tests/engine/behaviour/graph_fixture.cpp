/*
 * Gives the test nodes their behaviour and makes them known to the engine. What a node goes
 * through ends up as text in one shared journal, which the tests read to check calls and their
 * order. Scripted nodes also look up a hook by label, through which a test can act from inside a
 * running node. Journal and hooks outlive a single test, so the fixture clears both before each
 * one.
 */
#include "graph_fixture.h"

#include "engine/behaviour/node_registry.h"

namespace orvo::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::map<std::string, std::function<void(ScriptAction&)>>& ScriptAction::Hooks() {
    static std::map<std::string, std::function<void(ScriptAction&)>> hooks;
    return hooks;
}

// The entry is written before the hook runs, so a hook can tell by the journal's size which call
// it is in. The hook must not clear Hooks(), as that would destroy the function while it runs.
NodeStatus ScriptAction::Step(const char* hook) {
    Journal().push_back(label + ":" + hook);
    if (auto found = Hooks().find(label); found != Hooks().end()) {
        found->second(*this);
    }
    // Decided after the hook. With frames 0 the start already answers result; with frames 2 the
    // start and first update answer Running and the second update ends it.
    return _updates >= frames ? result : NodeStatus::Running;
}

NodeStatus ScriptAction::OnStart() {
    // Under a Repeat the same node starts again and again, and each run must count from zero.
    _updates = 0;
    return Step("start");
}

NodeStatus ScriptAction::OnUpdate() {
    ++_updates;
    return Step("update");
}

void ScriptAction::OnEnd() {
    // The status is already the final one when OnEnd runs, so an interrupted node writes
    // "a:end:Interrupted".
    Journal().push_back(
        label +
        ":end:" + std::string(TypeInfoOf<NodeStatus>().EnumeratorName(static_cast<int>(CurrentStatus()))));
}

void AtOnceFlowNode::OnEnd() {
    Journal().push_back(
        label +
        ":end:" + std::string(TypeInfoOf<NodeStatus>().EnumeratorName(static_cast<int>(CurrentStatus()))));
}

NodeStatus CooldownAction::OnStart() {
    // Written back to the input, so the countdown carries over from one start to the next.
    cooldown.Set(cooldown.Get() - DeltaTime());
    return cooldown.Get() <= 0 ? NodeStatus::Success : NodeStatus::Failure;
}

NodeStatus FailingAction::OnStart() {
    if (message == "throw") {
        throw std::runtime_error("the node broke");
    }
    return fail.Get() ? LogFailure(message) : NodeStatus::Success;
}

NodeStatus ReadDataAction::OnStart() {
    Ref<TestData> held = data.Get();
    if (!held) {
        return NodeStatus::Failure;
    }
    Journal().push_back("data:" + std::to_string(held->value));
    return NodeStatus::Success;
}

}  // namespace orvo::test

namespace orvo::test {

ORVO_REGISTER(ScriptAction) {
    type.Field("label", &ScriptAction::label)
        .Field("frames", &ScriptAction::frames)
        .Field("result", &ScriptAction::result);
}
ORVO_BEHAVIOUR_NODE(ScriptAction, "Script", "Action")

ORVO_REGISTER(CooldownAction) {
    type.Field("cooldown", &CooldownAction::cooldown);
}
ORVO_BEHAVIOUR_NODE(CooldownAction, "Cooldown", "Action")

ORVO_REGISTER(FlagCondition) {
    type.Field("flag", &FlagCondition::flag);
}
ORVO_BEHAVIOUR_NODE(FlagCondition, "Flag", "Conditions")

ORVO_REGISTER(FailingAction) {
    type.Field("message", &FailingAction::message).Field("fail", &FailingAction::fail);
}
ORVO_BEHAVIOUR_NODE(FailingAction, "Failing Action", "Action")

ORVO_REGISTER(ReadDataAction) {
    type.Field("data", &ReadDataAction::data);
}
ORVO_BEHAVIOUR_NODE(ReadDataAction, "Read Data", "Action")

ORVO_REGISTER(RunningFlowNode) {
    type.Field("child", &RunningFlowNode::child);
}
ORVO_BEHAVIOUR_NODE(RunningFlowNode, "Running Flow", "Flow/Test")

ORVO_REGISTER(ParallelFlowNode) {
    type.Field("children", &ParallelFlowNode::children).Field("frames", &ParallelFlowNode::frames);
}
ORVO_BEHAVIOUR_NODE(ParallelFlowNode, "Parallel Flow", "Flow/Test")

ORVO_REGISTER(AtOnceFlowNode) {
    type.Field("children", &AtOnceFlowNode::children)
        .Field("result", &AtOnceFlowNode::result)
        .Field("label", &AtOnceFlowNode::label);
}
ORVO_BEHAVIOUR_NODE(AtOnceFlowNode, "At Once Flow", "Flow/Test")

ORVO_REGISTER(StopOnEndAction) {
    type.Field("child", &StopOnEndAction::child);
}
ORVO_BEHAVIOUR_NODE(StopOnEndAction, "Stop On End", "Action")

ORVO_REGISTER(TestData) {}
ORVO_REGISTER(OtherData) {}
// Has type information but no ORVO_BEHAVIOUR_NODE line, which is what gets a graph using it
// refused.
ORVO_REGISTER(UnlistedAction) {}

}  // namespace orvo::test
