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
    _instance = this;
}

CollisionManager::~CollisionManager() {
    if (_instance == this)
        _instance = nullptr;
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
    _collisionQueue.clear();
    if (_instance == this)
        _instance = nullptr;
    _self.reset();
}

void QueueItem::Process() const {
    if (CollisionHandler)
        CollisionHandler(Other.Get());
    else if (TriggerHandler)
        TriggerHandler(Other.Get());
}

void CollisionManager::AddCollisionEvent(SceneObject* other, CollisionHandlerDelegate handler) {
    if (_instance != nullptr)
        _instance->AddCollision(other, std::move(handler));
}

void CollisionManager::AddTriggerEvent(SceneObject* other, TriggerHandlerDelegate handler) {
    if (_instance != nullptr)
        _instance->AddTrigger(other, std::move(handler));
}

void CollisionManager::AddCollision(SceneObject* other, CollisionHandlerDelegate handler) {
    if (handler)
        _collisionQueue.push_back(QueueItem{std::move(handler), nullptr, Ref<SceneObject>(other)});
}

void CollisionManager::AddTrigger(SceneObject* other, TriggerHandlerDelegate handler) {
    if (handler)
        _collisionQueue.push_back(QueueItem{nullptr, std::move(handler), Ref<SceneObject>(other)});
}

void CollisionManager::FixedUpdateNetwork() {
    std::shared_ptr<CollisionManager> keep = _self;  // a handler may end the match and release this manager
    // Only what was queued before this tick runs now; handlers that queue more run in the next tick. Each
    // item leaves the queue before it runs, so a handler that fails (or destroys what it touched) is not run
    // again, and the ones before it are not rerun.
    for (std::size_t count = _collisionQueue.size(); count > 0 && !_collisionQueue.empty(); --count) {
        QueueItem item = std::move(_collisionQueue.front());
        _collisionQueue.pop_front();
        try {
            item.Process();
        } catch (const std::exception& error) {
            Log::Error("Match", "A collision handler failed: {}", error.what());
        }
    }
}

}  // namespace orvo
