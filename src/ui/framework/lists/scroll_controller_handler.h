// Lets a gamepad stick scroll a scroll view: while the stick is off centre, a scroll event with its value
// goes to the view every frame; back at centre, the scrolling stops on the next frame.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class ScrollControllerHandler : public Behaviour {
public:
    void EnableScrolling(bool enabled);
    /// The two-axis scroll action's value (bound to the "UI" map's scroll action).
    void OnInputScroll(glm::vec2 value);
    bool IsScrolling() const { return _scrollCoroutine.IsRunning(); }

    bool _IsInvertXInput = false;
    bool _IsInvertYInput = false;
    bool _scrollEnabled = true;
    /// The view scrolled (the plain scroll view or the recycling list): a component that takes scroll events.
    Ref<Component> _scrollHandler;

private:
    Task<> Scroll();
    IScrollHandler* Handler() const;

    PointerEventData _pointerEventData;
    Routine _scrollCoroutine;
    ORVO_TYPE(ScrollControllerHandler, Behaviour);
};

}  // namespace orvo
