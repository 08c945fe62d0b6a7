/*
 * Exercises scene callbacks and timed routines and keeps a tally that a headless run can read.
 * Each LabCounter callback raises its entry in one process-wide map, and so does each tick of the
 * routine started on enable. LabSpawner runs one endless routine that copies a template, and
 * starts a separate routine per copy to destroy it later.
 */
#include "apps/orvo-lab/lab_behaviours.h"

#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo::lab {

std::map<std::string, std::int64_t>& CallbackTally() {
    static std::map<std::string, std::int64_t> tally;
    return tally;
}

void LabCounter::Awake() {
    ++CallbackTally()["Awake"];
}

void LabCounter::OnEnable() {
    ++CallbackTally()["OnEnable"];
    StartRoutine(Tick());
}

void LabCounter::Start() {
    ++CallbackTally()["Start"];
}

void LabCounter::Update() {
    ++CallbackTally()["Update"];
    _count += _step;
}

void LabCounter::LateUpdate() {
    ++CallbackTally()["LateUpdate"];
    // The partner is optional. A negative count, which a negative step can produce, throws out of
    // LateUpdate.
    if (_partner && _partner->Count() < 0) {
        throw std::logic_error("a counter went below zero");
    }
}

void LabCounter::OnDisable() {
    ++CallbackTally()["OnDisable"];
}
void LabCounter::OnDestroy() {
    ++CallbackTally()["OnDestroy"];
}
void LabCounter::OnApplicationQuit() {
    ++CallbackTally()["OnApplicationQuit"];
}

Task<> LabCounter::Tick() {
    while (true) {
        co_await Scheduler::Seconds(_tickSeconds);
        ++CallbackTally()["RoutineTick"];
    }
}

void LabSpawner::Start() {
    StartRoutine(SpawnForever());
}

Task<> LabSpawner::SpawnForever() {
    while (true) {
        co_await Scheduler::Seconds(_everySeconds);
        Ref<SceneObject> spawned = Manager()->Instantiate(*_spark, &GetSceneObject());
        spawned->GetTransform().SetLocalPosition({Random::Main().Range(-1.0f, 1.0f), 0, 0});
        // Retiring runs as its own routine so that waiting out a lifetime does not delay the next
        // copy. With the defaults, copies made at 1, 2 and 3 seconds overlap until the first goes
        // at about 3.5.
        StartRoutine(Retire(spawned));
    }
}

Task<> LabSpawner::Retire(Ref<SceneObject> spawned) {
    co_await Scheduler::Seconds(_lifetimeSeconds);
    // The copy may already have been destroyed during the wait, so the reference is tested first.
    if (spawned) {
        ManagerOf(*spawned).Destroy(*spawned);
    }
}

ORVO_REGISTER(LabCounter) {
    type.Field("step", &LabCounter::_step)
        .Field("tickSeconds", &LabCounter::_tickSeconds)
        .Field("partner", &LabCounter::_partner);
}

ORVO_REGISTER(LabSpawner) {
    type.Field("spark", &LabSpawner::_spark)
        .Field("everySeconds", &LabSpawner::_everySeconds)
        .Field("lifetimeSeconds", &LabSpawner::_lifetimeSeconds);
}

}  // namespace orvo::lab
