// Panels with no behaviour of their own: a panel whose name is authored (screens whose class is only
// layout), and the two placeholders that cover the heads-up bar or the navigation bar beneath them.
#pragma once
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class UIBasicPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return _panelName; }
    std::string _panelName;

private:
    ORVO_TYPE(UIBasicPanel, UIPanel);
};

/// Visible from creation: it only takes the top of the heads-up stack.
class EmptyHUD : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIEmptyHUD"; }
    void Initialize(IDataModel* dataModel) override;

private:
    ORVO_TYPE(EmptyHUD, UIPanel);
};

/// Visible from creation: it only takes the top of the navigation-bar stack.
class UIEmptyBottomNavigationBar : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIEmptyBottomNavigationBar"; }
    void Initialize(IDataModel* dataModel) override;

private:
    ORVO_TYPE(UIEmptyBottomNavigationBar, UIPanel);
};

}  // namespace orvo
