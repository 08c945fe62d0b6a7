/*
 * Funnels pause notices, from the application and from Notify, into one process-wide subject, and
 * derives three event streams by filtering on the flag and then dropping it.
 */
#include "foundation/lifetime/app_flow_observable.h"

#include "engine/scene/application.h"

namespace orvo {

namespace {

Subject<bool>& PauseSubject() {
    // The subscription below is made on the first call only; until something asks for the subject,
    // the application's pauses are not listened to.
    static Subject<bool> subject;
    // The application's own pause notices feed the stream for the whole process.
    static Disposable fromApplication =
        Application::PauseChanged().Subscribe([](bool paused) { subject.OnNext(paused); });
    return subject;
}

AppFlowEvent ToEvent(bool) {
    return {};
}

}  // namespace

void ApplicationPause::Notify(bool paused) {
    PauseSubject().OnNext(paused);
}

Observable<bool> ApplicationPause::Notifications() {
    return PauseSubject().AsObservable();
}

AppFlowObservable::AppFlowObservable() : AppFlowObservable(ApplicationPause::Notifications()) {}

// A pause (true) fires the paused and session-end streams, a resume (false) the resumed and
// session-end ones.
AppFlowObservable::AppFlowObservable(const Observable<bool>& pauseNotifications)
    : _applicationResumed(pauseNotifications.Where([](bool paused) { return !paused; }).Select(&ToEvent)),
      _applicationPaused(pauseNotifications.Where([](bool paused) { return paused; }).Select(&ToEvent)),
      _applicationSessionEnd(pauseNotifications.Select(&ToEvent)) {}

}  // namespace orvo
