/*
 * Counts each command before the shared audio code runs it, and maps sound names to emitters.
 */
#include "match/ball/presentation/soccer_ball_audio.h"

#include "foundation/audio/studio_event_emitter.h"

namespace orvo {

ORVO_REGISTER(MPSoccerBallAudio) {
    type.Field("_ballBounce", &MPSoccerBallAudio::_ballBounce);
}

void MPSoccerBallAudio::RunCommand(const SoccerAudioCommand& command) {
    ++_runCount;
    MPSoccerAudioBehaviour::RunCommand(command);
}

// Fails with an empty emitter for PassBlocked and other names, and for WallBounce when
// `_ballBounce` is unset.
bool MPSoccerBallAudio::TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const {
    emitter = static_cast<SoccerBallAudioName>(name) == SoccerBallAudioName::WallBounce
                  ? _ballBounce
                  : Ref<StudioEventEmitter>();
    return static_cast<bool>(emitter);
}

}  // namespace orvo
