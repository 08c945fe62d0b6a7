#include "foundation/lifetime/app_flow_observable.h"

namespace orvo {

namespace {

Subject<bool>& PauseSubject() {
    static Subject<bool> subject;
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

AppFlowObservable::AppFlowObservable(const Observable<bool>& pauseNotifications)
    : _applicationResumed(pauseNotifications.Where([](bool paused) { return !paused; }).Select(&ToEvent)),
      _applicationPaused(pauseNotifications.Where([](bool paused) { return paused; }).Select(&ToEvent)),
      _applicationSessionEnd(pauseNotifications.Select(&ToEvent)) {}

}  // namespace orvo
