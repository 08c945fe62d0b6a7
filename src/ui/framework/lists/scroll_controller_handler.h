// Lets a gamepad stick scroll a scroll view: while the stick is off centre, a scroll event with its value
// goes to the view every frame; back at centre, the scrolling stops on the next frame.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"

namespace orvo {

/// A view that scrolls by a delta (the plain scroll view and the recycling list).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(glm::vec2 scrollDelta) = 0;
};

class ScrollControllerHandler : public Behaviour {
public:
    void EnableScrolling(bool enabled);
    /// The two-axis scroll action's value (bound to the "UI" map's scroll action).
    void OnInputScroll(glm::vec2 value);
    bool IsScrolling() const { return _scrollCoroutine.IsRunning(); }

    bool _IsInvertXInput = false;
    bool _IsInvertYInput = false;
    bool _scrollEnabled = true;
    /// The view scrolled; a component on the scene that implements IScrollHandler.
    Ref<Component> _scrollHandler;

private:
    Task<> Scroll();
    IScrollHandler* Handler() const;

    glm::vec2 _scrollDelta{0};
    Routine _scrollCoroutine;
    ORVO_TYPE(ScrollControllerHandler, Behaviour);
};

}  // namespace orvo
