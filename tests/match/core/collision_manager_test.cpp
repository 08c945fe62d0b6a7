// The collision queue: handlers run in the next tick, in order, each once, even when one of them fails.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "match/core/match/collision_manager.h"

namespace orvo {
namespace {

// Exercises the collision queue as a plain object ticked by hand, and as the live instance that
// the static add functions reach between Initialize and Deinitialize. Contacts are stored when
// added and handled by FixedUpdateNetwork. Initialize also moves physics stepping from the frame
// loop to the runner, and Deinitialize hands it back.
TEST(CollisionManager, EachHandlerRunsOnceInOrderAndAFailureDoesNotRerunTheEarlierOnes) {
    CollisionManager queue;
    auto ball = SceneObject::MakeDetached("Ball");
    auto footballer = SceneObject::MakeDetached("Footballer");
    std::vector<std::pair<int, SceneObject*>> ran;
    queue.AddCollision(footballer.get(), [&](SceneObject* other) { ran.emplace_back(1, other); });
    queue.AddTrigger(ball.get(), [&](SceneObject* other) {
        ran.emplace_back(2, other);
        throw std::runtime_error("the contact's footballer is gone");
    });
    queue.AddCollision(ball.get(), nullptr);  // no handler: nothing to queue
    queue.AddTrigger(footballer.get(), [&](SceneObject* other) {
        ran.emplace_back(3, other);
        // Added while the queue is being worked through, so it must wait: one entry is pending
        // after this tick.
        queue.AddCollision(other,
                           [&](SceneObject* again) { ran.emplace_back(4, again); });  // the next tick's
    });
    // The second handler's exception has to stay inside this call, or the third would not run.
    queue.FixedUpdateNetwork();
    using Ran = std::vector<std::pair<int, SceneObject*>>;
    EXPECT_EQ(ran, (Ran{{1, footballer.get()}, {2, ball.get()}, {3, footballer.get()}}));
    EXPECT_EQ(queue.Pending(), 1u);
    footballer.reset();  // gone before its handler runs: the handler hears of no object
    queue.FixedUpdateNetwork();
    // A further tick on the empty queue shows that handler 4 is not run again: the count stays at
    // four.
    queue.FixedUpdateNetwork();
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran.back(), (std::pair<int, SceneObject*>{4, nullptr}));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(CollisionManager, OnlyTheLiveManagerTakesContactsFromCallbacks) {
    auto ball = SceneObject::MakeDetached("Ball");
    int ran = 0;
    // Had this contact been kept for the manager created later, the total below would be 12, not 1
    // + 10 = 11.
    CollisionManager::AddTriggerEvent(ball.get(), [&](SceneObject*) { ++ran; });  // no match: dropped
    SceneManager scenes;
    NetworkRunner runner;
    auto manager = std::make_shared<CollisionManager>();
    manager->Initialize(runner, scenes, nullptr);
    EXPECT_EQ(CollisionManager::Instance(), manager.get());
    CollisionManager::AddTriggerEvent(ball.get(), [&](SceneObject*) { ++ran; });
    CollisionManager::AddCollisionEvent(ball.get(), [&](SceneObject*) { ran += 10; });
    EXPECT_EQ(manager->Pending(), 2u);
    manager->FixedUpdateNetwork();
    EXPECT_EQ(ran, 11);
    manager->Deinitialize();
    EXPECT_EQ(CollisionManager::Instance(), nullptr);
    // After Deinitialize the static call finds no instance, so the old manager's queue stays empty
    // although the object still exists.
    CollisionManager::AddTriggerEvent(ball.get(), [&](SceneObject*) { ++ran; });
    EXPECT_EQ(manager->Pending(), 0u);
    PhysicsWorld::Release(scenes);
}

TEST(CollisionManager, TheRunnerStepsTheWorldOnlyWhileTheMatchRuns) {
    SceneManager scenes;
    NetworkRunner runner;
    auto manager = std::make_shared<CollisionManager>();
    manager->Initialize(runner, scenes, nullptr);
    EXPECT_TRUE(PhysicsWorld::Of(scenes).ManualStepping());
    // Manual stepping turns off the frame loop's own step, so the runner needs this callback for
    // the world to advance at all.
    EXPECT_TRUE(static_cast<bool>(runner.physicsStep));
    manager->Deinitialize();
    EXPECT_FALSE(PhysicsWorld::Of(scenes).ManualStepping());  // the frame loop steps it again
    EXPECT_FALSE(static_cast<bool>(runner.physicsStep));
    PhysicsWorld::Release(scenes);
}

}  // namespace
}  // namespace orvo
