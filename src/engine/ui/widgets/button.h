// A selectable that raises `onClick` when clicked, tapped or submitted while interactable.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    /// Clicks it as a press would, when it is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

    ORVO_TYPE(Button, Selectable);
};

}  // namespace orvo
