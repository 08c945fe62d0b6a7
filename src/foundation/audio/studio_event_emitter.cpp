/*
 * Plays one authored sound event through an inner emitter and, when spatial, keeps its volume and
 * pan in step with the current listener. The authored text is turned into an event id lazily: Play
 * and GetEventReference call Resolve first, and it tries again until the text names a known event.
 * Placement is written to the playing instance, once on Play and then on each Update while it
 * plays.
 */
#include "foundation/audio/studio_event_emitter.h"

#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_listener.h"

#include "engine/core/log.h"

namespace orvo {

ORVO_REGISTER(StudioEventEmitter) {
    type.Field("event", &StudioEventEmitter::_event)
        .Field("playOnEnable", &StudioEventEmitter::_playOnEnable)
        .Field("stopOnDisable", &StudioEventEmitter::_stopOnDisable)
        .Field("spatial", &StudioEventEmitter::_spatial)
        .Field("minDistance", &StudioEventEmitter::_minDistance)
        .Field("maxDistance", &StudioEventEmitter::_maxDistance)
        .Method("Play", &StudioEventEmitter::Play)
        .Method("Stop", &StudioEventEmitter::Stop);
}

// Const because GetEventReference needs it; the id and the flag it fills in are mutable for that
// reason. Text that parses as an id is accepted without asking whether a bank holds it, while a
// path must be found.
void StudioEventEmitter::Resolve() const {
    if (_resolved || _event.empty()) {
        return;
    }
    if (const auto id = AudioGuid::Parse(_event)) {
        _emitter.SetEventId(*id);
        _resolved = true;
    } else if (_emitter.SetEventPath(_event)) {
        _resolved = true;
    }
    // An unknown path stays unresolved: the banks that hold it may load later.
}

EventReference StudioEventEmitter::GetEventReference() const {
    Resolve();
    return _emitter.GetEventId();
}

void StudioEventEmitter::SetEventReference(const EventReference& reference) {
    _emitter.SetEventId(reference);
    // Marks the id as settled, otherwise the next Resolve would replace it with the one from the
    // authored text.
    _resolved = true;
}

void StudioEventEmitter::SetEvent(std::string pathOrId) {
    _event = std::move(pathOrId);
    _resolved = false;
    // Drops the former id, so that text which does not resolve yet leaves a null event instead of
    // the previous sound.
    _emitter.SetEventId({});
}

void StudioEventEmitter::Play() {
    Resolve();
    _emitter.Play();
    // Has to follow Play, which makes the instance when there is none; before that there is
    // nothing to place.
    UpdatePlacement();  // a one-shot starts where it happens
}

void StudioEventEmitter::Update() {
    if (_spatial && _emitter.IsPlaying())
        UpdatePlacement();
}

void StudioEventEmitter::UpdatePlacement() {
    const AudioListener* listener = AudioListener::Current();
    if (!_spatial || listener == nullptr)
        return;
    AudioEventInstance& instance = _emitter.GetInstance();
    if (!instance.IsValid())
        return;
    const SoundPlacement placement =
        PlaceSound(listener->Position(), listener->Right(), GetTransform().Position(), _minDistance, _maxDistance);
    instance.SetAttenuation(placement.attenuation);
    instance.SetPan(placement.pan);
}

void StudioEventEmitter::Stop() {
    _emitter.Stop();
}

bool StudioEventEmitter::IsPlaying() const {
    return _emitter.IsPlaying();
}

void StudioEventEmitter::OnEnable() {
    if (_playOnEnable) {
        Play();
    }
}

void StudioEventEmitter::OnDisable() {
    if (_stopOnDisable) {
        Stop();
    }
}

void StudioEventEmitter::OnDestroy() {
    // Stops regardless of _stopOnDisable: a sound may outlast the disabling of its emitter, but
    // not its destruction.
    Stop();
}

}  // namespace orvo
