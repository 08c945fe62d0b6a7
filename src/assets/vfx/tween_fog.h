// A sequence step that clears the scene's fog: the start distance sweeps out to the end distance, then the
// fog is switched off and the start distance put back.
#pragma once
#include "engine/core/disposable.h"
#include "engine/scene/behaviour.h"

namespace orvo {

/// The handle of a running fog sweep.
struct FogSweepHandle {
    bool running = false;
};

class TweenFog : public Behaviour {
public:
    /// Starts the sweep over `_duration` seconds of game time (linear).
    virtual std::shared_ptr<FogSweepHandle> Play();
    virtual void OnResume() { _paused = false; }
    virtual void OnPause() { _paused = true; }
    /// Ends the sweep now: fog off, start distance as before the sweep.
    virtual void OnStop();

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

private:
    void Step();

    float _duration = 1;
    float _startDist = 0;
    float _from = 0;
    float _to = 0;
    float _elapsed = 0;
    bool _paused = false;
    std::shared_ptr<FogSweepHandle> _handle;
    Disposable _ticking;

    ORVO_TYPE(TweenFog, Behaviour);
};

}  // namespace orvo
