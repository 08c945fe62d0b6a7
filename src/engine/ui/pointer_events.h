// Pointer events as widgets receive them: enter and exit while a mouse hovers, a press, the drag while it
// is held, its release, the click when it is released over what it pressed, a drop on what lies under the
// released drag, and the wheel. A component takes an event by deriving from its handler.
#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/core/ref.h"

namespace orvo {

class Canvas;
class SceneObject;

struct PointerEventData {
    /// -1 for the mouse, otherwise the finger's id.
    std::int64_t pointerId = -1;
    /// Window pixels, top left origin.
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};
    /// Wheel or stick scrolling, in lines (y positive away from the user).
    glm::vec2 scrollDelta{0};
    /// The canvas the press hit; converts positions to rectangles' spaces.
    Canvas* canvas = nullptr;
    /// The object that took the press, and the one that takes the drag (a begin-drag handler may replace it).
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    /// What the pointer is over now (the object of the topmost graphic hit).
    Ref<SceneObject> pointerEnter;
    /// A drag begins once the pointer moved this far from the press (window pixels) unless cleared; a
    /// potential-drag handler may clear it.
    bool useDragThreshold = true;
    bool dragging = false;
    /// False once the pointer left what it pressed during the press: its release is then no click.
    bool eligibleForClick = true;
    /// Set by a handler to end the walk up the hierarchy.
    bool used = false;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// Heard at the press by the object that would take the drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

/// A drag handler that also takes the begin and end hears its drags only after the drag threshold; one
/// without them hears every move of the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

/// Heard by what lies under a released drag, before the dragged object hears its end.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace orvo
