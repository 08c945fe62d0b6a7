// The first screen of every session: the welcome screen for new and returning players, then the tutorial
// match (with the content downloading meanwhile when the player agrees) or the content update.
#pragma once
#include <memory>

#include "ui/screens/boot/ui_status_screen_panel.h"

namespace orvo {

class FirstScreenFlow;
class UIScreenNavigator;

class UIContentUpdateAndFTUECheck : public UIStatusScreenPanel {
public:
    static constexpr const char* MetaFTUEProgressionBlackboardKey = "MetaFTUEProgression";

    UIContentUpdateAndFTUECheck();
    ~UIContentUpdateAndFTUECheck() override;

    std::string GetPanelName() const override { return "UIContentUpdateAndFTUECheck"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;

    /// Skips both tutorials and goes to the content update (the automated runs call it by name).
    void OnCancelStartGameplayFTUE();
    void ContentUpdateOnlyFlow();
    FirstScreenFlow* Flow() const { return _flow.get(); }

private:
    std::unique_ptr<UIScreenNavigator> _navigator;
    std::unique_ptr<FirstScreenFlow> _flow;

    ORVO_TYPE(UIContentUpdateAndFTUECheck, UIStatusScreenPanel);
};

}  // namespace orvo
