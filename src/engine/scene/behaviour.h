// A component with an enabled flag and lifecycle callbacks, driven by the SceneManager.
//
// Order for one behaviour: Awake (once, when its object is first active in a scene), OnEnable (each time it
// becomes active and enabled), Start (once, at the start of the first frame it is active and enabled),
// Update and LateUpdate (every frame while active and enabled), OnDisable (when it stops being active and
// enabled, also before destruction), OnDestroy (once, when destruction takes effect, if Awake ran).
#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace orvo {

class SceneManager;

class Behaviour : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in its hierarchy, and awake: the state in which Update runs.
    bool IsActiveAndEnabled() const { return _onEnableCalled; }

    /// Ascending rank of Update and LateUpdate; equal ranks run in the order the behaviours started.
    /// Read once, when the behaviour starts.
    virtual int ExecutionOrder() const { return 0; }

    /// Runs `task` as a routine of this behaviour: it stops (its frame is destroyed) when the behaviour is
    /// disabled, its object deactivated, or either destroyed. Throws std::logic_error when the behaviour is
    /// not active and enabled, since such a routine would never be stopped by either.
    Routine StartRoutine(Task<> task);
    void StopRoutine(Routine& routine) { routine.Stop(); }
    void StopAllRoutines() { _routines.StopAll(); }
    std::size_t RunningRoutineCount() const { return _routines.RunningCount(); }

    ~Behaviour() override;

protected:
    Behaviour() { _behaviour = this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The inherited Update and LateUpdate do nothing, and once called they take the behaviour out of that
    /// per-frame pass for good (its type has none of its own). An override therefore never calls them.
    virtual void Update() { _updateInherited = true; }
    virtual void LateUpdate() { _lateUpdateInherited = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    /// The manager of the scene the behaviour lives in (null before it enters one).
    SceneManager* Manager() const;

private:
    friend class SceneManager;
    friend class SceneObject;

    void StopRoutines();

    RoutineSet _routines;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    bool _updateInherited = false;      // the type has no Update of its own
    bool _lateUpdateInherited = false;  // nor LateUpdate
    SceneManager* _updatingIn = nullptr;  // the manager whose started list holds it
    int _rank = 0;
    std::uint64_t _sequence = 0;  // start order within a rank

    ORVO_TYPE(Behaviour, Component);
};

}  // namespace orvo
