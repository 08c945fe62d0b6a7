// A step, once its buffers have grown, allocates nothing.
#include "physics_fixture.h"
#include "support/counting_allocator.h"

namespace orvo::test {
namespace {

TEST_F(PhysicsTest, StepsAllocateNothingOnceTheirBuffersHaveGrown) {
    // Ten footballers in a ring about the ball, moving in and out so that contacts enter, stay and leave.
    std::vector<SphereCollider*> bodies;
    for (int i = 0; i < 10; ++i) {
        bodies.push_back(&Sphere("Player" + std::to_string(i), {0, 0, 0}, 0.4f));
    }
    bodies.push_back(&Sphere("Ball", {0, 0, 0}, 1.2f, true));
    auto& goal = Make("Goal", {3, 0, 0}).AddComponent<BoxCollider>();
    goal.SetSize({1, 2, 4});
    std::vector<ContactLog*> logs;
    for (auto* body : bodies) {
        logs.push_back(body->GetSceneObject().GetComponent<ContactLog>());
        logs.back()->quiet = true;
    }
    goal.GetSceneObject().GetComponent<ContactLog>()->quiet = true;
    auto move = [&](int step) {
        for (int i = 0; i < 10; ++i) {
            float angle = static_cast<float>(i) * 0.628f;
            float reach = 1.0f + 1.5f * static_cast<float>((step + i) % 4) / 3.0f;
            bodies[i]->GetTransform().SetPosition({reach * std::cos(angle), 0, reach * std::sin(angle)});
        }
    };
    for (int step = 0; step < 8; ++step) {  // the buffers grow to their largest here
        move(step);
        world.Step(1.0f / 60);
    }

    long before = AllocationCount();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(AllocationCount(), before + 1) << "the counter sees the program's allocations";
    before = AllocationCount();
    for (int step = 0; step < 40; ++step) {
        move(step);
        world.Step(1.0f / 60);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(logs.back()->heard, 40) << "the ball heard its contacts all along";
}

}  // namespace
}  // namespace orvo::test
