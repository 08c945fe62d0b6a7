// "UIFTUELoading": starts the tutorial match, a local match in the tutorial's game mode against the computer,
// and hands it to the tutorial's playing field "UIPlayingFieldFTUE"; a launch that ends early shows its popup
// and leads home.
#pragma once
#include <memory>
#include <string>

#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/match/playing_field_panel.h"

namespace orvo {

class UIGenericPopupContent;

class UIFTUELoading : public UIPanel {
public:
    UIFTUELoading();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    std::string GetPanelName() const override { return "UIFTUELoading"; }
    /// The early-exit popup's confirm.
    void TransitionToHome();

private:
    Task<> LoadTutorialMatch();
    std::shared_ptr<UIGenericPopupContent> _earlyExitPopupInfo;
    ORVO_TYPE(UIFTUELoading, UIPanel);
};

/// The tutorial's playing field: its menu opens the tutorial's own side panel.
class UIPlayingFieldFTUE : public UIPlayingField {
public:
    UIPlayingFieldFTUE() { _isTutorial = true; }
    std::string GetPanelName() const override { return "UIPlayingFieldFTUE"; }
    void OnBtnMenuClicked() override;

private:
    ORVO_TYPE(UIPlayingFieldFTUE, UIPlayingField);
};

}  // namespace orvo
