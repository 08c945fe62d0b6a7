// Engine-internal: receives raw SDL events from the EventPump. Never include outside src/engine/.
#pragma once
#include <SDL.h>

namespace orvo {

class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    /// Called once per pump, before the frame's events: per-frame state starts over here.
    virtual void OnFrameStart() {}
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

/// Pushes an event onto SDL's queue (tests and synthetic input); false with a log line when refused.
bool PushSdlEvent(SDL_Event event);

}  // namespace orvo
