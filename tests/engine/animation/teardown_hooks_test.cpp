// A state behaviour's hook may tear its world down: change its animator's graph, destroy its object and
// unload every scene. The walk that called it keeps what it still touches alive until it returns.
#include <stdexcept>

#include "animator_fixture.h"
#include "engine/core/log.h"

namespace orvo::test {
namespace {

constexpr float kFrame = 1.0f / 60;

/// On entering its state: tries to swap its animator's graph, then destroys the object and every scene.
struct TearDownHook : public StateMachineBehaviour {
    static std::shared_ptr<AnimatorController>& Replacement() {
        static std::shared_ptr<AnimatorController> graph;
        return graph;
    }
    static int& Refusals() {
        static int refusals = 0;
        return refusals;
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        try {
            animator.SetController(Replacement());
        } catch (const std::logic_error&) {
            ++Refusals();
        }
        Destroy(animator.GetSceneObject());
        SceneManager::Main().UnloadAll();
    }

    ORVO_STRUCT_DERIVED(TearDownHook, StateMachineBehaviour)
};

ORVO_REGISTER(TearDownHook) {}

TEST_F(AnimatorTest, AHookThatTearsTheWorldDownLeavesThePlayingWalkSafe) {
    struct Case {
        const char* label;
        void (*enter)(Animator&);
    };
    const Case cases[] = {
        {"Play", [](Animator& a) { a.Play("Kick"); }},
        {"CrossFade", [](Animator& a) { a.CrossFadeInFixedTime(Animator::StringToHash("Kick"), 0.2f); }},
        {"a transition of the step",
         [](Animator& a) {
             a.SetTrigger("Shoot");
             a.Step(kFrame);
         }},
    };
    TearDownHook::Replacement() = Graph();
    for (const Case& c : cases) {
        TearDownHook::Refusals() = 0;
        auto graph = Graph();
        graph->layers[0].states[1].behaviours.push_back(std::make_shared<TearDownHook>());
        Scene& own = manager.CreateScene(std::string("Teardown ") + c.label);
        SceneObject& object = *own.CreateObject("Player").Get();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(graph);
        animator.SetUpdateMode(AnimatorUpdateMode::Manual);
        std::weak_ptr<const Object> watched = animator.weak_from_this();
        c.enter(animator);
        EXPECT_EQ(TearDownHook::Refusals(), 1) << c.label << ": the graph cannot change under the walk";
        EXPECT_TRUE(watched.expired()) << c.label << ": the unload took effect once the walk returned";
        manager.FlushDestroyed();
        EXPECT_EQ(manager.Scenes().size(), 0u) << c.label;
    }
}

}  // namespace
}  // namespace orvo::test
