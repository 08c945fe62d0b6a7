/*
 * Looks up the given bar names in order and closes a bar if it is cached, active and on top of a
 * stack of at least two panels.
 */
#include "ui/screens/squad/info/screen_bars.h"

#include "engine/scene/scene_object.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

void CloseCoveringBars(UIManager& manager, std::initializer_list<const char*> bars) {
    for (const char* bar : bars) {
        UIPanel* panel = manager.FindCachedPanel(bar);
        if (panel == nullptr || !panel->GetSceneObject().IsActiveSelf())
            continue;
        UIManager::PanelContainer* stack = manager.GetUIStackOrQueueByType(panel->GetPanelType());
        Ref<UIPanel> top;
        // A stack holding just this bar has a count of 1, so the bar stays.
        if (stack == nullptr || !stack->TryPeek(top) || top.Get() != panel || stack->Count() < 2)
            continue;
        manager.CloseUIPanel(bar);
    }
}

}  // namespace orvo
