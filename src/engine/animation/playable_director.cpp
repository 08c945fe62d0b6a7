/*
 * Moves a play head along a timeline and applies what lies under it to the bound objects. Each
 * Update settles a pending seek through Evaluate, steps the head with Advance, which delivers the
 * markers passed, has ApplyTracks act on the clips, and at the end follows the wrap mode.
 * _activeClip remembers the clip each track is in, so beginnings and ends are noticed as changes.
 * Callbacks may call back in: Play, Stop and SetTime raise _moves, and marker walks give up once
 * it differs. SignalReceiver sits at the receiving end and turns signals into method calls.
 */
#include "engine/animation/playable_director.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(DirectorTrackClip) {
    type.Field("start", &DirectorTrackClip::start)
        .Field("duration", &DirectorTrackClip::duration)
        .Field("clip", &DirectorTrackClip::clip);
}

ORVO_REGISTER(DirectorSignalMarker) {
    type.Field("time", &DirectorSignalMarker::time)
        .Field("signal", &DirectorSignalMarker::signal)
        .Field("parameter", &DirectorSignalMarker::parameter)
        .Field("stringValue", &DirectorSignalMarker::stringValue)
        .Field("intValue", &DirectorSignalMarker::intValue)
        .Field("boolValue", &DirectorSignalMarker::boolValue)
        .Field("floatValue", &DirectorSignalMarker::floatValue)
        .Field("retroactive", &DirectorSignalMarker::retroactive);
}

ORVO_REGISTER(DirectorTrack) {
    type.Field("name", &DirectorTrack::name)
        .Field("kind", &DirectorTrack::kind)
        .Field("binding", &DirectorTrack::binding)
        .Field("clips", &DirectorTrack::clips)
        .Field("markers", &DirectorTrack::markers);
}

// Play and Stop are registered as methods so that they can be called by name, as a SignalReaction
// does.
ORVO_REGISTER(PlayableDirector) {
    type.Field("playOnAwake", &PlayableDirector::_playOnAwake)
        .Field("wrapMode", &PlayableDirector::_wrapMode)
        .Field("duration", &PlayableDirector::_duration)
        .Field("tracks", &PlayableDirector::_tracks)
        .Method("Play", &PlayableDirector::Play)
        .Method("Stop", &PlayableDirector::Stop);
}

ORVO_REGISTER(SignalReaction) {
    type.Field("signal", &SignalReaction::signal)
        .Field("target", &SignalReaction::target)
        .Field("method", &SignalReaction::method)
        .Field("withParameter", &SignalReaction::withParameter);
}

ORVO_REGISTER(SignalReceiver) { type.Field("reactions", &SignalReceiver::_reactions); }

double PlayableDirector::Duration() const {
    // A positive duration wins even when clips or markers lie beyond it. Otherwise the latest end
    // counts: a clip at 0.5 lasting 1 and a marker at 2 give 2, and empty tracks give 0.
    if (_duration > 0)
        return _duration;
    double end = 0;
    for (const DirectorTrack& track : _tracks) {
        for (const DirectorTrackClip& clip : track.clips)
            end = std::max(end, static_cast<double>(clip.start + clip.duration));
        for (const auto& marker : track.markers)
            if (marker)
                end = std::max(end, static_cast<double>(marker->time));
    }
    return end;
}

void PlayableDirector::OnEnable() {
    if (_playOnAwake) {
        Play();
    } else if (_resumeOnEnable) {
        _state = State::Playing;
    }
    _resumeOnEnable = false;
}

void PlayableDirector::OnDisable() {
    // Disabling holds the play head where it is; enabling again plays on (or, with playOnAwake, anew).
    if (_state == State::Playing) {
        _state = State::Paused;
        // Set only when play was running, so without playOnAwake a director that was already
        // paused stays paused when enabled again.
        _resumeOnEnable = true;
    }
}

void PlayableDirector::Play() {
    ++_moves;
    // Only a stopped director rewinds; a paused one goes on from its current time. Clearing
    // _activeClip makes the clips under the head count as newly begun.
    if (_state == State::Stopped) {
        _time = 0;
        _activeClip.assign(_tracks.size(), -1);
    }
    _state = State::Playing;
    // Drops a pending seek, so the markers it jumped over are not delivered later.
    _seekFrom = -1;
    ApplyTracks(true);
    // Markers at the very start are passed by the first step from -epsilon.
    const std::uint64_t moves = _moves;
    _played.Invoke(*this);
    // A listener that called Play, Stop or SetTime has taken over, so this call delivers no start
    // markers.
    if (moves != _moves || IsDestroyed())
        return;
    // Copies: a callback may change the tracks.
    const std::vector<DirectorTrack> tracks = _tracks;
    // Advance takes only markers later than the time it starts from, so those at 0 would be missed
    // by the first step and are delivered here, in authored order.
    for (const DirectorTrack& track : tracks)
        for (const auto& marker : track.markers)
            if (marker && marker->time <= 0) {
                Deliver(track.binding, *marker);
                if (moves != _moves || IsDestroyed())
                    return;
            }
}

void PlayableDirector::Pause() {
    if (_state == State::Playing)
        _state = State::Paused;
}

void PlayableDirector::Stop() {
    ++_moves;
    // Stopping while disabled must also cancel the resume that OnDisable arranged.
    _resumeOnEnable = false;
    // Read before the state changes, so that stopping an already stopped director does not raise
    // the event again.
    const bool wasRunning = _state != State::Stopped;
    _state = State::Stopped;
    _seekFrom = -1;
    // Only control tracks are told of the stop; objects of activation tracks keep the active state
    // they have.
    StopControls();
    _activeClip.assign(_tracks.size(), -1);
    if (wasRunning)
        _stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) {
    ++_moves;
    // Several seeks in a row keep the first starting point: from 1, seeking to 3 and then 5 makes
    // the next Evaluate cover (1, 5]. The head is never negative, which leaves -1 free to mean no
    // seek.
    if (_seekFrom < 0)
        _seekFrom = _time;
    _time = std::max(0.0, seconds);
}

void PlayableDirector::Evaluate() {
    if (_seekFrom >= 0) {
        const double from = _seekFrom, to = _time;
        // Cleared before any callback runs, so a SetTime made by one starts a new seek of its own.
        _seekFrom = -1;
        if (to > from) {
            // Advance measures from _time, so the head goes back to where the seek began. A
            // backward seek skips this and delivers no markers.
            _time = from;
            if (!Advance(to, true))
                return;
        }
    }
    ApplyTracks(false);
}

bool PlayableDirector::SetBinding(std::string_view trackName, SceneObject* object) {
    for (DirectorTrack& track : _tracks)
        if (track.name == trackName) {
            track.binding = Ref<SceneObject>(object);
            return true;
        }
    return false;
}

SceneObject* PlayableDirector::Binding(std::string_view trackName) const {
    for (const DirectorTrack& track : _tracks)
        if (track.name == trackName)
            return track.binding.Get();
    return nullptr;
}

void PlayableDirector::Update() {
    if (_state != State::Playing)
        return;
    // A seek is settled before the frame's own step, so the markers jumped over follow the
    // retroactive rule and the step starts from the new place.
    if (_seekFrom >= 0) {
        Evaluate();
        if (_state != State::Playing || IsDestroyed())
            return;
    }
    const double duration = Duration();
    const double to = _time + Clock::Main().DeltaTime();
    // The step stops at the duration so that later markers are not passed, while `to` keeps the
    // overshoot for the wrap below.
    if (!Advance(std::min(to, duration), false))
        return;
    // Runs at the end time too, before the wrap: a clip that ends exactly there no longer contains
    // the head, so its activation track switches the object off.
    ApplyTracks(true);
    if (to < duration)
        return;
    switch (_wrapMode) {
        case DirectorWrapMode::Hold:
            // Holding counts as paused, so the stopped event is not raised here, but a later Stop
            // still raises it.
            _state = State::Paused;
            break;
        case DirectorWrapMode::Loop:
            // The overshoot carries into the next pass: with duration 2, reaching 2.1 gives 0.1. A
            // zero duration is kept out of fmod, which would answer NaN.
            _time = duration > 0 ? std::fmod(to, duration) : 0;
            // Ends the running control clips and forgets the others, so that a clip covering both
            // the end and the start begins again on the new pass.
            StopControls();
            _activeClip.assign(_tracks.size(), -1);
            break;
        case DirectorWrapMode::None:
            Stop();
            break;
    }
}

bool PlayableDirector::Advance(double to, bool onlyRetroactive) {
    const double from = _time;
    // The markers in (from, to], in time order across tracks.
    // (time, place in the authored order): equal times keep their authored order.
    // Read before any callback runs, and held: a callback may change the tracks.
    struct Passed {
        Ref<SceneObject> binding;
        std::shared_ptr<const DirectorSignalMarker> marker;
        std::size_t order;
    };
    std::vector<Passed> passed;
    for (const DirectorTrack& track : _tracks)
        for (const auto& marker : track.markers)
            if (marker && marker->time > from && marker->time <= to && (!onlyRetroactive || marker->retroactive))
                passed.push_back({track.binding, marker, passed.size()});
    std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) {
        // std::sort is not stable, so the order number settles equal times.
        return a.marker->time != b.marker->time ? a.marker->time < b.marker->time : a.order < b.order;
    });
    const std::uint64_t moves = _moves;
    // Held while the callbacks run: one of them may destroy this object.
    const Held alive = Hold();
    // Set before the deliveries: callbacks read the new time, and a SetTime made by one is not
    // overwritten afterwards.
    _time = to;
    for (const Passed& entry : passed) {
        Deliver(entry.binding, *entry.marker);
        // The remaining markers are dropped, and the caller must leave the tracks alone as well.
        if (moves != _moves || IsDestroyed())
            return false;
    }
    return true;
}

void PlayableDirector::ApplyTracks(bool playStates) {
    // The entries match tracks by index, so a changed track count makes them meaningless; all are
    // reset and current clips count as newly begun.
    if (_activeClip.size() != _tracks.size())
        _activeClip.assign(_tracks.size(), -1);
    for (std::size_t t = 0; t < _tracks.size(); ++t) {
        DirectorTrack& track = _tracks[t];
        SceneObject* bound = track.binding.Get();
        if (bound == nullptr || track.kind == DirectorTrackKind::Signal)
            continue;
        int inside = -1;
        for (std::size_t c = 0; c < track.clips.size(); ++c) {
            const DirectorTrackClip& clip = track.clips[c];
            // The end is exclusive, so of two clips meeting at 1 the second holds at time 1. Where
            // clips overlap, the last one in the list wins.
            if (_time >= clip.start && _time < clip.start + clip.duration)
                inside = static_cast<int>(c);
        }
        if (track.kind == DirectorTrackKind::Activation) {
            if (bound->IsActiveSelf() != (inside >= 0))
                bound->SetActive(inside >= 0);
            continue;
        }
        if (track.kind == DirectorTrackKind::Control) {
            const int was = _activeClip[t];
            // Stored before the controls are called, with the old value kept in `was` for the
            // comparisons below.
            _activeClip[t] = inside;
            const Held alive = Hold();
            for (ITimeControl* control : bound->GetComponents<ITimeControl>()) {
                // The old clip's stop comes before the new clip's start. The time is then passed
                // on every application, counted from the clip's start: a clip at 2 with the head
                // at 2.5 gives 0.5.
                if (was >= 0 && was != inside)
                    control->OnControlTimeStop();
                if (inside >= 0 && was != inside)
                    control->OnControlTimeStart();
                if (inside >= 0)
                    control->SetTime(_time - track.clips[static_cast<std::size_t>(inside)].start);
            }
            if (IsDestroyed())
                return;
            continue;
        }
        Animator* animator = bound->GetComponent<Animator>();
        if (animator == nullptr || inside < 0) {
            // Outside its clips the track records -1, so entering the same clip again plays its
            // state again.
            _activeClip[t] = inside;
            continue;
        }
        const DirectorTrackClip& clip = track.clips[static_cast<std::size_t>(inside)];
        if (!playStates) {
            // Evaluating places the state where the head is: a clip at 2 lasting 4 gives 0.25 at
            // time 3.
            const float normalized = clip.duration > 0 ? static_cast<float>((_time - clip.start) / clip.duration) : 0.0f;
            animator->Play(clip.clip, 0, normalized);
        } else if (_activeClip[t] != inside) {
            // In running play the state is started only when the clip changes; calling Play on
            // each frame would keep setting it back to its beginning.
            animator->Play(clip.clip, 0, 0.0f);
        }
        _activeClip[t] = inside;
    }
}

void PlayableDirector::StopControls() {
    const Held alive = Hold();
    // Tracks may have been added or removed since _activeClip was sized, so both lengths bound the
    // walk.
    for (std::size_t t = 0; t < _tracks.size() && t < _activeClip.size(); ++t) {
        if (_tracks[t].kind != DirectorTrackKind::Control || _activeClip[t] < 0)
            continue;
        // Cleared before the calls, so a control that calls Stop from its callback is not told of
        // the same end twice.
        _activeClip[t] = -1;
        if (SceneObject* bound = _tracks[t].binding.Get())
            for (ITimeControl* control : bound->GetComponents<ITimeControl>())
                control->OnControlTimeStop();
    }
}

TimelineParameter DirectorSignalMarker::Payload() const {
    switch (parameter) {
        case DirectorParameterKind::None: break;
        case DirectorParameterKind::String: return stringValue;
        case DirectorParameterKind::Int: return intValue;
        case DirectorParameterKind::Bool: return boolValue;
        case DirectorParameterKind::Float: return floatValue;
    }
    // Kind None ends up here and gives the empty alternative, which receivers can tell apart from
    // a zero or an empty string.
    return std::monostate{};
}

void PlayableDirector::Deliver(const Ref<SceneObject>& binding, const DirectorSignalMarker& marker) {
    TimelineSignal signal;
    signal.name = marker.signal;
    signal.time = marker.time;
    signal.parameter = marker.Payload();
    // Points at the caller's marker, which the track copies in Play and the shared pointers
    // gathered in Advance keep alive during the call.
    signal.emitter = &marker;
    SceneObject* target = binding ? binding.Get() : &GetSceneObject();
    if (target == nullptr)
        return;
    for (ITimelineNotificationReceiver* receiver : target->GetComponents<ITimelineNotificationReceiver>())
        receiver->OnNotify(*this, signal);
}

void SignalReceiver::OnNotify(PlayableDirector&, const TimelineSignal& signal) {
    // A copy, since a called method may change the reactions during the walk.
    const std::vector<SignalReaction> reactions = _reactions;
    for (const SignalReaction& reaction : reactions) {
        if (reaction.signal != signal.name || !reaction.target)
            continue;
        std::vector<std::any> arguments;
        if (reaction.withParameter)
            std::visit(
                [&](const auto& value) {
                    // A marker without a parameter adds no argument even when withParameter is
                    // set, so the method is then called with an empty list.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                        arguments.emplace_back(value);
                },
                signal.parameter);
        // Caught per reaction, so a call that fails with a TypeError is logged and the later
        // reactions still run.
        try {
            CallMethod(*reaction.target, reaction.method, arguments);
        } catch (const TypeError& error) {
            Log::Error("animation", "{}: signal \"{}\": {}", GetSceneObject().Path(), signal.name, error.what());
        }
    }
}

}  // namespace orvo
