/*
 * Runs the shop screen: it picks a partition tab, shows that partition's packages and carries a
 * tap through to a purchase. Configs are keyed by their Order, which doubles as the tab index, and
 * a tab's change event leads to the partition being shown. A tapped package goes to the store, is
 * granted at once, or waits for the confirmation popup; store outcomes come back separately on a
 * status stream. Opening the rewards screen leaves a flag behind, so that the next ShowUI returns
 * to the same tab and flies the collected coins and gems. Every frame the scroll strip is also
 * refitted above the navigation bar.
 */
#include "ui/screens/shop/shop_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/shop_configs.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/home/reward_fly.h"
#include "ui/screens/shop/shop_confirm_popup.h"
#include "ui/screens/shop/shop_helper.h"
#include "ui/screens/shop/shop_partition.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo {

ORVO_REGISTER(ShopPanel) {
    type.Field("scrollRect", &ShopPanel::_scrollRect)
        .Field("scrollLayoutGroup", &ShopPanel::_scrollLayoutGroup)
        .Field("partition", &ShopPanel::_uiShopPartition)
        .Field("partitionTabs", &ShopPanel::_shopPartitionToggleGroup)
        .Field("overlayMessage", &ShopPanel::_uiOverlayMessage)
        .Field("vfxTweener", &ShopPanel::_vfxTweener)
        .Field("transformSourcePos", &ShopPanel::_transformSourcePos)
        .Field("refreshDealButton", &ShopPanel::_refreshDealButton)
        .Field("closeButton", &ShopPanel::_closeButton)
        .Field("purchaseSuccessText", &ShopPanel::_purchaseSuccessLocalizedString)
        .Field("purchaseFailedText", &ShopPanel::_purchaseFailedLocalizedString)
        .Field("purchaseFailedPaidWillDeliverLaterText", &ShopPanel::_purchaseFailedPaidWillDeliverLaterLocalizedString)
        .Field("purchaseCancelledText", &ShopPanel::_purchaseCancelledLocalizedString);
}

namespace {
constexpr const char* kShopHUD = "UIShopHUD";
constexpr const char* kConfirmPopup = "UIShopConfirmPurchasePopup";
constexpr const char* kProcessingPanel = "UIProcessingPanel";
constexpr const char* kRewards = "UIRewards";
constexpr const char* kNavigationBar = "UIBottomNavigationBar";

Ref<UIManager> UiManager() {
    return UIManager::Instance();
}

/// Closes a panel when it is on top of its stack; a refusal is logged, never thrown at a purchase.
void CloseIfOpen(const std::string& name) {
    // With no manager there is nothing to close. Only the manager's own error is caught; other
    // exceptions still reach the caller.
    if (Ref<UIManager> manager = UiManager()) {
        try {
            manager->CloseUIPanel(name);
        } catch (const UIManagerError& error) {
            Log::Warning("shop", "{} was not closed: {}", name, error.what());
        }
    }
}
}  // namespace

void ShopPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _isOpenLastPartitionIndex = false;
    _partitionData.clear();
    if (_vfxTweener) {
        _vfxTweener->Initialize();
        // The tween, tab and button subscriptions last from here to OnDestroy, whereas those to
        // the partition and the purchase stream are made in ShowUI and dropped in HideUI.
        _tweenEnded = _vfxTweener->OnTweenEnded().Subscribe([this] { OnTweeningFinished(); });
    }
    if (_uiShopPartition) {
        _uiShopPartition->Initialize(dataModel);
    }
    if (_shopPartitionToggleGroup) {
        // The number of tabs is taken from the user's partitions at this moment and is not read
        // again when the shop is shown.
        const int partitions =
            static_cast<int>(dataModel->Current()->GetUserData().ShopData.ShopPartitionData.size());
        _shopPartitionToggleGroup->Initialize(dataModel, partitions);
        _tabsListening = _shopPartitionToggleGroup->OnToggleValueChangedEvent().Subscribe(
            [this](int index, bool isOn) { OnShopPartitionToggleValueChanged(index, isOn); });
    }
    if (_refreshDealButton) {
        _refreshClick = UIClickWiring::Wire(*_refreshDealButton, [this] { OnRefreshDealButtonClicked(); });
    }
    if (_closeButton) {
        _closeClick = UIClickWiring::Wire(*_closeButton, [this] { OnCloseButtonClicked(); });
    }
}

void ShopPanel::LateUpdate() {
    // Repeated on each late update, so the strip follows the bar when it appears, hides or changes
    // size.
    FitAboveNavigationBar();
}

// Shrinks and raises the scroll strip so that the bar does not cover it. Everything is worked out
// from the authored placement rather than the current one, so running it again gives the same
// result instead of shrinking the strip further.
void ShopPanel::FitAboveNavigationBar() {
    auto* root = GetSceneObject().GetComponent<RectTransform>();
    RectTransform* strip = _scrollRect ? _scrollRect->GetSceneObject().GetComponent<RectTransform>() : nullptr;
    if (root == nullptr || strip == nullptr) {
        return;
    }
    // The bar's top edge in this screen's space; nothing to keep clear of while it is hidden.
    float barTop = 0.0f;
    Ref<UIManager> manager = UiManager();
    UIPanel* bar = manager ? manager->FindCachedPanel(kNavigationBar) : nullptr;
    if (bar != nullptr && bar->GetSceneObject().IsActiveInHierarchy()) {
        if (auto* barRect = bar->GetSceneObject().GetComponent<RectTransform>()) {
            const UiRect shown = UiGeometry::CanvasRect(*barRect);
            const UiGeometry::Space space = UiGeometry::CanvasSpace(*root);
            // The floor keeps the division below finite when the canvas scale is zero.
            const float scale = std::max(std::abs(space.scale.y), 1e-6f);
            // Converts the bar's top from canvas units to this screen's units. A bar from 0 to 150
            // on the canvas, with this screen's origin at 30 and a scale of 2, gives (150 - 30) /
            // 2 = 60. A bar wholly below the origin counts as 0.
            barTop = std::max(0.0f, (shown.position.y + shown.size.y - space.origin.y) / scale);
        }
    }
    // Captured once, before the first write below; a later capture would take already fitted
    // values for authored ones.
    if (!_stripAuthored) {
        _stripAuthored = AuthoredPlace{strip->anchoredPosition, strip->sizeDelta};
    }
    const glm::vec2 parent = strip->ParentSize();
    // Here sizeDelta is the difference from the parent's size, so the sums hold for a strip whose
    // anchors stretch with its parent. A parent 900 high with a delta of -100 gives an authored
    // height of 800.
    const float width = parent.x + _stripAuthored->sizeDelta.x;
    const float authoredHeight = parent.y + _stripAuthored->sizeDelta.y;
    const float height = std::max(1.0f, authoredHeight - barTop);
    // The cards need the tallest column and the row's padding, never more than the authored height.
    float needed = authoredHeight;
    if (_scrollLayoutGroup) {
        float tallest = 0.0f;
        for (const auto& child : _scrollLayoutGroup->GetSceneObject().Children()) {
            auto* rect = child->GetComponent<RectTransform>();
            // Hidden columns take no room and must not make the strip shrink.
            if (rect != nullptr && child->IsActiveSelf()) {
                tallest = std::max(tallest, rect->Rect().Height());
            }
        }
        // With no visible column yet, the authored height stands; padding alone would say nothing
        // about the cards.
        if (tallest > 0.0f) {
            needed = std::min(needed, tallest + _scrollLayoutGroup->padding.Vertical());
        }
    }
    // Shrinks only when the cards need more than is free, and never enlarges. With 600 free and
    // 800 needed the scale is 0.75; with 500 needed, 1.2 is cut to 1. The lower bound of 0.1 also
    // keeps the divisions by scale below finite.
    const float scale = std::clamp(height / std::max(needed, 1.0f), 0.1f, 1.0f);
    strip->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    strip->anchoredPosition = {_stripAuthored->anchoredPosition.x, _stripAuthored->anchoredPosition.y + barTop};
    // Dividing by the scale cancels the shrinking, so the strip still covers the full width and
    // the free height on screen. For a 1000 by 900 parent, a free area of 1000 by 600 and a scale
    // of 0.75, the strip becomes 1333 by 800 before scaling, hence a delta of about (333, -100).
    strip->sizeDelta = {width / scale - parent.x, height / scale - parent.y};

    RectTransform* overlay = _uiOverlayMessage ? _uiOverlayMessage->GetSceneObject().GetComponent<RectTransform>() : nullptr;
    if (overlay != nullptr) {
        if (!_overlayAuthored) {
            _overlayAuthored = AuthoredPlace{overlay->anchoredPosition, overlay->sizeDelta};
        }
        // The message is only raised by the bar's height and keeps its authored size.
        overlay->anchoredPosition = {_overlayAuthored->anchoredPosition.x, _overlayAuthored->anchoredPosition.y + barTop};
    }
}

void ShopPanel::OnDestroy() {
    // The callbacks behind these subscriptions capture this panel, so they are all dropped before
    // the base class tears down.
    _iapPurchaseStatusSubscription.Dispose();
    _tabsListening.Dispose();
    _itemClicked.Dispose();
    _partitionRefreshed.Dispose();
    _tweenEnded.Dispose();
    _confirmListening.Dispose();
    _refreshClick.Dispose();
    _closeClick.Dispose();
    UIPanel::OnDestroy();
}

ShopPartitionType ShopPanel::GetDefaultPartitionToGo() const {
    MetaModelSnapshot model = m_DataModel->Current();
    // The first partition in the user's own order that has packages wins, which avoids opening on
    // an empty tab. If none has packages, the answer is Featured.
    for (const ShopPartitionData& partition : model->GetUserData().ShopData.ShopPartitionData) {
        if (model->DoesShopPartitionDataContainPackages(partition.Id)) {
            return model->GetShopPartitionConfig(partition.Id)->PartitionType;
        }
    }
    return ShopPartitionType::Featured;
}

void ShopPanel::ShowUI() {
    UIPanel::ShowUI();
    Ref<UIManager> manager = UiManager();
    if (manager) {
        manager->OpenUIPanel(kShopHUD);
    }
    // Dropped before subscribing again, so a second ShowUI without a HideUI between does not
    // handle each purchase twice, and nothing old lingers when there is no store.
    _iapPurchaseStatusSubscription.Dispose();
    if (std::shared_ptr<IIapFacade> iap = m_DataModel->Iap()) {
        _iapPurchaseStatusSubscription = iap->PurchaseStatusUpdate().AsObservable().Subscribe(
            [this](const Purchase& update) { OnPurchaseStatusChanged(update.product, update.purchaseStatus).Forget(); });
    }
    ShopPartitionType wanted = GetDefaultPartitionToGo();
    if (manager) {
        Blackboard& board = manager->GetBlackboard();
        // A partition requested by another screen overrides the default. The key is removed once
        // read, so the request steers one opening only.
        if (board.ContainsKey(ShopPartitionTypeToGoBlackboardKey)) {
            board.TryGetValue(ShopPartitionTypeToGoBlackboardKey, wanted);
            board.Remove(ShopPartitionTypeToGoBlackboardKey);
        }
    }
    MetaModelSnapshot model = m_DataModel->Current();
    const auto configs = m_DataModel->Configs().GetAll<ShopPartitionConfig>();
    _partitionData.clear();
    for (const auto& config : configs) {
        // If two configs share an Order, the first one keeps the slot.
        if (!_partitionData.contains(config->Order)) {
            _partitionData.emplace(config->Order, model->GetShopPartitionData(config->Id));
        }
    }
    // Remembered here because the flag is cleared just below, while the flight of rewards has to
    // wait until the end of the method.
    const bool backFromRewards = _isOpenLastPartitionIndex;
    if (_isOpenLastPartitionIndex) {
        _isOpenLastPartitionIndex = false;
    } else {
        // Index 0 remains if no config has the wanted type.
        _currentPartitionIndex = 0;
        for (const auto& config : configs) {
            if (config->PartitionType == wanted) {
                _currentPartitionIndex = config->Order;
                break;
            }
        }
    }
    if (_uiShopPartition) {
        // Subscribed before the tab is switched on below, since that can show the partition, and
        // its events should already be heard.
        _itemClicked = _uiShopPartition->SelectShopItemEvent().Subscribe(
            [this](const ShopPurchaseDataStruct& data) { ShopItemClicked(data).Forget(); });
        _partitionRefreshed = _uiShopPartition->ShopPartitionRefreshEvent().Subscribe([this] { OnShopPartitionRefreshed(); });
    }
    if (_shopPartitionToggleGroup) {
        _shopPartitionToggleGroup->SetToggleIsOn(_currentPartitionIndex, true, true);
    }
    if (manager) {
        manager->GetBlackboard().SetValue(NavigateToScreenBlackboardKey, NavigationScreen::Shop);
    }
    if (backFromRewards) {
        FlyCollectedRewardsToCurrencyBar();
    }
}

void ShopPanel::HideUI() {
    UIPanel::HideUI();
    // Store outcomes are not followed while the shop is hidden; ShowUI subscribes anew.
    _iapPurchaseStatusSubscription.Dispose();
    CloseIfOpen(kShopHUD);
    if (_uiShopPartition) {
        _uiShopPartition->HideUI();
    }
    _itemClicked.Dispose();
    _partitionRefreshed.Dispose();
}

void ShopPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIPanel::UpdateUI(model);
    if (_shopPartitionToggleGroup) {
        _shopPartitionToggleGroup->RefreshToggles();
    }
}

void ShopPanel::NavigateToShopPartition(int partitionIndex) {
    // The index is kept even when no partition is stored under it; in that case the partition on
    // screen is left alone.
    _currentPartitionIndex = partitionIndex;
    auto found = _partitionData.find(partitionIndex);
    if (found != _partitionData.end() && _uiShopPartition) {
        _uiShopPartition->ShowUI(found->second.Id);
    }
}

void ShopPanel::OnShopPartitionToggleValueChanged(int index, bool isOn) {
    // A switch can report both the tab going off and the one going on. Only the latter navigates:
    // (2, false) is ignored, (3, true) opens partition 3.
    if (isOn) {
        NavigateToShopPartition(index);
    }
}

void ShopPanel::OpenRewards() {
    // Set before the panel opens, so it is in place however soon ShowUI runs again. It makes that
    // call keep the current tab instead of choosing one.
    _isOpenLastPartitionIndex = true;
    if (Ref<UIManager> manager = UiManager()) {
        manager->OpenUIPanel(kRewards);
    }
}

// Takes its data by value because it may be suspended while the popup opens, after the event's own
// argument is gone. A package takes one of three routes: the store, an immediate grant, or the
// confirmation popup.
Task<> ShopPanel::ShopItemClicked(ShopPurchaseDataStruct data) {
    Ref<UIManager> manager = UiManager();
    if (manager) {
        // Written before the popup is opened, so the selection is already on the blackboard when
        // the popup starts.
        manager->GetBlackboard().SetValue(SelectedShopPackageDataBlackboardKey, data);
    }
    MetaModelSnapshot model = m_DataModel->Current();
    auto config = model->GetShopPackageConfig(data.PackageId);
    const ShopPackageData& packageData = model->GetShopPackageData(data.PackageId);
    if (!config->IapProductConfigId.empty()) {
        // Sold by the store: its outcome arrives on the purchase-status stream.
        if (std::shared_ptr<IIapProduct> product = UIShopHelper::FindStoreProduct(*m_DataModel, config->IapProductConfigId)) {
            product->InitiatePurchase();
        }
        // Ends here even when the store product was not found, so a store package never falls
        // through to the routes for free or currency-priced ones.
        co_return;
    }
    // An empty cost counts as free, so no confirmation is asked for. The rewards open only if the
    // operation reports success.
    if (packageData.IsFreeItem || config->Cost.empty()) {
        if (m_DataModel->Ops().BuyShopPackage(data)) {
            OpenRewards();
        }
        co_return;
    }
    if (!manager) {
        co_return;
    }
    Ref<UIPanel> opened = co_await manager->OpenUIPanelTask(kConfirmPopup, false);
    auto* popup = dynamic_cast<UIShopConfirmPurchasePopup*>(opened.Get());
    // The open call may return nothing or a panel of another type, so the cached popup is tried
    // before giving up.
    if (popup == nullptr) {
        popup = dynamic_cast<UIShopConfirmPurchasePopup*>(manager->FindCachedPanel(kConfirmPopup));
    }
    if (popup != nullptr) {
        // The new subscription takes the place of the one from an earlier tap, so that one
        // confirmation should lead to one purchase.
        _confirmListening = popup->OnConfirmPurchaseEvent().Subscribe(
            [this](const ShopPurchaseDataStruct& confirmed) { AttemptPurchaseShopPackage(confirmed); });
    }
}

void ShopPanel::ShowResourcesPartition() {
    // If no config has the Resources type, the index is unchanged and the current tab is simply
    // selected again.
    for (const auto& config : m_DataModel->Configs().GetAll<ShopPartitionConfig>()) {
        if (config->PartitionType == ShopPartitionType::Resources) {
            _currentPartitionIndex = config->Order;
            break;
        }
    }
    if (_shopPartitionToggleGroup) {
        _shopPartitionToggleGroup->SetToggleIsOn(_currentPartitionIndex, true, true);
    }
}

void ShopPanel::AttemptPurchaseShopPackage(const ShopPurchaseDataStruct& data) {
    const ShopPurchaseDataStruct purchase = data;  // closing the popup drops the event that carries it
    CloseIfOpen(kConfirmPopup);
    // Checked against the model as it is now, since it may have changed while the popup was open.
    const PurchaseShopPackageResult result = m_DataModel->Current()->CanBuyShopPackage(purchase.PackageId);
    if (result.IsPurchasable) {
        if (m_DataModel->Ops().BuyShopPackage(purchase)) {
            OpenRewards();
        }
        return;
    }
    // Any package the model says cannot be bought leads to the Resources tab, whatever the reason
    // in the result.
    ShowResourcesPartition();
}

void ShopPanel::ShowOverlay(const LocalizedStringRef& text) {
    if (_uiOverlayMessage) {
        _uiOverlayMessage->ShowUI(text, std::nullopt);
    }
}

Task<> ShopPanel::OnPurchaseStatusChanged(std::string product, PurchaseStatus status) {
    // Numbers the updates in order of arrival, so a Processing update that was suspended can tell
    // whether an outcome overtook it. Processing gets 1 and waits for its panel; Success gets 2
    // and finishes; on resuming, 2 > 1 means the panel must close again. A later purchase's
    // Processing gets 3 and keeps its panel, because 2 > 3 is false.
    const int serial = ++_purchaseStatusCount;
    switch (status) {
        case PurchaseStatus::Processing: {
            Ref<UIManager> manager = UiManager();
            if (!manager) {
                co_return;
            }
            Ref<UIPanel> opened = co_await manager->OpenUIPanelTask(kProcessingPanel, false);
            auto* processing = dynamic_cast<UIProcessingPanel*>(opened.Get());
            if (processing == nullptr) {
                co_return;
            }
            if (_lastFinalStatus > serial) {
                // The outcome came while the panel was still opening: nothing is processing any more.
                CloseIfOpen(kProcessingPanel);
            } else {
                // Held only while the outcome is still awaited, so a set reference tells the code
                // for final statuses that there is a panel to close.
                _uiProcessingPanel = Ref<UIProcessingPanel>(processing);
            }
            co_return;
        }
        case PurchaseStatus::FailureCancelledPaymentNotTaken:
            ShowOverlay(_purchaseCancelledLocalizedString);
            break;
        case PurchaseStatus::FailureWillProcessLater:
            ShowOverlay(_purchaseFailedPaidWillDeliverLaterLocalizedString);
            break;
        case PurchaseStatus::FailureUnrecoverable:
            ShowOverlay(_purchaseFailedLocalizedString);
            break;
        case PurchaseStatus::Success:
            ShowOverlay(_purchaseSuccessLocalizedString);
            // Only a success flies icons to the bar; the other outcomes just show their message.
            ProcessTweenVfx(product);
            break;
    }
    // Processing has already returned above, so only final outcomes are recorded here.
    _lastFinalStatus = serial;
    if (_uiProcessingPanel) {
        // Cleared before closing, so a further outcome does not try to close the same panel again.
        // If the panel is still opening, this block is skipped and the Processing branch closes
        // it.
        _uiProcessingPanel = Ref<UIProcessingPanel>();
        CloseIfOpen(kProcessingPanel);
    }
}

// Returns the first package sold under this id, or null. The id must not be empty: packages
// outside the store have an empty one and would match.
std::shared_ptr<ShopPackageConfig> ShopPanel::GetShopPackageConfigFromIAPId(const std::string& iapProductConfigId) const {
    for (const auto& package : m_DataModel->Configs().GetAll<ShopPackageConfig>()) {
        if (package->IapProductConfigId == iapProductConfigId) {
            return package;
        }
    }
    return nullptr;
}

void ShopPanel::ProcessTweenVfx(const std::string& productConfigId) {
    if (std::shared_ptr<ShopPackageConfig> package = GetShopPackageConfigFromIAPId(productConfigId)) {
        FlyToCurrencyBar(package->Items);
    }
}

void ShopPanel::FlyCollectedRewardsToCurrencyBar() {
    // The rewards screen leaves what it granted to fly to the home screen's bar; the coins and gems fly to
    // this screen's bar instead, and the rest waits for home.
    Ref<UIManager> manager = UiManager();
    if (!manager) {
        return;
    }
    Blackboard& board = manager->GetBlackboard();
    std::vector<Item> waiting;
    // No list on the blackboard means no rewards were left behind, and nothing flies.
    if (!board.TryGetValue(UIRewardsAnimationController::RewardListToAnimateKey, waiting)) {
        return;
    }
    std::vector<Item> currencies, rest;
    // Splits the list by moving the items, so waiting must not be used afterwards. From Coin,
    // Ticket and Gem, currencies gets Coin and Gem and rest gets Ticket.
    for (Item& item : waiting) {
        (item.Id == "Coin" || item.Id == "Gem" ? currencies : rest).push_back(std::move(item));
    }
    // Written back without the coins and gems, so the home screen does not fly them a second time.
    // The key goes entirely when nothing is left, rather than holding an empty list.
    if (rest.empty()) {
        board.Remove(UIRewardsAnimationController::RewardListToAnimateKey);
    } else {
        board.SetValue(UIRewardsAnimationController::RewardListToAnimateKey, rest);
    }
    FlyToCurrencyBar(currencies);
}

void ShopPanel::FlyToCurrencyBar(const std::vector<Item>& items) {
    Ref<UIManager> manager = UiManager();
    if (!manager || !_vfxTweener || !_transformSourcePos) {
        return;
    }
    Blackboard& board = manager->GetBlackboard();
    for (const Item& item : items) {
        // Only coins and gems have a target in the bar; for other items the key stays null and the
        // loop moves on.
        const char* key = item.Id == "Coin" ? CoinIconTransformKey : item.Id == "Gem" ? GemIconTransformKey : nullptr;
        Ref<SceneObject> target;
        // The target is looked up through the blackboard for each item, so an icon that is not
        // registered or no longer exists skips that item alone.
        if (key == nullptr || !board.TryGetValue(key, target) || !target) {
            continue;
        }
        auto* source = _transformSourcePos->GetComponent<RectTransform>();
        auto* targetRect = target->GetComponent<RectTransform>();
        if (source == nullptr || targetRect == nullptr) {
            continue;
        }
        _vfxTweener->SetAssetIcon(IconHelper::GetIconId(item.Id, 0));
        _vfxTweener->StartTweening(source, targetRect);
        board.SetValue(RewardAnimationDurationKey, std::pair<std::string, float>(item.Id, _vfxTweener->Duration()));
    }
}

void ShopPanel::OnShopPartitionRefreshed() {
    if (_scrollRect) {
        // Turning the scroll rect off and on again puts it through its disable and enable steps
        // after the partition's content has changed.
        _scrollRect->SetEnabled(false);
        _scrollRect->SetEnabled(true);
    }
}

void ShopPanel::OnRefreshDealButtonClicked() {
    MetaModelSnapshot model = m_DataModel->Current();
    const auto& partitions = model->GetUserData().ShopData.ShopPartitionData;
    // The index is used as a position in the user's partition list, which may be shorter than the
    // set of configs, so it is checked first. The size is cast to int to keep the comparison
    // signed.
    if (_currentPartitionIndex < 0 || _currentPartitionIndex >= static_cast<int>(partitions.size())) {
        return;
    }
    // Copied rather than referenced, so the id stays valid whatever the refresh does to the
    // partition data.
    const std::string id = partitions[static_cast<std::size_t>(_currentPartitionIndex)].Id;
    if (model->CanManualRefreshShopPartition(id)) {
        m_DataModel->Ops().RefreshShopPartitionWithCost(id);
        OnShopPartitionRefreshed();
    }
}

void ShopPanel::OnTweeningFinished() {
    if (_vfxTweener) {
        // Called from the tweener's own end event, which is subscribed to in Initialize.
        _vfxTweener->Stop();
    }
}

}  // namespace orvo
