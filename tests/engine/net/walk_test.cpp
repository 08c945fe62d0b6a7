// The runner's walks over the behaviours due each tick and frame: their order, and what a behaviour may
// change while a walk is under way (despawn, spawn, drop a global) without the walk meeting it wrongly.
#include <gtest/gtest.h>

#include "test_objects.h"

namespace orvo {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// Notes its ticks and renders; on its next tick runs, once, what the test gives it.
template <typename Base>
class Noting : public Base {
public:
    int ExecutionOrder() const override { return rank; }
    void FixedUpdateNetwork() override {
        Calls().push_back(name);
        if (onTick) {
            std::function<void()> once = std::move(onTick);
            onTick = nullptr;
            once();
        }
    }
    void Render() override { Calls().push_back(name + " render"); }
    std::string name;
    int rank = 0;
    std::function<void()> onTick;
};

class Step : public Noting<NetworkBehaviour> {
public:
    void Despawned(NetworkRunner&, bool) override {
        if (onDespawned) {
            std::function<void()> once = std::move(onDespawned);
            onDespawned = nullptr;
            once();
        }
    }
    std::function<void()> onDespawned;
    ORVO_TYPE(Step, NetworkBehaviour);
};
using GlobalStep = Noting<SimulationBehaviour>;

/// Behaviours with one hook of their own or none: the walks of the other hook leave them out.
class TickOnly : public NetworkBehaviour {
public:
    void FixedUpdateNetwork() override { Calls().push_back("tick-only"); }
    ORVO_TYPE(TickOnly, NetworkBehaviour);
};
class RenderOnly : public NetworkBehaviour {
public:
    void Render() override { Calls().push_back("render-only render"); }
    ORVO_TYPE(RenderOnly, NetworkBehaviour);
};
class NoHooks : public NetworkBehaviour {
    ORVO_TYPE(NoHooks, NetworkBehaviour);
};
class GlobalRenderOnly : public SimulationBehaviour {
public:
    void Render() override { Calls().push_back("global render"); }
};

}  // namespace

ORVO_REGISTER(Step) {}
ORVO_REGISTER(TickOnly) {}
ORVO_REGISTER(RenderOnly) {}
ORVO_REGISTER(NoHooks) {}

namespace {

const NetworkPrefabRef kStep = NetworkPrefabRef::FromKey("Test/Walk/Step");
const NetworkPrefabRef kMixed = NetworkPrefabRef::FromKey("Test/Walk/Mixed");

struct Walks : ::testing::Test {
    void SetUp() override {
        NetworkPrefabTable::Global().Register(kStep, [] {
            auto root = NetworkObject::MakeDetached("Step");
            root->GetComponent<NetworkObject>()->AddBehaviour<Step>();
            return root;
        });
        NetworkPrefabTable::Global().Register(kMixed, [] {
            auto root = NetworkObject::MakeDetached("Mixed");
            auto* object = root->GetComponent<NetworkObject>();
            object->AddBehaviour<NoHooks>();
            object->AddBehaviour<RenderOnly>();
            object->AddBehaviour<TickOnly>();
            return root;
        });
        StartGameArgs args;
        args.gameMode = GameMode::Single;
        runner->StartGame(args);
        Calls().clear();
    }
    Step& Spawn(std::string name, int rank) {
        NetworkObject* object = runner->Spawn(kStep, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
                                              [&](NetworkRunner&, NetworkObject& spawned) {
                                                  auto* step = spawned.GetBehaviour<Step>();
                                                  step->name = name;
                                                  step->rank = rank;
                                              });
        return *object->GetBehaviour<Step>();
    }
    std::shared_ptr<GlobalStep> Global(std::string name, int rank) {
        auto global = std::make_shared<GlobalStep>();
        global->name = std::move(name);
        global->rank = rank;
        runner->AddGlobal(global);
        return global;
    }
    std::vector<std::string> Frame() {
        Calls().clear();
        runner->Update(1.0f / 60);
        return Calls();
    }
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
};

TEST_F(Walks, RunByRankThenSpawnOrderWithGlobalsAfterObjectsOfTheirRank) {
    Spawn("a", 1);
    Spawn("b", -1);
    auto h = Global("h", 1);
    auto g = Global("g", 0);
    Spawn("c", 1);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "g", "a", "c", "h", "b render", "g render", "a render",
                                                 "c render", "h render"}));
}

TEST_F(Walks, ABehaviourMayDespawnSpawnAndDropOthersDuringTheTick) {
    Step& first = Spawn("first", 0);
    Step& doomed = Spawn("doomed", 1);
    const NetworkBehaviourID doomedId = doomed.Id();
    auto global = Global("global", 2);
    NetworkBehaviourID lateId;
    first.onTick = [&] {
        runner->Despawn(*doomed.Object());  // its behaviour comes later in this walk: skipped
        lateId = Spawn("late", 1).Id();     // not in the walk under way
        global.reset();                     // the runner held it weakly: gone, and skipped
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "first render", "late render"}));
    EXPECT_EQ(runner->FindBehaviour(doomedId), nullptr);
    EXPECT_EQ(runner->FindObject(doomedId.Object()), nullptr);
    ASSERT_NE(runner->FindBehaviour(lateId), nullptr);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "late", "first render", "late render"}));
}

TEST_F(Walks, ADespawnOnASteadyListIsSeenByTheWalkUnderWayAndByAFrameRunFromItsCallback) {
    Step& first = Spawn("first", 0);
    Step& doomed = Spawn("doomed", 1);
    Frame();
    Frame();  // the lists are made and walked whole: the walks trust them
    doomed.onDespawned = [&] { runner->Update(1.0f / 60); };  // a frame while its object goes
    first.onTick = [&] { runner->Despawn(*doomed.Object()); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "first", "first render", "first render"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "first render"}));
}

TEST_F(Walks, AChangeDuringATrustedWalkIsSeenFromTheNextEntryOnInTheSameOrder) {
    // Each case runs on lists walked whole before (the walk reads its flat array), from the first entry.
    struct Case {
        const char* what;
        std::function<void(Walks&, Step& doomed, std::shared_ptr<GlobalStep>& global)> change;
        std::vector<std::string> tick;  // then the renders of the same frame, then the next frame
        std::vector<std::string> next;
    };
    const std::vector<Case> cases{
        {"despawn a later one",
         [](Walks&, Step& doomed, auto&) { doomed.Runner()->Despawn(*doomed.Object()); },
         {"first", "global", "last", "first render", "global render", "last render"},
         {"first", "global", "last", "first render", "global render", "last render"}},
        {"spawn one ranked among them",
         [](Walks& test, Step&, auto&) { test.Spawn("late", 1); },
         {"first", "doomed", "global", "last", "first render", "doomed render", "late render", "global render",
          "last render"},
         {"first", "doomed", "late", "global", "last", "first render", "doomed render", "late render",
          "global render", "last render"}},
        {"drop the global", [](Walks&, Step&, auto& global) { global.reset(); },
         {"first", "doomed", "last", "first render", "doomed render", "last render"},
         {"first", "doomed", "last", "first render", "doomed render", "last render"}},
        {"shut down", [](Walks& test, Step&, auto&) { test.runner->Shutdown(); }, {"first"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner = std::make_shared<NetworkRunner>();
        SetUp();
        Step& first = Spawn("first", 0);
        Step& doomed = Spawn("doomed", 1);
        auto global = Global("global", 2);
        Spawn("last", 3);
        Frame();
        Frame();
        first.onTick = [&] { c.change(*this, doomed, global); };
        EXPECT_EQ(Frame(), c.tick);
        EXPECT_EQ(Frame(), c.next);
    }
}

TEST_F(Walks, AFrameRunFromATrustedWalkLeavesTheOuterWalkWhereItWasUnlessTheFrameChangedTheSet) {
    // Lists walked whole before, with a global between the object runs: the outer walk goes on after the
    // frame as if it had not run, or from the next entry on, asking each, when the frame changed the set.
    struct Case {
        const char* what;
        bool despawnInFrame;  // the frame's own tick despawns "second"
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"steady", false,
         {"first", "first", "global", "second", "first render", "global render", "second render", "global",
          "second", "first render", "global render", "second render"}},
        {"changed in the frame", true,
         {"first", "first", "global", "first render", "global render", "global", "first render",
          "global render"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner = std::make_shared<NetworkRunner>();
        SetUp();
        Step& first = Spawn("first", 0);
        auto global = Global("global", 1);
        Step& second = Spawn("second", 2);
        Frame();
        Frame();
        first.onTick = [&] {
            if (c.despawnInFrame)
                global->onTick = [&] { runner->Despawn(*second.Object()); };
            runner->Update(1.0f / 60);
        };
        EXPECT_EQ(Frame(), c.calls);
    }
}

TEST_F(Walks, AFrameRunFromInsideAWalkFreesNothingTheOuterWalkStillHolds) {
    Step& first = Spawn("first", 0);
    Step& later = Spawn("later", 1);
    std::weak_ptr<Object> laterAlive = later.shared_from_this();
    bool aliveAfterInnerFrame = false;
    first.onTick = [&] {
        runner->Despawn(*later.Object());  // in the graveyard until the outer frame ends
        runner->Update(1.0f / 60);         // a whole frame inside this tick
        aliveAfterInnerFrame = !laterAlive.expired();
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first", "first", "first render", "first render"}));
    EXPECT_TRUE(aliveAfterInnerFrame);  // the outer walk still had it ahead
    EXPECT_TRUE(laterAlive.expired());  // freed once the outer frame ended
}

TEST_F(Walks, BehavioursWithoutAHookOfTheirOwnLeaveThatWalkWhileTheOthersKeepTheirOrder) {
    const std::vector<std::string> steady{"a", "tick-only", "b", "a render", "render-only render",
                                          "global render", "b render"};
    Spawn("a", -1);
    NetworkObject* mixed = runner->Spawn(kMixed);
    auto kept = std::make_shared<GlobalRenderOnly>();  // the runner holds globals weakly
    runner->AddGlobal(kept);
    auto global = std::make_shared<GlobalRenderOnly>();
    runner->AddGlobal(global);  // its turn comes after the kept one's
    Spawn("b", 1);
    global.reset();  // gone before the first walk: skipped, never read
    for (int frame = 0; frame < 3; ++frame)  // the first walks call the inherited hooks, the later ones not
        EXPECT_EQ(Frame(), steady) << "frame " << frame;
    // A new sort (a spawn, a despawn) keeps out the behaviours already seen without a hook.
    runner->Despawn(*mixed);
    Spawn("c", 0);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c", "b", "a render", "c render", "global render",
                                                 "b render"}));
    runner->Spawn(kMixed);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c", "tick-only", "b", "a render", "c render",
                                                 "render-only render", "global render", "b render"}));
}

TEST_F(Walks, ObjectsAreFoundByIdPastTheDirectIndex) {
    Step& kept = Spawn("kept", 0);
    NetworkObject* last = nullptr;
    for (int i = 0; i < 4200; ++i) {  // ids past 4096 live only in the ordered map
        if (last != nullptr)
            runner->Despawn(*last);
        last = runner->Spawn(kStep);
    }
    ASSERT_GT(last->Id()._raw, 4096u);
    EXPECT_EQ(runner->FindObject(last->Id()), last);
    EXPECT_EQ(runner->FindObject(kept.Object()->Id()), kept.Object());
    EXPECT_EQ(runner->FindObject(NetworkId{4100}), nullptr);  // despawned on the way
    EXPECT_EQ(runner->FindObject(NetworkId{1u << 30}), nullptr);
    EXPECT_EQ(runner->ObjectCount(), 2u);
    const NetworkId lastId = last->Id();
    runner->Despawn(*last);
    EXPECT_EQ(runner->FindObject(lastId), nullptr);
}

}  // namespace
}  // namespace orvo
