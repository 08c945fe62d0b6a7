// A press target until the widget layer's button replaces it: a pointer press and release on the object
// clicks it, as does Click() from a shortcut or a test.
#pragma once
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class UIClickTarget : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<>& OnClick() { return _onClick; }
    void Click() { _onClick.Invoke(); }
    bool interactable = true;

    void OnPointerDown(PointerEventData&) override { _pressed = true; }
    void OnPointerUp(PointerEventData&) override;

private:
    Event<> _onClick;
    bool _pressed = false;
    ORVO_TYPE(UIClickTarget, Behaviour);
};

}  // namespace orvo
