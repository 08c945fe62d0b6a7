// Pointer events as widgets receive them: a press, the drag while it is held, its release. A component
// takes an event by deriving from its handler.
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
    /// The canvas the press hit; converts positions to rectangles' spaces.
    Canvas* canvas = nullptr;
    /// The object that took the press, and the one that takes the drag.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

}  // namespace orvo
