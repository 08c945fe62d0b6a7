/*
 * Runs the shared part of a season screen: it wires the header, fills the side widget, drives the
 * paid-track purchase and switches between screens. UIBaseSeasonPassScreenPanel sits on top and
 * passes Initialize, ShowUI, UpdateUI and HideUI down to the side widget, which passes the
 * purchase part on to its controller. Panel, widget and controller each take the current season
 * config in Initialize, so that call has to come before the others. Ownership and claim marks are
 * not stored here but read again from the data model on each refresh. Clicks and tab changes
 * arrive through Disposable subscriptions that are released in OnDestroy.
 */
#include "ui/screens/season/season_pass_screen_base.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/season/season_pass_data.h"

namespace orvo {

// The quoted names are plain strings, so renaming a C++ member does not rename its registered
// field.
ORVO_REGISTER(UISeasonPassScreenSelectionToggleGroup) {
    type.Field("togglesLocalizedStrings", &UISeasonPassScreenSelectionToggleGroup::_togglesLocalizedStrings);
}
ORVO_REGISTER(UISeasonPassPurchaseController) {
    type.Field("purchaseButton", &UISeasonPassPurchaseController::_purchaseButton)
        .Field("popupHeaderText", &UISeasonPassPurchaseController::_popupHeaderText)
        .Field("popupDescriptionText", &UISeasonPassPurchaseController::_popupDescriptionText)
        .Field("popupConfirmText", &UISeasonPassPurchaseController::_popupConfirmText)
        .Field("popupCancelText", &UISeasonPassPurchaseController::_popupCancelText);
}
ORVO_REGISTER(UISeasonPassSideInfoWidget) {
    type.Field("seasonPassIcon", &UISeasonPassSideInfoWidget::_seasonPassIcon)
        .Field("timeRemainingText", &UISeasonPassSideInfoWidget::_timeRemainingText)
        .Field("btnSeasonDetails", &UISeasonPassSideInfoWidget::_btnSeasonDetails)
        .Field("seasonPassName", &UISeasonPassSideInfoWidget::_seasonPassName)
        .Field("purchaseController", &UISeasonPassSideInfoWidget::_purchaseController);
}
ORVO_REGISTER(UIBaseSeasonPassScreenPanel) {
    type.Field("screenSelectionToggleGroup", &UIBaseSeasonPassScreenPanel::_screenSelectionToggleGroup)
        .Field("claimAllBtn", &UIBaseSeasonPassScreenPanel::_claimAllBtn)
        .Field("sideInfoWidget", &UIBaseSeasonPassScreenPanel::_sideInfoWidget);
}

namespace {
// ShowUI opens these two panels by name and HideUI closes them by the same names, so the pairs
// must stay matched.
constexpr const char* kNavBar = "UIEmptyBottomNavigationBar";
constexpr const char* kEmptyHud = "UIEmptyHUD";

Ref<UIManager> UiManagerRef() { return UIManager::Instance(); }
}  // namespace

// Swallows UIManagerError only; any other exception still reaches the caller.
void CloseChrome(UIManager& manager, const char* name) {
    try {
        manager.CloseUIPanel(name);
    } catch (const UIManagerError&) {
        // Taken down already by the screen that covered this one.
    }
}

// --- tabs ---------------------------------------------------------------------------------------------------

void UISeasonPassScreenSelectionToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    // The base call comes first because the loop below labels whatever _toggles holds after it.
    UIBaseToggleGroup::Initialize(dataModel, numOfTogglesToSpawn);
    for (int i = 0; i < static_cast<int>(_toggles.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Either list may be the shorter one. With two toggles and one string, toggle 0 gets its
        // label and toggle 1 keeps the header it had.
        if (at < _togglesLocalizedStrings.size() && _toggles[at])
            _toggles[at]->UpdateToggleHeaderName(_togglesLocalizedStrings[at]);
    }
}

// An announced switch would reach OnScreenSelectionToggleValueChanged with index 0 and open
// UISeasonPass from inside a show.
void UISeasonPassScreenSelectionToggleGroup::ShowUI() { SetToggleIsOn(0, true, false); }

// --- purchase -----------------------------------------------------------------------------------------------

void UISeasonPassPurchaseController::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    // Null without a data model or a current season. UpdateUI then leaves the button as it is, and
    // a confirmed popup sends no command.
    _seasonPassConfig = dataModel != nullptr ? dataModel->Current()->GetCurrentSeasonPassConfig() : nullptr;
    // Built once per Initialize and reused for each press. Two of the callbacks capture this
    // controller by raw pointer, which is why OnDestroy has to empty them.
    _confirmPurchasePopupContent = std::make_shared<UIGenericPopupContent>(
        _popupDescriptionText, _popupHeaderText, _popupConfirmText, _popupCancelText, std::vector<FormatArgument>{},
        true, true, true, [] {}, [this] { OnPurchasePopupConfirm(); }, [this] { OnPurchasePopupCancel(); });
    // Releases the wiring of an earlier Initialize first, so a second call does not leave the old
    // handler beside the new one, even when the button is gone.
    _click.Dispose();
    if (_purchaseButton)
        _click = UIClickWiring::Wire(*_purchaseButton, [this] { OnPurchaseButtonClicked(); });
}

void UISeasonPassPurchaseController::OnDestroy() {
    _click.Dispose();
    if (_confirmPurchasePopupContent) {
        // The popup may outlive this controller: its buttons then do nothing.
        _confirmPurchasePopupContent->OnConfirmButtonClicked = {};
        _confirmPurchasePopupContent->OnCancelButtonClicked = {};
    }
    Behaviour::OnDestroy();
}

// Looks up the player's record for this season in the current model. No record counts as not
// owned: a player with records for seasons A and B only gets false for season C, and so sees the
// purchase button.
bool UISeasonPassPurchaseController::OwnsPaidTrack() const {
    if (_dataModel == nullptr || !_seasonPassConfig)
        return false;
    // Plain auto gives this function its own value, so the iterators below do not depend on the
    // snapshot that Current() returned.
    const auto record = _dataModel->Current()->GetUserData().PBPData;
    auto found = std::find_if(record.begin(), record.end(),
                              [this](const UserPBPData& data) { return data.Id == _seasonPassConfig->Id; });
    return found != record.end() && found->HasPaidTrack;
}

// Shows the button exactly while the track is not owned. Nothing else in this class hides it, so
// it stays up after a purchase until the next refresh.
void UISeasonPassPurchaseController::UpdateUI() {
    if (_seasonPassConfig && _purchaseButton)
        _purchaseButton->SetActive(!OwnsPaidTrack());
}

// Entry point for callers that don't know who owns the track. The ownership check keeps an owner
// from being asked to buy it again; the button handler skips it because UpdateUI hides the button
// from owners.
void UISeasonPassPurchaseController::TryPurchasePass() {
    if (!OwnsPaidTrack())
        OnPurchaseButtonClicked();
}

void UISeasonPassPurchaseController::OnPurchaseButtonClicked() {
    if (Ref<UIManager> manager = UiManagerRef())
        manager->OpenGenericUIPopup(_confirmPurchasePopupContent, "UIPopupGeneric");
}

// Sends the command and changes nothing on screen. The button goes away when a later UpdateUI
// finds HasPaidTrack set in the record.
void UISeasonPassPurchaseController::OnPurchasePopupConfirm() {
    if (_dataModel != nullptr && _seasonPassConfig)
        _dataModel->Ops().ActivatePaidTrackPBPData(_seasonPassConfig->Id);
}

// --- side widget --------------------------------------------------------------------------------------------

void UISeasonPassSideInfoWidget::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    // The widget holds its own reference to the config, taken from the same model call that the
    // panel and the purchase controller use.
    _seasonPassConfig = dataModel != nullptr ? dataModel->Current()->GetCurrentSeasonPassConfig() : nullptr;
    if (_timeRemainingText)
        _timeRemainingText->Initialize(dataModel);
    if (_purchaseController)
        _purchaseController->Initialize(dataModel);
    _detailsClick.Dispose();
    if (_btnSeasonDetails)
        _detailsClick = UIClickWiring::Wire(*_btnSeasonDetails, [] {
            if (Ref<UIManager> manager = UiManagerRef())
                manager->OpenUIPanel("UISeasonPassDetails");
        });
}

void UISeasonPassSideInfoWidget::OnDestroy() {
    _detailsClick.Dispose();
    Behaviour::OnDestroy();
}

// Fills what stays fixed for the season, the name and icon, and refreshes the purchase button. The
// time left is not started here but in UpdateUI, so it appears with the first model update.
void UISeasonPassSideInfoWidget::ShowUI() {
    if (!_seasonPassConfig)
        return;
    if (_seasonPassName)
        _seasonPassName->SetEntry(SeasonPassTableReference, _seasonPassConfig->LocalizedNameId);
    if (_seasonPassIcon)
        _seasonPassIcon->SetIconAndForget(_seasonPassConfig->IconAssetName);
    if (_purchaseController)
        _purchaseController->UpdateUI();
}

void UISeasonPassSideInfoWidget::UpdateUI() {
    if (_purchaseController)
        _purchaseController->UpdateUI();
    // The config stores the end date as text, and it is parsed as UTC on each update before it
    // goes to the timer.
    if (_timeRemainingText && _seasonPassConfig)
        _timeRemainingText->ShowUI(DateTimeHelper::StringToUTCDateTime(_seasonPassConfig->EndDateUTC));
}

void UISeasonPassSideInfoWidget::HideUI() {
    if (_timeRemainingText)
        _timeRemainingText->HideUI();
}

void UISeasonPassSideInfoWidget::StartPurchaseSequence() {
    if (_purchaseController)
        _purchaseController->TryPurchasePass();
}

// --- screen base --------------------------------------------------------------------------------------------

UIBaseSeasonPassScreenPanel::UIBaseSeasonPassScreenPanel() { m_PanelType = PanelType::Screen; }

// Each concrete screen has to override this, because OnCloseButtonClicked closes the panel by the
// name it returns.
std::string UIBaseSeasonPassScreenPanel::GetPanelName() const {
    throw std::logic_error("UIBaseSeasonPassScreenPanel::GetPanelName is not implemented");
}

// Wires the header once per object, apart from Initialize. The click goes through the virtual
// OnClaimAllBtnClicked, so the concrete screen decides what is claimed.
void UIBaseSeasonPassScreenPanel::Awake() {
    UIPanel::Awake();
    if (_claimAllBtn)
        _claimAllClick = UIClickWiring::Wire(*_claimAllBtn, [this] { OnClaimAllBtnClicked(); });
    if (_screenSelectionToggleGroup)
        _tabsChanged = _screenSelectionToggleGroup->OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { OnScreenSelectionToggleValueChanged(index, isOn); });
}

// The handlers capture this panel, so they are released before the base class tears down.
void UIBaseSeasonPassScreenPanel::OnDestroy() {
    _claimAllClick.Dispose();
    _tabsChanged.Dispose();
    UIPanel::OnDestroy();
}

void UIBaseSeasonPassScreenPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // Needs a non-null data model. The check comes before the tabs and side widget are set up, so
    // after a normal return the season is set.
    _seasonPassConfig = dataModel->Current()->GetCurrentSeasonPassConfig();
    if (!_seasonPassConfig)
        throw std::runtime_error("Attempting to open Season Pass but there is no active season found!");
    // Two toggles, one for each SeasonPassScreenOptions value. DisplayBreadcrumbs addresses them
    // as 0 and 1.
    if (_screenSelectionToggleGroup)
        _screenSelectionToggleGroup->Initialize(dataModel, 2);
    if (_sideInfoWidget)
        _sideInfoWidget->Initialize(dataModel);
}

void UIBaseSeasonPassScreenPanel::ShowUI() {
    UIPanel::ShowUI();
    if (_sideInfoWidget)
        _sideInfoWidget->ShowUI();
    DisplayBreadcrumbs();
    if (Ref<UIManager> manager = UiManagerRef()) {
        manager->OpenUIPanel(kNavBar);
        // The header reaches the top right corner: the currency bar would cover its claim-all and tabs.
        manager->OpenUIPanel(kEmptyHud);
    }
}

// Compares config pointers, not ids, so a different config object closes the screen even if its id
// is the same. In that case the base update is skipped, and a derived override gets no sign of it
// because the method returns nothing.
void UIBaseSeasonPassScreenPanel::UpdateUI(const IReadMetaGameModel& model) {
    // The season this screen was made for is over: nothing on it is current any more.
    if (!_seasonPassConfig || model.GetCurrentSeasonPassConfig() != _seasonPassConfig) {
        OnCloseButtonClicked();
        return;
    }
    if (_sideInfoWidget)
        _sideInfoWidget->UpdateUI();
    DisplayBreadcrumbs();
    UIPanel::UpdateUI(model);
}

void UIBaseSeasonPassScreenPanel::HideUI() {
    UIPanel::HideUI();
    if (_sideInfoWidget)
        _sideInfoWidget->HideUI();
    if (Ref<UIManager> manager = UiManagerRef()) {
        manager->CloseUIPanel(kNavBar);
        CloseChrome(*manager, kEmptyHud);
    }
}

// Closes by the virtual panel name, so one implementation serves each derived screen. The local
// Ref keeps hold of the manager across both calls, since closing comes before home is opened.
void UIBaseSeasonPassScreenPanel::OnCloseButtonClicked() {
    Ref<UIManager> manager = UiManagerRef();
    if (!manager)
        return;
    manager->CloseUIPanel(GetPanelName());
    manager->OpenUIPanel("UIHomeScreen");
}

// Acts only on the toggle that was switched on; the report for one switched off is ignored, so a
// change of tab opens one screen. An index outside the two options opens nothing.
void UIBaseSeasonPassScreenPanel::OnScreenSelectionToggleValueChanged(int index, bool isOn) {
    if (!isOn)
        return;
    Ref<UIManager> manager = UiManagerRef();
    if (!manager)
        return;
    if (index == static_cast<int>(SeasonPassScreenOptions::SeasonChallenges))
        manager->OpenUIPanel("UISeasonPassChallenges");
    else if (index == static_cast<int>(SeasonPassScreenOptions::SeasonPass))
        manager->OpenUIPanel("UISeasonPass");
}

// Marks the tabs that have something to collect: tab 0 for claimable pass rewards, tab 1 for
// finished seasonal challenges not yet claimed.
void UIBaseSeasonPassScreenPanel::DisplayBreadcrumbs() {
    if (!_screenSelectionToggleGroup || m_DataModel == nullptr || !_seasonPassConfig)
        return;
    // One snapshot is held for the whole method, so the two marks describe the same state of the
    // model.
    const MetaModelSnapshot model = m_DataModel->Current();
    _screenSelectionToggleGroup->SetToggleBreadcrumbStatus(
        0, CountClaimableSeasonPassRewards(*model, *_seasonPassConfig) > 0);
    const UserPBPData record = model->GetUserPBPData(_seasonPassConfig->Id);
    bool unclaimed = false;
    // Claims are matched by challenge InstanceId. If a and b are completed and only a is in the
    // claimed list, b lights the mark; an unfinished c never does.
    for (const ChallengeData& challenge : model->GetUserData().ChallengeData.GetChallengesOfType(ChallengeType::Seasonal))
        if (challenge.IsCompleted() &&
            std::find(record.ClaimedChallengesInstanceIDs.begin(), record.ClaimedChallengesInstanceIDs.end(),
                      challenge.InstanceId) == record.ClaimedChallengesInstanceIDs.end())
            unclaimed = true;
    _screenSelectionToggleGroup->SetToggleBreadcrumbStatus(1, unclaimed);
}

}  // namespace orvo
