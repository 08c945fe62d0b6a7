// Brings the remote content up to date, with a progress bar, a localised message and a retry button once
// the automatic attempts are spent, then opens the home screen.
#pragma once
#include <memory>

#include "ui/screens/boot/ui_status_screen_panel.h"

namespace orvo {

class ContentUpdateFlow;
class UIScreenNavigator;

class UIContentUpdate : public UIStatusScreenPanel {
public:
    UIContentUpdate();
    ~UIContentUpdate() override;

    std::string GetPanelName() const override { return "UIContentUpdate"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    ContentUpdateFlow* Flow() const { return _flow.get(); }

    // Authored.
    int _maxAutoRetryAttempts = 3;

private:
    std::unique_ptr<UIScreenNavigator> _navigator;
    std::unique_ptr<ContentUpdateFlow> _flow;

    ORVO_TYPE(UIContentUpdate, UIStatusScreenPanel);
};

}  // namespace orvo
