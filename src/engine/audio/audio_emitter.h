// Plays one sound event by id: the object a scene's sound source holds.
#pragma once
#include "engine/audio/audio_system.h"

namespace orvo {

class AudioEmitter {
public:
    explicit AudioEmitter(AudioSystem& system = AudioSystem::Main()) : _system(&system) {}
    ~AudioEmitter();
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    const AudioGuid& GetEventId() const { return _eventId; }
    /// Changing the event stops and releases the instance of the old one.
    void SetEventId(const AudioGuid& id);
    /// Looks the path up in the loaded banks; false, leaving the event as it was, when there is no such
    /// event.
    bool SetEventPath(std::string_view path);

    /// Starts the event from its beginning, making an instance first when there is none. Does nothing when
    /// the id is null or names no loaded event.
    void Play();
    void Stop();
    /// True while the instance plays, paused or not.
    bool IsPlaying() const;

    /// The current instance; invalid until the first Play.
    AudioEventInstance& GetInstance() { return _instance; }
    const AudioEventInstance& GetInstance() const { return _instance; }

private:
    void ReleaseInstance();

    AudioSystem* _system;
    AudioGuid _eventId;
    AudioEventInstance _instance;
};

}  // namespace orvo
