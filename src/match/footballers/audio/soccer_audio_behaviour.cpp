/*
 * Turns sound requests into entries of a networked ring and plays them back through studio event
 * emitters. PlayName and StopName feed ProcessCommand, which appends under a running write index.
 * Render compares that index with this peer's own read index and hands the commands addressed to
 * it to RunCommand, which asks the subclass's TryGetEmitterFromName for the emitter to play or
 * stop. Both indices are running counts rather than ring positions, and Slot alone turns them into
 * positions.
 */
#include "match/footballers/audio/soccer_audio_behaviour.h"

#include "engine/net/network_runner.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/audio/studio_event_emitter_extensions.h"

namespace orvo {

ORVO_REGISTER(SoccerAudioCommand) {
    type.Field("Operation", &SoccerAudioCommand::Operation)
        .Field("Name", &SoccerAudioCommand::Name)
        .Field("TargetPlayer", &SoccerAudioCommand::TargetPlayer);
}

// The read index is not registered: each peer keeps its own place in the ring, while the commands
// and the write index are shared.
ORVO_REGISTER(MPSoccerAudioBehaviour) {
    type.Field("_audioCommandBuffer", &MPSoccerAudioBehaviour::_audioCommandBuffer)
        .Field("_audioCommandBufferWriteIndex", &MPSoccerAudioBehaviour::_audioCommandBufferWriteIndex);
}

ORVO_REGISTER(MPSoccerPlayerAudioBehaviour) {
    using B = MPSoccerPlayerAudioBehaviour;
    type.Field("_audioSourcePassCharge", &B::_audioSourcePassCharge)
        .Field("_audioSourcePassBlocked", &B::_audioSourcePassBlocked)
        .Field("_audioSourcePassReceived", &B::_audioSourcePassReceived)
        .Field("_audioSourceClearBall", &B::_audioSourceClearBall)
        .Field("_audioSourceTacklePress", &B::_audioSourceTacklePress)
        .Field("_audioSourceTackleHold", &B::_audioSourceTackleHold)
        .Field("_audioSourceTackleSlide", &B::_audioSourceTackleSlide)
        .Field("_audioSourceTackleImpact", &B::_audioSourceTackleImpact)
        .Field("_audioSourceGoalScored", &B::_audioSourceGoalScored)
        .Field("_audioSourceSwitch", &B::_audioSourceSwitch)
        .Field("_audioSourceMeteorShot", &B::_audioSourceMeteorShot)
        .Field("_audioSourceTornadoStun", &B::_audioSourceTornadoStun);
}

ORVO_REGISTER(MPGoalkeeperAudio) {
    using B = MPGoalkeeperAudio;
    type.Field("_parryAudio", &B::_parryAudio)
        .Field("_catchAudio", &B::_catchAudio)
        .Field("_passChargeAudio", &B::_passChargeAudio)
        .Field("_passAudio", &B::_passAudio)
        .Field("_clearBallAudio", &B::_clearBallAudio);
}

namespace {

/// The ring slot of a running count; a count from a peer may be negative.
std::size_t Slot(std::int32_t count) {
    // In C++ the remainder takes the sign of the count, hence the second step: -3 gives -3, then
    // 7, which is a valid slot. A count of 13 gives 3, then 13, then 3 again.
    const std::int32_t size = MPSoccerAudioBehaviour::MaxCommandBufferSize;
    return static_cast<std::size_t>(((count % size) + size) % size);
}

}  // namespace

void MPSoccerAudioBehaviour::PlayName(std::int32_t name, PlayerRef targetPlayer) {
    ProcessCommand({SoccerAudioOperation::Play, name, targetPlayer});
}

void MPSoccerAudioBehaviour::StopName(std::int32_t name, PlayerRef targetPlayer) {
    ProcessCommand({SoccerAudioOperation::Stop, name, targetPlayer});
}

void MPSoccerAudioBehaviour::ProcessCommand(const SoccerAudioCommand& command) {
    // The command goes into the slot of the old count, so the first one lands in slot 0 and the
    // index then reads 1: it is the number of commands written so far, not the position of the
    // last one.
    const std::int32_t write = _audioCommandBufferWriteIndex;
    _audioCommandBufferWriteIndex = write + 1;
    _audioCommandBuffer.Modify([&](auto& ring) { ring[Slot(write)] = command; });
}

void MPSoccerAudioBehaviour::Render() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->IsPlayer())
        return;  // a dedicated server plays nothing
    const std::int32_t write = _audioCommandBufferWriteIndex;
    // With a write index of 25 and a read index of 12, 13 commands are pending but three of them
    // are already overwritten. The read index jumps to 15, and counts 15 to 24 play from slots 5
    // to 9 and then 0 to 4, oldest first.
    std::int32_t pending = write - _clientCommandBufferReadIndex;
    if (pending > MaxCommandBufferSize) {
        _clientCommandBufferReadIndex = write - MaxCommandBufferSize;  // overwritten: the ten newest play
        pending = MaxCommandBufferSize;
    }
    if (pending < 1)
        return;  // nothing new (or a write index that went backwards)
    const auto ring = _audioCommandBuffer.Get();
    const PlayerRef local = runner->LocalPlayer();
    for (std::int32_t i = 0; i < pending; ++i) {
        const SoccerAudioCommand& command =
            ring[Slot(_clientCommandBufferReadIndex)];
        // The count advances before the address is checked, so a command meant for another player
        // is used up here too and does not hold back the ones after it.
        ++_clientCommandBufferReadIndex;
        if (command.TargetPlayer.IsNone() || command.TargetPlayer == local)
            RunCommand(command);
    }
}

void MPSoccerAudioBehaviour::RunCommand(const SoccerAudioCommand& command) {
    Ref<StudioEventEmitter> emitter;
    // A name without an emitter drops the command silently; Render has already counted it as read,
    // so it is not tried again.
    if (!TryGetEmitterFromName(command.Name, emitter))
        return;
    if (command.Operation == SoccerAudioOperation::Play)
        StudioEventEmitterExtensions::TryPlay(emitter);
    else if (command.Operation == SoccerAudioOperation::Stop)
        StudioEventEmitterExtensions::TryStop(emitter);
}

void MPSoccerPlayerAudioBehaviour::RunCommand(const SoccerAudioCommand& command) {
    // Counted before the emitter lookup, so the run count also rises for commands that end up
    // playing nothing.
    ++_runCount;
    _lastRun = command;
    MPSoccerAudioBehaviour::RunCommand(command);
}

// The emitter is written on every path, so the caller does not keep a stale one. The result tells
// whether that reference is set, which means a known name whose field was left unassigned fails
// just like an unknown name.
bool MPSoccerPlayerAudioBehaviour::TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const {
    switch (static_cast<SoccerPlayerAudioName>(name)) {
    case SoccerPlayerAudioName::PassCharge: emitter = _audioSourcePassCharge; break;
    case SoccerPlayerAudioName::PassBlocked: emitter = _audioSourcePassBlocked; break;
    case SoccerPlayerAudioName::PassReceived: emitter = _audioSourcePassReceived; break;
    case SoccerPlayerAudioName::ClearBall: emitter = _audioSourceClearBall; break;
    case SoccerPlayerAudioName::TacklePress: emitter = _audioSourceTacklePress; break;
    case SoccerPlayerAudioName::TackleHold: emitter = _audioSourceTackleHold; break;
    case SoccerPlayerAudioName::TackleSlide: emitter = _audioSourceTackleSlide; break;
    case SoccerPlayerAudioName::TackleImpact: emitter = _audioSourceTackleImpact; break;
    case SoccerPlayerAudioName::GoalScored: emitter = _audioSourceGoalScored; break;
    case SoccerPlayerAudioName::Switch: emitter = _audioSourceSwitch; break;
    case SoccerPlayerAudioName::MeteorShot: emitter = _audioSourceMeteorShot; break;
    case SoccerPlayerAudioName::TornadoStun: emitter = _audioSourceTornadoStun; break;
    default: emitter = Ref<StudioEventEmitter>(); break;  // None, Pass and unknown names play nothing
    }
    return static_cast<bool>(emitter);
}

// Same contract as the footballer's lookup, but the integer is read as a GoalkeeperAudioName. A
// number only has meaning within its own behaviour's enumeration; here, for instance, Pass has an
// emitter.
bool MPGoalkeeperAudio::TryGetEmitterFromName(std::int32_t name, Ref<StudioEventEmitter>& emitter) const {
    switch (static_cast<GoalkeeperAudioName>(name)) {
    case GoalkeeperAudioName::Parry: emitter = _parryAudio; break;
    case GoalkeeperAudioName::Catch: emitter = _catchAudio; break;
    case GoalkeeperAudioName::PassCharge: emitter = _passChargeAudio; break;
    case GoalkeeperAudioName::Pass: emitter = _passAudio; break;
    case GoalkeeperAudioName::ClearBall: emitter = _clearBallAudio; break;
    default: emitter = Ref<StudioEventEmitter>(); break;
    }
    return static_cast<bool>(emitter);
}

}  // namespace orvo
