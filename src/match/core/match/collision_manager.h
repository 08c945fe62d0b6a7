// Steps the physics world by hand on the host, once per frame before the ticks, and defers the handlers of
// its contacts to the next network tick, so that contacts are handled inside the simulation, in the order
// they were reported.
#pragma once
#include <deque>
#include <functional>

#include "engine/net/network_runner.h"

namespace orvo {

class SceneManager;

class CollisionManager : public SimulationBehaviour {
public:
    /// Host: the world of `scenes` is stepped by the runner's physics hook (manual stepping on) and this
    /// manager runs the queued handlers in each tick.
    void Initialize(NetworkRunner& runner, SceneManager& scenes, std::shared_ptr<CollisionManager> self);
    /// At the runner's end: the world goes back to being stepped each frame (the scenes outlive the match),
    /// and the queue is dropped.
    void Deinitialize();
    /// From a contact callback: runs in the next tick.
    void Enqueue(std::function<void()> handler);
    std::size_t Pending() const { return _queue.size(); }

    /// Each item leaves the queue before its handler runs: a handler that fails is logged and dropped, and
    /// neither it nor the earlier ones run again.
    void FixedUpdateNetwork() override;

private:
    std::deque<std::function<void()>> _queue;
    NetworkRunner* _runner = nullptr;
    SceneManager* _scenes = nullptr;
    std::shared_ptr<CollisionManager> _self;

    ORVO_TYPE(CollisionManager, SimulationBehaviour);
};

}  // namespace orvo
