// Shows an object (a focus ring) while this object has the selection, and hides it otherwise.
#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/selection_events.h"

namespace orvo {

class SelectionHighlight : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    Ref<SceneObject> target;

    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;

protected:
    void OnEnable() override;

private:
    void Show(bool shown);

    ORVO_TYPE(SelectionHighlight, Behaviour);
};

}  // namespace orvo
