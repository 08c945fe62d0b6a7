// Controls that report gaining and losing the controller selection, and an item that passes its navigation
// moves on to the UI input manager.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/selection_events.h"
#include "engine/ui/widgets/button.h"

namespace orvo {

/// Raises OnSelectedEvent then OnSelectionChangedEvent(true) when selected; the same, false, when deselected.
template <typename Base>
class SelectionReporting : public Base {
public:
    Event<> OnSelectedEvent;
    Event<> OnDeselectedEvent;
    Event<bool> OnSelectionChangedEvent;

    void OnSelect(BaseEventData& event) override {
        Base::OnSelect(event);
        auto keep = this->KeepAlive();
        OnSelectedEvent.Invoke();
        OnSelectionChangedEvent.Invoke(true);
    }
    void OnDeselect(BaseEventData& event) override {
        Base::OnDeselect(event);
        auto keep = this->KeepAlive();
        OnDeselectedEvent.Invoke();
        OnSelectionChangedEvent.Invoke(false);
    }
};

class UISelectableButton : public SelectionReporting<Button> {
    ORVO_TYPE(UISelectableButton, Button);
};

class UISelectableItem : public SelectionReporting<Selectable> {
    ORVO_TYPE(UISelectableItem, Selectable);
};

class UINavigableItem : public Behaviour, public IMoveHandler {
public:
    void OnMove(AxisEventData& event) override;

private:
    ORVO_TYPE(UINavigableItem, Behaviour);
};

}  // namespace orvo
