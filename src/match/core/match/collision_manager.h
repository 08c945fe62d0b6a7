// Steps the physics world by hand on the host, once per frame before the ticks, and defers the handlers of
// its contacts to the next network tick, so that contacts are handled inside the simulation, in the order
// they were reported.
#pragma once
#include <deque>
#include <functional>

#include "engine/core/ref.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"

namespace orvo {

class SceneManager;

/// Handlers of a contact, run in the tick after it with the other scene object of the contact (null when
/// that object was destroyed in between).
using CollisionHandlerDelegate = std::function<void(SceneObject* other)>;
using TriggerHandlerDelegate = std::function<void(SceneObject* other)>;

/// One queued contact: exactly one of the two handlers is set.
struct QueueItem {
    CollisionHandlerDelegate CollisionHandler;
    TriggerHandlerDelegate TriggerHandler;
    Ref<SceneObject> Other;
    /// The collision handler when set, else the trigger handler when set, else nothing.
    void Process() const;
};

class CollisionManager : public SimulationBehaviour {
public:
    /// Host: the world of `scenes` is stepped by the runner's physics hook (manual stepping on) and this
    /// manager runs the queued handlers in each tick.
    void Initialize(NetworkRunner& runner, SceneManager& scenes, std::shared_ptr<CollisionManager> self);
    /// At the runner's end: the world goes back to being stepped each frame (the scenes outlive the match),
    /// and the queue is dropped.
    void Deinitialize();
    static constexpr std::size_t InitialCapacity = 30;

    /// From a contact callback on the host: the handler runs in the next tick. Without a live (initialised)
    /// manager the contact is dropped.
    static void AddCollisionEvent(SceneObject* other, CollisionHandlerDelegate handler);
    static void AddTriggerEvent(SceneObject* other, TriggerHandlerDelegate handler);
    void AddCollision(SceneObject* other, CollisionHandlerDelegate handler);
    void AddTrigger(SceneObject* other, TriggerHandlerDelegate handler);
    std::size_t Pending() const { return _collisionQueue.size(); }
    /// The manager of the match being run on this host, or null.
    static CollisionManager* Instance() { return _instance; }

    /// Each item leaves the queue before its handler runs: a handler that fails is logged and dropped, and
    /// neither it nor the earlier ones run again.
    void FixedUpdateNetwork() override;

    ~CollisionManager() override;

private:
    static inline CollisionManager* _instance = nullptr;
    std::deque<QueueItem> _collisionQueue;
    NetworkRunner* _runner = nullptr;
    SceneManager* _scenes = nullptr;
    std::shared_ptr<CollisionManager> _self;

    ORVO_TYPE(CollisionManager, SimulationBehaviour);
};

}  // namespace orvo
