/*
 * Turns stick input into steady scrolling: an input event only stores the latest delta, and a
 * single routine hands that delta to the view once a frame until it is practically zero.
 */
#include "ui/framework/lists/scroll_controller_handler.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ScrollControllerHandler) {
    type.Field("invertX", &ScrollControllerHandler::_IsInvertXInput)
        .Field("invertY", &ScrollControllerHandler::_IsInvertYInput)
        .Field("scrollEnabled", &ScrollControllerHandler::_scrollEnabled)
        .Field("scrollHandler", &ScrollControllerHandler::_scrollHandler);
}

IScrollHandler* ScrollControllerHandler::Handler() const { return dynamic_cast<IScrollHandler*>(_scrollHandler.Get()); }

void ScrollControllerHandler::EnableScrolling(bool enabled) {
    _scrollEnabled = enabled;
    if (!enabled)
        _scrollCoroutine.Stop();
}

void ScrollControllerHandler::OnInputScroll(glm::vec2 value) {
    if (!_scrollEnabled || !GetSceneObject().IsActiveInHierarchy())
        return;
    // Stored before the routine starts, because Scroll tests it first; a routine already running
    // uses the new value on its next pass.
    _scrollDelta = {_IsInvertXInput ? -value.x : value.x, _IsInvertYInput ? -value.y : value.y};
    if (!_scrollCoroutine.IsRunning())
        _scrollCoroutine = StartRoutine(Scroll());
}

Task<> ScrollControllerHandler::Scroll() {
    // Compares the squared length, so the limit is a length of 0.00001.
    while (_scrollDelta.x * _scrollDelta.x + _scrollDelta.y * _scrollDelta.y >= 1e-10f) {
        if (IScrollHandler* handler = Handler())
            handler->OnScroll(_scrollDelta);
        co_await Scheduler::NextFrame();
    }
}

}  // namespace orvo
