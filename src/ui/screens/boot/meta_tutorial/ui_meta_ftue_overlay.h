// "UIMetaFTUEOverlay": the meta tutorial over the menus. Opened by the home screen each time it shows, it
// runs, one after another, every authored step the player has not completed and whose start condition
// holds, records each completed step, and hides itself once every step is done. Hiding it in the middle
// of a sub-step puts the lifted elements back and closes the mask, so the next show starts clean.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "ui/framework/popup/ui_generic_popup.h"

namespace orvo {

class MetaFTUEProgressionTrackingViaDataModel;
class MetaFTUEStep;
class MetaFTUESubstepStandard;
class MetaFTUETools;

class UIMetaFTUEOverlay : public UIPanel {
public:
    static constexpr const char* MetaFTUEProgressionBlackboardKey = "MetaFTUEProgression";

    UIMetaFTUEOverlay();
    void Initialize(IDataModel* dataModel) override { UIPanel::Initialize(dataModel); }
    void Initialize(std::shared_ptr<MetaFTUEProgressionTrackingViaDataModel> tracking) {
        _ftueProgressionTrackingViaDataModel = std::move(tracking);
    }
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIMetaFTUEOverlay"; }

    /// The authored steps that are active, in hierarchy order.
    std::vector<MetaFTUEStep*> Steps() const;
    /// The step running now, or null.
    MetaFTUEStep* CurrentStep() const { return _currentStep; }

    Ref<MetaFTUETools> _toolsMB;
    Ref<SceneObject> _background;

private:
    Task<> Monitor();
    bool AllStepsDone(std::size_t steps) const;
    void HideSelf();

    std::shared_ptr<MetaFTUEProgressionTrackingViaDataModel> _ftueProgressionTrackingViaDataModel;
    Routine _currentCoroutine;
    MetaFTUEStep* _currentStep = nullptr;
    ORVO_TYPE(UIMetaFTUEOverlay, UIPanel);
};

/// "UIPopupMetaFTUE": the meta tutorial's popup; nothing opens it yet.
class UIPopupMetaFTUE : public UIGenericPopup {
public:
    std::string GetPanelName() const override { return "UIPopupMetaFTUE"; }
    ORVO_TYPE(UIPopupMetaFTUE, UIGenericPopup);
};

}  // namespace orvo
