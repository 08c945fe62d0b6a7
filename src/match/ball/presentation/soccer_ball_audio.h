// The ball's sounds through the footballers' replicated sound scheme: the host appends a command, every
// peer with a local player plays it once. Only the wall bounce has a sound of the ball's own.
#pragma once
#include "match/footballers/audio/soccer_audio_behaviour.h"

namespace orvo {

enum class SoccerBallAudioName : std::int32_t { None = 0, WallBounce = 1, PassBlocked = 2 };
ORVO_ENUM(SoccerBallAudioName, None, WallBounce, PassBlocked)

class MPSoccerBallAudio : public MPSoccerAudioBehaviour, public ISoccerAudioBehaviour<SoccerBallAudioName> {
public:
    void PlayAudio(SoccerBallAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        PlayName(static_cast<std::int32_t>(name), targetPlayer);
    }
    void StopAudio(SoccerBallAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        StopName(static_cast<std::int32_t>(name), targetPlayer);
    }
    /// How many commands this peer ran (tools and tests watch them).
    int RunCount() const { return _runCount; }

protected:
    void RunCommand(const SoccerAudioCommand& command) override;
    bool TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const override;

private:
    Ref<StudioEventEmitter> _ballBounce;
    int _runCount = 0;

    ORVO_TYPE(MPSoccerBallAudio, MPSoccerAudioBehaviour);
};

}  // namespace orvo
