// Small behaviours for headless runs: they count the callbacks they receive, spawn and retire objects.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/behaviour.h"

namespace orvo::lab {

/// Callbacks received by every LabCounter, by name ("Update" -> 600).
std::map<std::string, std::int64_t>& CallbackTally();

/// Counts its callbacks; `step` is added to its own count each Update, and its routine ticks every
/// `tickSeconds` of game time.
class LabCounter : public Behaviour {
public:
    std::int64_t Count() const { return _count; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    Task<> Tick();

    int _step = 1;
    float _tickSeconds = 1.0f;
    Ref<LabCounter> _partner;
    std::int64_t _count = 0;

    ORVO_TYPE(LabCounter, Behaviour);
};

/// Copies `spark` (a template) under its own object every `everySeconds`; each copy lives `lifetimeSeconds`.
class LabSpawner : public Behaviour {
protected:
    void Start() override;

private:
    Task<> SpawnForever();
    Task<> Retire(Ref<SceneObject> spawned);

    Ref<SceneObject> _spark;
    float _everySeconds = 1.0f;
    float _lifetimeSeconds = 2.5f;

    ORVO_TYPE(LabSpawner, Behaviour);
};

}  // namespace orvo::lab
