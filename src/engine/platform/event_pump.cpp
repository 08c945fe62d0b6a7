/*
 * Each PumpEvents call tells the sinks that a frame starts, drains SDL's queue through them, then
 * compacts the sink list. Before the sinks see an event, the pump itself records quit requests,
 * saves preferences ahead of suspension and forwards pause changes to Application. Removing a sink
 * only blanks its slot, so indices stay valid when sinks are added or removed inside a callback.
 */
#include "engine/platform/event_pump.h"

#include "engine/scene/application.h"

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/sdl/sdl_event_sink.h"

namespace orvo {
namespace {

EventPump* g_main = nullptr;

}  // namespace

EventPump::EventPump() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error("platform", "Could not start the event system: {}", SDL_GetError());
    }
    if (!g_main) {
        g_main = this;
    }
}

EventPump::~EventPump() {
    // A second pump that is still alive is not promoted here; the next one constructed becomes the
    // main pump.
    if (g_main == this) {
        g_main = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

EventPump* EventPump::Main() {
    return g_main;
}

void EventPump::AddSink(SdlEventSink* sink) {
    // Null is refused because it marks a removed slot, and a sink listed twice would get each
    // event twice.
    if (sink && std::find(_sinks.begin(), _sinks.end(), sink) == _sinks.end()) {
        _sinks.push_back(sink);
    }
}

void EventPump::RemoveSink(SdlEventSink* sink) {
    auto it = std::find(_sinks.begin(), _sinks.end(), sink);
    if (it != _sinks.end()) {
        *it = nullptr;  // compacted after dispatch, so a removal mid-dispatch is safe
    }
}

namespace {

/// A phone's move to the background, or a minimised desktop window, pauses the game.
void NotifyPauseOf(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERBACKGROUND) {
        Application::NotifyPause(true);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        Application::NotifyPause(false);
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            Application::NotifyPause(true);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            Application::NotifyPause(false);
        }
    }
}

}  // namespace

int EventPump::PumpEvents() {
    ++_frames;
    // Slots are reached by index because a sink added in OnFrameStart may reallocate the vector.
    // Such a newcomer misses this frame's OnFrameStart but does receive its events.
    for (size_t i = 0, count = _sinks.size(); i < count; ++i) {
        if (_sinks[i]) {
            _sinks[i]->OnFrameStart();
        }
    }
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++handled;
        if (event.type == SDL_QUIT) {
            _quitRequested = true;
        }
        if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING) {
            PrefsStore::SaveMainIfOpen();  // a phone may end a background app without notice
        }
        NotifyPauseOf(event);
        const size_t count = _sinks.size();  // sinks added during dispatch start with the next event
        for (size_t i = 0; i < count; ++i) {
            if (_sinks[i]) {
                _sinks[i]->OnSdlEvent(event);
            }
        }
    }
    std::erase(_sinks, nullptr);
    return handled;
}

bool PushSdlEvent(SDL_Event event) {
    if (SDL_PushEvent(&event) < 0) {
        Log::Warning("platform", "Could not queue an event: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace orvo
