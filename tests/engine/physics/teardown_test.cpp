// A contact callback may tear the world down: destroy either collider's object or unload every scene. The
// step keeps what it still touches alive until the callback returns and tells nobody gone.
#include "physics_fixture.h"

namespace orvo::test {
namespace {

TEST_F(PhysicsTest, AContactCallbackThatUnloadsEverySceneEndsTheStepSafely) {
    struct Case {
        const char* label;
        bool trigger;
    };
    for (const Case c : {Case{"collision", false}, Case{"trigger", true}}) {
        ContactLog::Take();
        Scene& own = manager.CreateScene(std::string("Teardown ") + c.label);
        auto make = [&](const std::string& name, float x) -> ContactLog& {
            SceneObject& object = *own.CreateObject(name).Get();
            object.GetTransform().SetPosition({x, 0, 0});
            auto& log = object.AddComponent<ContactLog>();
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(0.5f);
            sphere.SetTrigger(c.trigger);
            return log;
        };
        ContactLog& first = make("A", 0.0f);
        make("B", 0.6f);
        make("C", 5.0f);
        make("D", 5.6f);  // a second pair, told after the first in the same step
        first.onContact = [this](Collider&) { manager.UnloadAll(); };
        world.Step(1.0f / 60);
        const std::vector<std::string> heard = ContactLog::Take();
        ASSERT_FALSE(heard.empty()) << c.label;
        EXPECT_EQ(heard.size(), 1u) << c.label << ": only the first callback ran";
        EXPECT_EQ(world.ColliderCount(), 0u) << c.label;
        world.Step(1.0f / 60);
        EXPECT_TRUE(ContactLog::Take().empty()) << c.label;
    }
}

}  // namespace
}  // namespace orvo::test
