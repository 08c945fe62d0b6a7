/*
 * Finds a control's marker by child name and then by component, giving null when the control, the
 * child or the component is absent.
 */
#include "match/control/touch/ui_highlight_marker.h"

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(UIHighlightMarker) {}

UIHighlightMarker* UIHighlightMarker::Of(const SceneObject* control) {
    SceneObject* child = control != nullptr ? control->FindChild(kChildName) : nullptr;
    return child != nullptr ? child->GetComponent<UIHighlightMarker>() : nullptr;
}

}  // namespace orvo
