/*
 * Drives a spline dolly's position from a routine that takes one step a frame, and passes the
 * start and stop of a control clip on to a mover or a tween animation. The routine handle doubles
 * as the moving flag: starting sets it, and a stop or the end of the move clears it.
 */
#include "ui/framework/widgets/spline_dolly_mover.h"

#include <algorithm>

#include "engine/animation/spline_dolly.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/widgets/tween_animation.h"

namespace orvo {

ORVO_REGISTER(CinemachineSplineDollyMover) { type.Field("travelDuration", &CinemachineSplineDollyMover::travelDuration); }
ORVO_REGISTER(CineMachineMoverTimeControl) { type.Field("mover", &CineMachineMoverTimeControl::_mover); }
ORVO_REGISTER(LitMotionTimeControl) { type.Field("animation", &LitMotionTimeControl::_animation); }

void CinemachineSplineDollyMover::Awake() {
    SplineDolly* dolly = GetSceneObject().GetComponent<SplineDolly>();
    if (dolly == nullptr) {
        Log::Error("ui", "[CinemachineSplineDollyMover] The spline dolly component was not found on {}.",
                   GetSceneObject().GetName());
        // Once disabled, the component has its later moves refused by StartSplineTween.
        SetEnabled(false);
        return;
    }
    _dolly = Ref<SplineDolly>(dolly);
    // Normalised units make 0 and 1 the two ends whatever the spline's length, which PlayForward
    // and PlayBackward rely on.
    _dolly->positionUnits = SplinePositionUnits::Normalized;
}

void CinemachineSplineDollyMover::StartSplineTween(float start, float end) {
    // Comes before the checks, so a start that is then refused still ends the running move.
    Stop();
    if (!_dolly || !IsEnabled() || !GetSceneObject().IsActiveInHierarchy())
        return;
    _moveCoroutine = StartRoutine(Move(start, end));
}

void CinemachineSplineDollyMover::Stop() {
    if (_moveCoroutine)
        _moveCoroutine->Stop();
    _moveCoroutine.reset();
}

Task<> CinemachineSplineDollyMover::Move(float start, float end) {
    float elapsed = 0;
    while (elapsed < travelDuration) {
        // Moving from 1 to 0 with a duration of 5, elapsed = 2 gives 1 + 0.4 * -1 = 0.6. A zero
        // duration never reaches this division.
        if (_dolly)
            _dolly->cameraPosition = start + std::clamp(elapsed / travelDuration, 0.0f, 1.0f) * (end - start);
        co_await Scheduler::NextFrame();
        elapsed += Clock::Main().DeltaTime();
    }
    // The loop ends without writing the last step, so the exact end is set here.
    if (_dolly)
        _dolly->cameraPosition = end;
    _moveCoroutine.reset();
}

void CineMachineMoverTimeControl::OnControlTimeStart() {
    if (_mover)
        _mover->PlayForward();
}

void CineMachineMoverTimeControl::OnControlTimeStop() {
    if (_mover)
        _mover->Stop();
}

void LitMotionTimeControl::OnControlTimeStart() {
    if (_animation)
        _animation->Restart();
}

void LitMotionTimeControl::OnControlTimeStop() {
    if (_animation)
        _animation->Stop();
}

}  // namespace orvo
