#include "ui/screens/match/ftue_ground_marker.h"

#include "engine/scene/scene_object.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/tutorial/tutorial_manager.h"
#include "match/tutorial_wiring/tutorial_match_runtime.h"

namespace orvo {

ORVO_REGISTER(FTUEChallengeGroundMarker) {
    type.Field("_markerEnteredSfx", &FTUEChallengeGroundMarker::_markerEnteredSfx);
}

void FTUEChallengeGroundMarker::MarkerEntered() {
    // The sound is not stopped with the object: it plays on after the marker is put away.
    if (StudioEventEmitter* sound = _markerEnteredSfx.Get())
        sound->Play();
    GetSceneObject().SetActive(false);
}

void FTUEChallengeGroundMarker::OnDestroy() {
    if (ftue::TutorialMatchRuntime* runtime = ftue::TutorialMatchRuntime::Current()) {
        ftue::FTUEGameplayStateMovement& movement = runtime->Manager()._states.Movement;
        if (movement.GroundMarker == this)
            movement.GroundMarker = nullptr;
    }
    Behaviour::OnDestroy();
}

}  // namespace orvo
