/*
 * Registers the selection-reporting controls, and hands a navigation move, with the object it
 * happened on, to the UI input manager if there is one.
 */
#include "ui/framework/widgets/selectable_widgets.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

ORVO_REGISTER(UISelectableButton) {}
ORVO_REGISTER(UISelectableItem) {}
ORVO_REGISTER(UINavigableItem) {}

void UINavigableItem::OnMove(AxisEventData& event) {
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->NotifyNavigation(&GetSceneObject(), event.moveVector);
}

}  // namespace orvo
