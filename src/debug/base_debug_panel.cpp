#include "debug/base_debug_panel.h"

#include "debug/debug_menu.h"
#include "engine/scene/scene_object.h"

namespace orvo {

void BaseDebugPanel::CreateButtonAndPanel(const std::string& panelName) {
    if (!_debugMenu)
        return;
    _panelID = _debugMenu->AddPanel(0, 0, 500, true, panelName, this, DebugMenu::InvalidId, false);
    _panelButtonID = _debugMenu->AddButton(_debugMenu->RootPanelId(), panelName, true, nullptr, this,
                                           _panelID, DebugMenu::InvalidId, DebugMenu::kDefaultLabelPerc, {});
    _isPanelCreated = true;
}

void BaseDebugPanel::DeInit() {
    if (!_debugMenu)
        return;
    // Everything the page made goes, its rows with their ids included (rows placed on the root panel too),
    // and nothing else: ids 0 and 0 before CreateButtonAndPanel would name the menu's own corner panel.
    _debugMenu->RemoveAllElementsCreatedBy(this);
    _isPanelCreated = false;
    _debugMenu = nullptr;
}

void BaseDebugPanel::SetupNavigation() {
    if (_debugMenu)
        _debugMenu->SetupPanelNavigation(_panelID);
}

}  // namespace orvo
