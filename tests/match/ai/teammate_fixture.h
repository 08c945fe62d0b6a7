// The fixture match with one teammate controller per outfield footballer of the Home side, each with a
// target object and a behaviour-graph agent in a scene that runs frame by frame under the virtual clock.
#pragma once
#include <memory>
#include <vector>

#include "ai_match_fixture.h"
#include "engine/behaviour/behaviour_graph.h"
#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/behaviour/standard_nodes.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo::ai::testing {

// A match status with fixed figures: 120 s long, 60 played and 60 left. Only `state` and
// `lastGoal` can be varied by a test. The subscription methods keep no delegate and return 0, so
// changing `state` notifies nobody and is noticed only by code that asks for it.
class FakeMatchStatus : public IMatchStatus {
public:
    MatchStateName state = MatchStateName::Running;
    // Null by default, and LastGoalScoredData dereferences it, so a test whose code reads the last
    // goal must point this at its own data first.
    GoalScoredData* lastGoal = nullptr;
    orvo::MatchScore MatchScore() const override { return {}; }
    float MatchLength() const override { return 120; }
    float RemainingMatchTime() const override { return 60; }
    float ElapsedMatchTime() const override { return 60; }
    MatchStateName MatchState() const override { return state; }
    const GoalScoredData& LastGoalScoredData() const override { return *lastGoal; }
    GoalCelebrationGameData FindGoalCelebrationDataFromLastScoringPlayer(const GameplayData&) const override {
        return {};
    }
    bool HasGoalBeenScored() const override { return false; }
    int AddScoreChanged(ScoreChangedDelegate) override { return 0; }
    void RemoveScoreChanged(int) override {}
    int AddStateChanged(StateChangedDelegate) override { return 0; }
    void RemoveStateChanged(int) override {}
};

struct TeammateFixture : AIMatchFixture {
    // The scheduler and the manager stand before `loop`, which is built from both. Members are
    // destroyed in reverse order, so the loop goes first.
    Scheduler scheduler;
    SceneManager manager;
    Scene* scene = nullptr;
    std::unique_ptr<EngineLoop> loop;
    FakeMatchStatus status;
    // `targets`, `agents` and `mates` share one index: Home footballer i is at i, and with
    // `bothSides` Away footballer i is at home.PlayerCount() + i. The pointers lead into the
    // scene's objects and must not be used after UnloadAll.
    std::vector<Transform*> targets;
    std::vector<BehaviourGraphAgent*> agents;
    std::vector<std::unique_ptr<TeamMateSoccerPlayerAIController>> mates;

    /// `bothSides`: teammates for the Away side too (after the Home ones in `mates`).
    explicit TeammateFixture(bool bothSides = false) {
        // These are process-wide pointers that the destructor sets back to null, so only one
        // fixture may be alive at a time: destroying one would also clear the pointers of another.
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Teammates");
        loop = std::make_unique<EngineLoop>(manager, clock, scheduler);
        context.matchStatus = &status;
        AIMatchContext::SetCurrent(&context);
        for (FakeTeam* team : {&home, &away}) {
            if (team == &away && !bothSides) {
                break;
            }
            FakeTeamController& controller = team == &home ? homeController : awayController;
            for (int i = 0; i < team->PlayerCount(); ++i) {
                FakeFootballer& footballer = *team->players[i];
                SceneObject& target = *scene->CreateObject("Target").Get();
                target.GetTransform().SetPosition(footballer.position);
                std::string side = team == &home ? "Home" : "Away";
                SceneObject& agentObject = *scene->CreateObject(side + " AI Agent " + std::to_string(i + 1)).Get();
                BehaviourGraphAgent& agent = agentObject.AddComponent<BehaviourGraphAgent>();
                // The agent starts disabled so that no graph runs before a test asks for it;
                // RunGraph switches the tree on after setting the graph.
                agent.SetEnabled(false);
                targets.push_back(&target.GetTransform());
                agents.push_back(&agent);
                mates.push_back(std::make_unique<TeamMateSoccerPlayerAIController>(
                    footballer, &heat.map, controller.GetTargetHeatmapLayer(i), target.GetTransform(), controller,
                    &agent, context));
                // Compared by address: the team's controlled footballer gets false and the others
                // true. If `controlled` is null, every teammate gets true.
                mates.back()->SetAIState(&footballer != team->controlled);
            }
        }
    }
    ~TeammateFixture() {
        // The teammates go first because they were built with the targets and agents that
        // UnloadAll removes. The global pointers are cleared last.
        mates.clear();
        manager.UnloadAll();
        AIMatchContext::SetCurrent(nullptr);
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
    }

    TeamMateSoccerPlayerAIController& Mate(int i) { return *mates[i]; }
    /// One engine frame (the graphs update), then one input poll (every teammate thinks).
    void Step() {
        // Tests that call loop->RunFrame() directly run the graphs without any teammate thinking.
        loop->RunFrame();
        for (auto& mate : mates) {
            mate->Think();
        }
    }
    /// Runs `node` under a repeating root on teammate `i`'s agent, with the standard graph variables.
    void RunGraph(int i, NodeLink node, std::vector<std::shared_ptr<GraphVariable>> extra = {}) {
        auto graph = std::make_shared<BehaviourGraph>();
        graph->SetName("TestGraph");
        // The repeating root starts `node` again after it finishes, so a test that runs several
        // frames sees it act more than once.
        auto root = std::make_shared<RepeatNode>();
        root->child = std::move(node);
        graph->root = root;
        auto data = std::make_shared<ObjectVariable>();
        data->name = "AI Data";
        data->className = "TeamMateBehaviorTreeData";
        // The names must match those the nodes bind to, such as "AI Data" in Bound. The two flags
        // follow, and `extra` comes last.
        graph->variables = {data};
        for (const char* name : {"IsClosest", "IsBallStray"}) {
            auto flag = std::make_shared<BoolVariable>();
            flag->name = name;
            graph->variables.push_back(flag);
        }
        graph->variables.insert(graph->variables.end(), extra.begin(), extra.end());
        Mate(i).SetBehaviorTreeGraph(graph);
        Mate(i).EnableBehaviorTree(true);
        // The destructor's body unloads the agents before members are destroyed, so each graph is
        // still held here while its agent goes away.
        graphs.push_back(graph);
    }
    std::vector<std::shared_ptr<BehaviourGraph>> graphs;
};

/// A node bound to the footballer's "AI Data".
template <typename T>
std::shared_ptr<T> Bound() {
    auto node = std::make_shared<T>();
    // Maps the node's field to a graph variable by name, so the node works only in a graph that
    // declares "AI Data", as RunGraph's does.
    node->bind["_aiData"] = "AI Data";
    return node;
}

}  // namespace orvo::ai::testing
