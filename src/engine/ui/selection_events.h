// Events of the selected object: gaining and losing the selection, navigation moves, submit and cancel,
// and a per-frame notice while it stays selected. Keyboard and gamepad reach widgets through these.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace orvo {

class SceneObject;

enum class MoveDirection { Left, Up, Right, Down, None };

struct BaseEventData {
    /// The object selected when the event was raised.
    Ref<SceneObject> selectedObject;
    bool used = false;
};

struct AxisEventData : BaseEventData {
    /// The navigation input, x right and y up, each -1..1.
    glm::vec2 moveVector{0};
    MoveDirection moveDir = MoveDirection::None;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& event) = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& event) = 0;
};

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& event) = 0;
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& event) = 0;
};

class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& event) = 0;
};

/// Every frame while the object stays selected (text fields read typing here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& event) = 0;
};

/// A control that takes typed text while selected (a text field): touch does not take its selection away,
/// so that the platform's keyboard stays up.
class ITextInputTarget {
public:
    virtual ~ITextInputTarget() = default;
};

}  // namespace orvo
