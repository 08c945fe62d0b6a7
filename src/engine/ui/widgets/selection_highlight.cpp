/*
 * Switches the target object on and off with the selection, asking the event system for the
 * current state on enabling and following select and deselect events after that.
 */
#include "engine/ui/widgets/selection_highlight.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace orvo {

ORVO_REGISTER(SelectionHighlight) {
    type.Field("target", &SelectionHighlight::target);
}

void SelectionHighlight::OnEnable() {
    UiEventSystem* events = UiEventSystem::Current();
    Show(events && events->CurrentSelected() == &GetSceneObject());
}

void SelectionHighlight::OnSelect(BaseEventData&) {
    Show(true);
}
void SelectionHighlight::OnDeselect(BaseEventData&) {
    Show(false);
}

void SelectionHighlight::Show(bool shown) {
    // Its own object is refused as a target, since hiding that would deactivate this component
    // too.
    if (SceneObject* ring = target.Get(); ring && ring != &GetSceneObject())
        ring->SetActive(shown);
}

}  // namespace orvo
