// The season pass's two information screens: the intro "UISeasonPassIntro", which presents the season,
// enrols the player in it on first show and leads on to the pass or its details, and the details
// "UISeasonPassDetails" with the season's icon. Both name the season and offer the premium track.
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class LocalizedLabel;
class UIIcon;
class UISeasonPassPurchaseController;
struct SeasonPassConfig;

class UIBaseSeasonPassInfoPanel : public UIPanel {
public:
    static constexpr const char* SeasonPassTableReference = "SeasonPass";

    UIBaseSeasonPassInfoPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    std::string GetPanelName() const override;

    Ref<LocalizedLabel> _seasonPassName;
    Ref<UISeasonPassPurchaseController> _purchaseController;

protected:
    IDataModel* _dataModel = nullptr;
    std::shared_ptr<SeasonPassConfig> _seasonPassConfig;
    ORVO_TYPE(UIBaseSeasonPassInfoPanel, UIPanel);
};

class UISeasonPassIntroPanel : public UIBaseSeasonPassInfoPanel {
public:
    std::string GetPanelName() const override { return "UISeasonPassIntro"; }
    void ShowUI() override;
    void OnViewBtnClicked();
    void OnDetailsBtnClicked();

    Ref<SceneObject> _viewButton, _detailsButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _viewClick, _detailsClick;
    ORVO_TYPE(UISeasonPassIntroPanel, UIBaseSeasonPassInfoPanel);
};

class UISeasonPassDetailsPanel : public UIBaseSeasonPassInfoPanel {
public:
    std::string GetPanelName() const override { return "UISeasonPassDetails"; }
    void ShowUI() override;
    Ref<UIIcon> _seasonPassIcon;
    ORVO_TYPE(UISeasonPassDetailsPanel, UIBaseSeasonPassInfoPanel);
};

}  // namespace orvo
