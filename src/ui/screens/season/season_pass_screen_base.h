// What the two season pass screens share: the header's two tabs that switch between them, the claim-all
// button, and the side widget with the season's name, icon, time left, details and the paid-track purchase.
// A screen keeps the season that was current when it was made and closes itself once that season is over.
#pragma once
#include <vector>
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"

namespace orvo {

class Label;
class UIIcon;
class UITimerText;
class UIGenericPopupContent;
struct SeasonPassConfig;

/// The header's tabs, in order.
enum class SeasonPassScreenOptions : std::int32_t { SeasonPass = 0, SeasonChallenges = 1 };
ORVO_ENUM(SeasonPassScreenOptions, SeasonPass, SeasonChallenges)

class UISeasonPassScreenSelectionToggleGroup : public UIBaseToggleGroup {
public:
    void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) override;
    /// Switches the first tab on without telling anyone.
    void ShowUI() override;
    /// The tab labels, by SeasonPassScreenOptions value.
    std::vector<LocalizedStringRef> _togglesLocalizedStrings;
    ORVO_TYPE(UISeasonPassScreenSelectionToggleGroup, UIBaseToggleGroup);
};

/// The paid track's purchase: a confirmation popup, then the activation command. Whether the purchase is
/// genuine is for the authority to check; a refused activation changes nothing.
class UISeasonPassPurchaseController : public Behaviour {
public:
    void Initialize(IDataModel* dataModel);
    void UpdateUI();
    /// Offers the paid track when the player does not own it yet.
    void TryPurchasePass();
    void OnPurchaseButtonClicked();
    void OnPurchasePopupConfirm();
    void OnPurchasePopupCancel() {}
    bool OwnsPaidTrack() const;

    Ref<SceneObject> _purchaseButton;
    LocalizedStringRef _popupHeaderText, _popupDescriptionText, _popupConfirmText, _popupCancelText;

protected:
    void OnDestroy() override;

private:
    IDataModel* _dataModel = nullptr;
    std::shared_ptr<SeasonPassConfig> _seasonPassConfig;
    std::shared_ptr<UIGenericPopupContent> _confirmPurchasePopupContent;
    Disposable _click;
    ORVO_TYPE(UISeasonPassPurchaseController, Behaviour);
};

class UISeasonPassSideInfoWidget : public Behaviour {
public:
    static constexpr const char* SeasonPassTableReference = "SeasonPass";
    void Initialize(IDataModel* dataModel);
    void ShowUI();
    void UpdateUI();
    void HideUI();
    void StartPurchaseSequence();
    UISeasonPassPurchaseController* PurchaseController() const { return _purchaseController.Get(); }

    Ref<UIIcon> _seasonPassIcon;
    Ref<UITimerText> _timeRemainingText;
    Ref<SceneObject> _btnSeasonDetails;
    Ref<LocalizedLabel> _seasonPassName;
    Ref<UISeasonPassPurchaseController> _purchaseController;

protected:
    void OnDestroy() override;

private:
    IDataModel* _dataModel = nullptr;
    std::shared_ptr<SeasonPassConfig> _seasonPassConfig;
    Disposable _detailsClick;
    ORVO_TYPE(UISeasonPassSideInfoWidget, Behaviour);
};

class UIManager;
/// Closes a heads-up or navigation bar this screen put up, when it is still up.
void CloseChrome(UIManager& manager, const char* name);

class UIBaseSeasonPassScreenPanel : public UIPanel {
public:
    UIBaseSeasonPassScreenPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    /// Closes this screen and goes home.
    void OnCloseButtonClicked() override;
    std::string GetPanelName() const override;
    void OnScreenSelectionToggleValueChanged(int index, bool isOn);
    void DisplayBreadcrumbs();
    virtual void OnClaimAllBtnClicked() = 0;
    const std::shared_ptr<SeasonPassConfig>& Season() const { return _seasonPassConfig; }

    // Authored on the template.
    Ref<UISeasonPassScreenSelectionToggleGroup> _screenSelectionToggleGroup;
    Ref<SceneObject> _claimAllBtn;
    Ref<UISeasonPassSideInfoWidget> _sideInfoWidget;

protected:
    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<SeasonPassConfig> _seasonPassConfig;

private:
    Disposable _claimAllClick, _tabsChanged;
    ORVO_TYPE(UIBaseSeasonPassScreenPanel, UIPanel);
};

}  // namespace orvo
