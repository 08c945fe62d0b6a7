// The collision queue: handlers run in the next tick, in order, each once, even when one of them fails.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "match/core/match/collision_manager.h"

namespace orvo {
namespace {

TEST(CollisionManager, EachHandlerRunsOnceInOrderAndAFailureDoesNotRerunTheEarlierOnes) {
    CollisionManager queue;
    std::vector<int> ran;
    queue.Enqueue([&] { ran.push_back(1); });
    queue.Enqueue([&] {
        ran.push_back(2);
        throw std::runtime_error("the contact's footballer is gone");
    });
    queue.Enqueue([&] {
        ran.push_back(3);
        queue.Enqueue([&] { ran.push_back(4); });  // queued during the tick: the next tick's
    });
    queue.FixedUpdateNetwork();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Pending(), 1u);
    queue.FixedUpdateNetwork();
    queue.FixedUpdateNetwork();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(CollisionManager, TheRunnerStepsTheWorldOnlyWhileTheMatchRuns) {
    SceneManager scenes;
    NetworkRunner runner;
    auto manager = std::make_shared<CollisionManager>();
    manager->Initialize(runner, scenes, nullptr);
    EXPECT_TRUE(PhysicsWorld::Of(scenes).ManualStepping());
    EXPECT_TRUE(static_cast<bool>(runner.physicsStep));
    manager->Deinitialize();
    EXPECT_FALSE(PhysicsWorld::Of(scenes).ManualStepping());  // the frame loop steps it again
    EXPECT_FALSE(static_cast<bool>(runner.physicsStep));
    PhysicsWorld::Release(scenes);
}

}  // namespace
}  // namespace orvo
