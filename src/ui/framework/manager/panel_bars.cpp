#include "ui/framework/manager/panel_bars.h"

#include "ui/framework/manager/ui_manager.h"

namespace orvo {

void CloseUIPanelsOnTop(UIManager& manager, std::initializer_list<const char*> uiPanelNames) {
    for (const char* name : uiPanelNames) {
        try {
            manager.CloseUIPanel(name);
        } catch (const UIManagerError&) {
            // Covered already by the next screen's bars.
        }
    }
}

}  // namespace orvo
