// Drains the platform event queue once per frame and hands each event to its sinks.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace orvo {

class SdlEventSink;

class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    /// Polls every queued event and dispatches each to all sinks in registration order. Call once at
    /// the start of a frame. Returns the number of events handled.
    int PumpEvents();

    /// Sinks are not owned; a sink removed during dispatch gets no further events.
    void AddSink(SdlEventSink* sink);
    void RemoveSink(SdlEventSink* sink);

    /// Set by a quit event (window closed, signal) or by RequestQuit.
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    void ClearQuitRequest() { _quitRequested = false; }

    uint64_t FrameCount() const { return _frames; }

    /// Expires when the pump is destroyed, so that sinks which outlive it do not touch it.
    std::weak_ptr<void> Lifetime() const { return _alive; }

    /// The pump the running program uses; null when none exists.
    static EventPump* Main();

private:
    std::vector<SdlEventSink*> _sinks;
    bool _quitRequested = false;
    uint64_t _frames = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace orvo
