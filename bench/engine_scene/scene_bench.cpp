// Frame costs of the scene: Update dispatch over many behaviours, and object churn.
#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"

namespace orvo {
namespace {

// Times a SceneManager holding 10,000 objects with one behaviour each. Two benchmarks build the
// scene and run the starts before the timed loop, so they measure only the frame passes: one with
// a counting Update on each object, the other with it on one object in a hundred. The third puts
// the whole life of the objects inside the loop, from creation through the starts to the flushed
// destruction. The counting behaviour does next to nothing, which leaves the manager's own work as
// the main cost.
class Spin : public Behaviour {
public:
    std::int64_t updates = 0;

protected:
    void Update() override { ++updates; }

    ORVO_TYPE(Spin, Behaviour);
};

/// Has no Update or LateUpdate of its own, as most of a match's behaviours.
class Idle : public Behaviour {
    ORVO_TYPE(Idle, Behaviour);
};

}  // namespace

ORVO_REGISTER(Spin) {}
ORVO_REGISTER(Idle) {}

namespace {

constexpr int kCount = 10'000;

void UpdateDispatch(benchmark::State& state) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Bench");
    for (int i = 0; i < kCount; ++i) {
        scene.CreateObject("Spinner")->AddComponent<Spin>();
    }
    manager.RunStarts();
    for (auto _ : state) {
        manager.RunUpdates();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(UpdateDispatch)->Unit(benchmark::kMicrosecond);

/// A frame's Update and LateUpdate passes where one behaviour in a hundred has either.
void UpdateDispatchAmongIdle(benchmark::State& state) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Bench");
    for (int i = 0; i < kCount; ++i) {
        Ref<SceneObject> object = scene.CreateObject("Stand");
        // True for i = 0, 100, up to 9,900, which makes 100 counting objects spread evenly among
        // 9,900 idle ones.
        if (i % 100 == 0) {
            object->AddComponent<Spin>();
        } else {
            object->AddComponent<Idle>();
        }
    }
    manager.RunStarts();
    for (auto _ : state) {
        manager.RunUpdates();
        manager.RunLateUpdates();
    }
    // Counts all 10,000 objects and not the 100 with an Update, so the rate is objects present per
    // second.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(UpdateDispatchAmongIdle)->Unit(benchmark::kMicrosecond);

void CreateAndDestroy(benchmark::State& state) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Bench");
    std::vector<Ref<SceneObject>> objects;
    objects.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            Ref<SceneObject> object = scene.CreateObject("Spark");
            object->AddComponent<Spin>();
            objects.push_back(object);
        }
        manager.RunStarts();
        for (Ref<SceneObject>& object : objects) {
            manager.Destroy(*object);
        }
        manager.FlushDestroyed();
        // Empties the list for the next iteration but keeps its reserved capacity, so later rounds
        // do not reallocate it.
        objects.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(CreateAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo
