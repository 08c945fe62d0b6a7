// The disc on the pitch at the spot the tutorial's movement step sends the player to. When the footballer
// reaches it, it plays its entry sound (when it has one) and puts itself away until the next spot is out.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/tutorial/tutorial_widgets.h"

namespace orvo {

class StudioEventEmitter;

class FTUEChallengeGroundMarker : public Behaviour, public ftue::IFTUEGroundMarker {
public:
    Ref<StudioEventEmitter> _markerEnteredSfx;  // optional

    void MarkerEntered() override;

protected:
    /// The running tutorial's movement step stops telling a marker that is gone.
    void OnDestroy() override;

    ORVO_TYPE(FTUEChallengeGroundMarker, Behaviour);
};

}  // namespace orvo
