/*
 * Keeps at most one instance of an event, made on the first successful Play and reused while it
 * stays valid. A change of id goes through ReleaseInstance, so the next Play makes an instance of
 * the new event.
 */
#include "engine/audio/audio_emitter.h"

#include "engine/core/log.h"

namespace orvo {

AudioEmitter::~AudioEmitter() {
    ReleaseInstance();
}

void AudioEmitter::SetEventId(const AudioGuid& id) {
    if (id != _eventId) {
        ReleaseInstance();
        _eventId = id;
    }
}

bool AudioEmitter::SetEventPath(std::string_view path) {
    const auto id = _system->GetEvent(path).GetId();
    if (!id) {
        return false;
    }
    SetEventId(*id);
    return true;
}

void AudioEmitter::Play() {
    if (_eventId.IsNull()) {
        return;
    }
    if (!_instance.IsValid()) {
        const AudioEventDescription event = _system->GetEventById(_eventId);
        if (!event.IsValid()) {
            Log::Warning("Audio", "No loaded event has the id {}", _eventId.ToString());
            return;
        }
        _instance = event.CreateInstance();
    }
    _instance.Start();
}

void AudioEmitter::Stop() {
    _instance.Stop();
}

bool AudioEmitter::IsPlaying() const {
    return _instance.GetPlaybackState() == AudioPlaybackState::Playing;
}

void AudioEmitter::ReleaseInstance() {
    // Stopping comes first because MixLocked drops a released instance only once it is Stopped; a
    // looping one would otherwise play on with no handle here to stop it.
    _instance.Stop();
    _instance.Release();
    _instance = {};
}

}  // namespace orvo
