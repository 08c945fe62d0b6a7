// Player sounds as replicated data: the host appends commands to a ring of ten; every peer with a local
// player replays, once each in its render step, the commands it has not played yet (the ten newest when
// it fell further behind). A command may be addressed to one player only.
#pragma once
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "match/footballers/shared/footballer_audio_names.h"

namespace orvo {

class StudioEventEmitter;

/// 12 bytes of networked state.
struct SoccerAudioCommand {
    SoccerAudioOperation Operation = SoccerAudioOperation::None;
    std::int32_t Name = 0;  // a value of the behaviour's audio-name enumeration
    PlayerRef TargetPlayer;  // none: every peer

    ORVO_STRUCT(SoccerAudioCommand);
};

/// How the host's tick (and a client's charge display) asks for a player's sound.
template <typename TName>
class ISoccerAudioBehaviour {
public:
    virtual ~ISoccerAudioBehaviour() = default;
    virtual void PlayAudio(TName audioName, PlayerRef targetPlayer = PlayerRef::None()) = 0;
    virtual void StopAudio(TName audioName, PlayerRef targetPlayer = PlayerRef::None()) = 0;
};

class MPSoccerAudioBehaviour : public NetworkBehaviour {
public:
    static constexpr std::int32_t MaxCommandBufferSize = 10;

    void Render() override;

    void ProcessCommand(const SoccerAudioCommand& command);
    std::int32_t WriteIndex() const { return _audioCommandBufferWriteIndex; }
    std::int32_t ReadIndex() const { return _clientCommandBufferReadIndex; }

protected:
    void PlayName(std::int32_t name, PlayerRef targetPlayer);
    void StopName(std::int32_t name, PlayerRef targetPlayer);
    virtual void RunCommand(const SoccerAudioCommand& command);
    virtual bool TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const = 0;

private:
    Networked<NetworkArray<SoccerAudioCommand, MaxCommandBufferSize>> _audioCommandBuffer;
    Networked<std::int32_t> _audioCommandBufferWriteIndex;
    std::int32_t _clientCommandBufferReadIndex = 0;

    ORVO_TYPE(MPSoccerAudioBehaviour, NetworkBehaviour);
};

class MPSoccerPlayerAudioBehaviour : public MPSoccerAudioBehaviour, public ISoccerAudioBehaviour<SoccerPlayerAudioName> {
public:
    void PlayAudio(SoccerPlayerAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        PlayName(static_cast<std::int32_t>(name), targetPlayer);
    }
    void StopAudio(SoccerPlayerAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        StopName(static_cast<std::int32_t>(name), targetPlayer);
    }
    /// How many commands this peer ran, and the latest (tools and tests watch them).
    int RunCount() const { return _runCount; }
    const SoccerAudioCommand& LastRun() const { return _lastRun; }

protected:
    void RunCommand(const SoccerAudioCommand& command) override;
    bool TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const override;

private:
    Ref<StudioEventEmitter> _audioSourcePassCharge, _audioSourcePassBlocked, _audioSourcePassReceived,
        _audioSourceClearBall, _audioSourceTacklePress, _audioSourceTackleHold, _audioSourceTackleSlide,
        _audioSourceTackleImpact, _audioSourceGoalScored, _audioSourceSwitch, _audioSourceMeteorShot,
        _audioSourceTornadoStun;
    int _runCount = 0;
    SoccerAudioCommand _lastRun;

    ORVO_TYPE(MPSoccerPlayerAudioBehaviour, MPSoccerAudioBehaviour);
};

class MPGoalkeeperAudio : public MPSoccerAudioBehaviour, public ISoccerAudioBehaviour<GoalkeeperAudioName> {
public:
    void PlayAudio(GoalkeeperAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        PlayName(static_cast<std::int32_t>(name), targetPlayer);
    }
    void StopAudio(GoalkeeperAudioName name, PlayerRef targetPlayer = PlayerRef::None()) override {
        StopName(static_cast<std::int32_t>(name), targetPlayer);
    }

protected:
    bool TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const override;

private:
    Ref<StudioEventEmitter> _parryAudio, _catchAudio, _passChargeAudio, _passAudio, _clearBallAudio;

    ORVO_TYPE(MPGoalkeeperAudio, MPSoccerAudioBehaviour);
};

}  // namespace orvo
