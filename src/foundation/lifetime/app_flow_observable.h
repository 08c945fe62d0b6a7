// The application's pause and resume notifications as event streams.
#pragma once
#include "engine/core/reactive.h"

namespace orvo {

/// The payload of an event that carries none.
struct AppFlowEvent {};

class IAppFlowObservable {
public:
    virtual ~IAppFlowObservable() = default;
    /// One event each time the application comes back from a pause or the background.
    virtual const Observable<AppFlowEvent>& ApplicationResumed() const = 0;
    /// One event each time the application is paused or sent to the background.
    virtual const Observable<AppFlowEvent>& ApplicationPaused() const = 0;
    /// One event for every pause and every resume alike.
    virtual const Observable<AppFlowEvent>& ApplicationSessionEnd() const = 0;
};

/// Where the application's pause notifications come in: true when it is paused or goes to the
/// background, false when it comes back. The platform layer feeds it; tests may too.
class ApplicationPause {
public:
    static void Notify(bool paused);
    static Observable<bool> Notifications();
};

/// Each stream is its own chain over a pause notification stream (by default the application's);
/// subscribers hear events on the thread that notifies (the main thread) until they dispose their
/// subscription.
class AppFlowObservable : public IAppFlowObservable {
public:
    AppFlowObservable();
    explicit AppFlowObservable(const Observable<bool>& pauseNotifications);

    const Observable<AppFlowEvent>& ApplicationResumed() const override { return _applicationResumed; }
    const Observable<AppFlowEvent>& ApplicationPaused() const override { return _applicationPaused; }
    const Observable<AppFlowEvent>& ApplicationSessionEnd() const override { return _applicationSessionEnd; }

private:
    const Observable<AppFlowEvent> _applicationResumed;
    const Observable<AppFlowEvent> _applicationPaused;
    const Observable<AppFlowEvent> _applicationSessionEnd;
};

}  // namespace orvo
