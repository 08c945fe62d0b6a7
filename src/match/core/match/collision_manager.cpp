#include "match/core/match/collision_manager.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace orvo {

ORVO_REGISTER(CollisionManager) {}

void CollisionManager::Initialize(NetworkRunner& runner, SceneManager& scenes, std::shared_ptr<CollisionManager> self) {
    _runner = &runner;
    _scenes = &scenes;
    _self = std::move(self);
    PhysicsWorld::Of(scenes).SetManualStepping(true);
    SceneManager* world = &scenes;
    runner.physicsStep = [world](float frameDelta) {
        PhysicsWorld& physics = PhysicsWorld::Of(*world);
        if (physics.ManualStepping())
            physics.Step(frameDelta);
    };
    if (_self)
        runner.AddGlobal(_self);
}

void CollisionManager::Deinitialize() {
    if (_runner != nullptr) {
        _runner->physicsStep = nullptr;
        _runner->RemoveGlobal(*this);
    }
    if (_scenes != nullptr)
        PhysicsWorld::Of(*_scenes).SetManualStepping(false);
    _scenes = nullptr;
    _runner = nullptr;
    _queue.clear();
    _self.reset();
}

void CollisionManager::Enqueue(std::function<void()> handler) {
    if (handler)
        _queue.push_back(std::move(handler));
}

void CollisionManager::FixedUpdateNetwork() {
    // Only what was queued before this tick runs now; handlers that queue more run in the next tick.
    for (std::size_t count = _queue.size(); count > 0 && !_queue.empty(); --count) {
        std::function<void()> handler = std::move(_queue.front());
        _queue.pop_front();
        try {
            handler();
        } catch (const std::exception& error) {
            Log::Error("Match", "A collision handler failed: {}", error.what());
        }
    }
}

}  // namespace orvo
