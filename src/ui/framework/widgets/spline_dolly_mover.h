// Moves a camera along its spline dolly from one end to the other over a fixed time, linearly, and the two
// timeline time controls that start and stop a subject while a control clip runs: the dolly mover
// (forward on start) and a tween animation (from its beginning on start).
//
//   - type: CinemachineSplineDollyMover      # on the object with the SplineDolly
//     travelDuration: 3
//   - type: CineMachineMoverTimeControl       # on the object a control track binds
//     mover: {ref: Camera, component: CinemachineSplineDollyMover}
#pragma once
#include <optional>

#include "engine/animation/playable_director.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class SplineDolly;
class TweenAnimation;

class CinemachineSplineDollyMover : public Behaviour {
public:
    void PlayForward() { StartSplineTween(0, 1); }
    void PlayBackward() { StartSplineTween(1, 0); }
    /// Stops a running move and starts one from `start` to `end` (normalised positions).
    void StartSplineTween(float start, float end);
    /// Stops the running move; the dolly stays where it is.
    void Stop();
    bool IsMoving() const { return _moveCoroutine.has_value(); }
    SplineDolly* Dolly() const { return _dolly.Get(); }

    float travelDuration = 5;

protected:
    void Awake() override;

private:
    Task<> Move(float start, float end);

    Ref<SplineDolly> _dolly;
    std::optional<Routine> _moveCoroutine;
    ORVO_TYPE(CinemachineSplineDollyMover, Behaviour);
};

class CineMachineMoverTimeControl : public Behaviour, public ITimeControl {
public:
    void OnControlTimeStart() override;
    void OnControlTimeStop() override;
    Ref<CinemachineSplineDollyMover> _mover;

private:
    ORVO_TYPE(CineMachineMoverTimeControl, Behaviour);
};

class LitMotionTimeControl : public Behaviour, public ITimeControl {
public:
    void OnControlTimeStart() override;
    void OnControlTimeStop() override;
    Ref<TweenAnimation> _animation;

private:
    ORVO_TYPE(LitMotionTimeControl, Behaviour);
};

}  // namespace orvo
