/*
 * Enabling the object rewinds the play head and begins the clips that start at 0; each Update then
 * moves the head by the frame time. Advance compares the head with the clip times, ends what is
 * over and begins what is due. _running lists the clips under way and _begun marks those already
 * handled in this play. Both refer to tracks by index, so the tracks must keep their shape while
 * playing. The end of the timeline, Stop and disabling all go through the same Stop.
 */
#include "match/presentation/celebration/celebration_timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(TimelineClip) {
    type.Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("clip", &TimelineClip::clip)
        .Field("target", &TimelineClip::target);
}
ORVO_REGISTER(TimelineTrack) { type.Field("kind", &TimelineTrack::kind).Field("clips", &TimelineTrack::clips); }
ORVO_REGISTER(CelebrationTimeline) {
    type.Field("tracks", &CelebrationTimeline::tracks).Field("duration", &CelebrationTimeline::duration);
}

namespace {
// A negative, infinite or NaN time counts as 0, so a badly authored clip cannot keep the end of
// the timeline out of reach.
float Seconds(float value) {
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
}  // namespace

std::vector<std::string> CelebrationTimeline::Track0Clips() const {
    std::vector<std::string> names;
    if (!tracks.empty()) {
        for (const TimelineClip& clip : tracks.front().clips)
            names.push_back(clip.clip);
    }
    return names;
}

void CelebrationTimeline::SetTrack0Clip(std::size_t index, std::string clip) {
    if (!tracks.empty() && index < tracks.front().clips.size())
        tracks.front().clips[index].clip = std::move(clip);
}

// A positive duration wins even if clips run longer, and those are cut off there. With duration 0,
// clips at 0 for 1.5 and at 1.2 for 1 give max(1.5, 2.2) = 2.2.
float CelebrationTimeline::Length() const {
    if (Seconds(duration) > 0)
        return Seconds(duration);
    float end = 0;
    for (const TimelineTrack& track : tracks) {
        for (const TimelineClip& clip : track.clips)
            end = std::max(end, Seconds(clip.start) + Seconds(clip.duration));
    }
    return end;
}

void CelebrationTimeline::OnEnable() {
    EndAll();
    _playing = true;
    _time = 0;
    _begun.assign(tracks.size(), {});
    for (std::size_t t = 0; t < tracks.size(); ++t)
        _begun[t].assign(tracks[t].clips.size(), 0);
    // A step of 0 begins the clips at 0 without waiting for a frame. A timeline of length 0 also
    // stops here, so Stopped can be raised while the object is still being enabled.
    Advance(0);
}

void CelebrationTimeline::OnDisable() {
    Stop();  // a celebration put away mid-play leaves no camera on and no effect behind
}

void CelebrationTimeline::Update() {
    Advance(Clock::Main().DeltaTime());
}

void CelebrationTimeline::Advance(float seconds) {
    if (!_playing)
        return;
    _time += Seconds(seconds);
    // Ends first, so a clip that follows another on its track starts after the earlier one has ended.
    for (std::size_t i = 0; i < _running.size();) {
        const TimelineClip& clip = tracks.at(_running[i].track).clips.at(_running[i].clip);
        if (_time >= Seconds(clip.start) + Seconds(clip.duration)) {
            // Taken off the list before End runs, so the clip cannot be ended twice. The next
            // entry slides into place i, which is why i is not advanced.
            Running ended = _running[i];
            _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
            End(ended);
        } else {
            ++i;
        }
    }
    // _playing is tested again for each clip, so a Stop raised while one begins keeps the rest
    // from starting.
    for (std::size_t t = 0; t < tracks.size() && _playing; ++t) {
        for (std::size_t c = 0; c < tracks[t].clips.size() && _playing; ++c) {
            const TimelineClip& clip = tracks[t].clips[c];
            // A clip without a slot in _begun, such as one added after OnEnable, does not start in
            // this play.
            if (t >= _begun.size() || c >= _begun[t].size() || _begun[t][c] || _time < Seconds(clip.start))
                continue;
            _begun[t][c] = 1;
            // A long frame can pass a whole clip: with a clip from 1.2 to 1.7, a step from 1.0 to
            // 2.0 finds it over. A camera or effect is then left out, as it would have to end at
            // once.
            if (_time < Seconds(clip.start) + Seconds(clip.duration))
                Begin(t, c);
            else if (tracks[t].kind == TimelineTrackKind::Animation && _bound != nullptr)
                _bound->Play(clip.clip);  // skipped over in one step: its pose still lands
        }
    }
    if (_playing && _time >= Length())
        Stop();
}

void CelebrationTimeline::Begin(std::size_t track, std::size_t index) {
    const TimelineClip& clip = tracks[track].clips[index];
    Running running{track, index, {}};
    switch (tracks[track].kind) {
        case TimelineTrackKind::Animation:
            if (_bound != nullptr && !clip.clip.empty())
                _bound->Play(clip.clip);
            break;
        case TimelineTrackKind::Camera:
            if (SceneObject* camera = clip.target.Get())
                camera->SetActive(true);
            break;
        case TimelineTrackKind::Effect:
            if (!clip.clip.empty()) {
                try {
                    SceneObject* parent = clip.target.Get() != nullptr ? clip.target.Get() : &GetSceneObject();
                    running.copy = Content::Main().Instantiate(clip.clip, parent, Manager());
                } catch (const std::exception& error) {
                    Log::Warning("CelebrationTimeline", "{}: effect \"{}\" not played: {}", GetSceneObject().Path(),
                                 clip.clip, error.what());
                }
            }
            break;
    }
    // Listed even when the effect failed to load; its copy is then empty and End has nothing to
    // destroy.
    _running.push_back(std::move(running));
}

void CelebrationTimeline::End(Running& running) {
    const TimelineClip& clip = tracks[running.track].clips[running.clip];
    if (tracks[running.track].kind == TimelineTrackKind::Camera) {
        if (SceneObject* camera = clip.target.Get())
            camera->SetActive(false);
    } else if (SceneObject* copy = running.copy.Get()) {
        Destroy(*copy);
    }
}

void CelebrationTimeline::EndAll() {
    // The list is moved out first, so whatever ending a clip sets off finds _running empty and
    // does not disturb this loop.
    std::vector<Running> running = std::move(_running);
    _running.clear();
    for (Running& each : running)
        End(each);
}

void CelebrationTimeline::Stop() {
    EndAll();
    if (!_playing)
        return;
    // Cleared before the event, so a handler that calls Stop again does not raise Stopped a second
    // time.
    _playing = false;
    Stopped.Invoke();
}

}  // namespace orvo
