/*
 * Moves the active fog's start distance linearly to its end distance, then turns the fog off. Play
 * records the distances and registers Step for each frame start. OnStop, called at the end or from
 * outside, removes that callback and restores the start distance.
 */
#include "assets/vfx/tween_fog.h"

#include <algorithm>

#include "engine/core/scheduler.h"
#include "engine/render/lighting.h"

namespace orvo {

ORVO_REGISTER(TweenFog) {
    type.Field("duration", &TweenFog::_duration);
}

std::shared_ptr<FogSweepHandle> TweenFog::Play() {
    FogSettings& fog = RenderSettings::Active().fog;
    _startDist = fog.startDistance;
    _from = fog.startDistance;
    _to = fog.endDistance;
    _elapsed = 0;
    _paused = false;
    _handle = std::make_shared<FogSweepHandle>();
    _handle->running = true;
    _ticking = Scheduler::Main().OnFrameStart([this] { Step(); });
    return _handle;
}

void TweenFog::Step() {
    if (_paused)
        return;
    _elapsed += Scheduler::Main().GetClock().DeltaTime();
    float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    // From 10 to 50 over 2 seconds, 0.5 seconds in gives t = 0.25 and a start distance of 20.
    RenderSettings::Active().fog.startDistance = _from + (_to - _from) * t;
    if (t >= 1)
        OnStop();
}

void TweenFog::OnStop() {
    _ticking.Dispose();
    if (_handle)
        _handle->running = false;
    FogSettings& fog = RenderSettings::Active().fog;
    fog.enabled = false;
    fog.startDistance = _startDist;
}

}  // namespace orvo
