// The base of every debug page: one panel of its own, reached by a button on the menu's root panel.
#pragma once

#include <string>

namespace orvo {

class DebugMenu;

class BaseDebugPanel {
public:
    virtual ~BaseDebugPanel() = default;

    /// Keeps the menu; a page builds its panel here (CreateButtonAndPanel) and adds its rows.
    virtual void Init(DebugMenu& menu) { _debugMenu = &menu; }
    /// Removes every element the page made (its panel, its button and its rows, wherever they sit), and
    /// only those: a page that made nothing removes nothing.
    virtual void DeInit();
    /// Explicit up and down navigation between the page's rows.
    void SetupNavigation();

    int PanelId() const { return _panelID; }
    int PanelButtonId() const { return _panelButtonID; }
    bool IsPanelCreated() const { return _isPanelCreated; }

protected:
    /// A 500-unit panel titled `panelName`, and a button of that name on the root panel that pushes it.
    void CreateButtonAndPanel(const std::string& panelName);

    DebugMenu* _debugMenu = nullptr;
    int _panelID = 0;
    int _panelButtonID = 0;
    bool _isPanelCreated = false;
};

}  // namespace orvo
