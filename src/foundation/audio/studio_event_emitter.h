// The sound source of a scene object: plays one sound event, named in content by path ("event:/UI/Click") or
// id.
#pragma once
#include <string>

#include "engine/audio/audio_emitter.h"
#include "engine/scene/behaviour.h"
#include "foundation/audio/event_reference.h"

namespace orvo {

class StudioEventEmitter : public Behaviour {
public:
    /// The event; resolved from the authored path on first use, null when it names no loaded event.
    EventReference GetEventReference() const;
    void SetEventReference(const EventReference& reference);
    /// Sets the authored event (a path or an id in text form); it is resolved on next use.
    void SetEvent(std::string pathOrId);

    /// Starts the event, making its instance first when there is none; nothing happens for a null event.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// The current instance (paused flag, volume, timeline position); invalid before the first Play.
    AudioEventInstance& EventInstance() { return _emitter.GetInstance(); }

    /// A spatial emitter is heard from the listener: panned and faded by where its object stands.
    bool IsSpatial() const { return _spatial; }
    /// Places the sound for the listener now (nothing for an emitter that is not spatial).
    void UpdatePlacement();

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Resolve() const;

    std::string _event;  // authored: "event:/..." or a 128-bit id
    bool _playOnEnable = false;
    bool _stopOnDisable = false;  // off by default, so that a click outlives the button that made it
    bool _spatial = false;
    float _minDistance = 6;   // metres heard at full volume
    float _maxDistance = 70;  // metres from which it is not heard
    mutable bool _resolved = false;
    mutable AudioEmitter _emitter;

    ORVO_TYPE(StudioEventEmitter, Behaviour);
};

}  // namespace orvo
