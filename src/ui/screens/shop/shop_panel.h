// The shop screen "UIShop": one partition at a time under a tab per partition, and the way from a tap on a
// package to its purchase: at once for a free package, through the confirmation popup for a priced one, or
// through the store for one sold for real money, whose progress and outcome it shows and whose coins or
// gems fly to the shop's currency bar. The store purchase is granted by the model only once the server (or
// the emulation) has checked its receipt; the screen itself grants nothing.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/model/data/meta_enums.h"
#include "metagame/model/data/meta_records.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class HorizontalLayoutGroup;
class ScrollRect;
class UIOverlayMessage;
class UIProcessingPanel;
class UIRewardsVFXTweener;
class UIShopPartition;
class UIShopPartitionToggleGroup;
class UIShopConfirmPurchasePopup;
struct ShopPackageConfig;

/// The bottom navigation bar's tabs.
enum class NavigationScreen : std::int32_t { Home = 0, Challenges = 1, Team = 2, Shop = 3 };
ORVO_ENUM(NavigationScreen, Home, Challenges, Team, Shop)

class ShopPanel : public UIPanel {
public:
    static constexpr const char* ShopPartitionTypeToGoBlackboardKey = "ShopPartitionTypeToGoBlackboardKey";
    static constexpr const char* SelectedShopPackageDataBlackboardKey = "SelectedShopPackageData";
    static constexpr const char* NavigateToScreenBlackboardKey = "NavigateToScreen";
    static constexpr const char* CoinIconTransformKey = "ShopHUDCoinIconTransform";
    static constexpr const char* GemIconTransformKey = "ShopHUDGemIconTransform";
    static constexpr const char* RewardAnimationDurationKey = "RewardAnimationDuration";

    std::string GetPanelName() const override { return "UIShop"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;

    void NavigateToShopPartition(int partitionIndex);
    void OnShopPartitionToggleValueChanged(int index, bool isOn);
    /// A package tapped on the page.
    Task<> ShopItemClicked(ShopPurchaseDataStruct data);
    /// The popup's confirmation: buys when the player can pay, else shows the resources.
    void AttemptPurchaseShopPackage(const ShopPurchaseDataStruct& data);
    Task<> OnPurchaseStatusChanged(std::string product, PurchaseStatus status);
    void ProcessTweenVfx(const std::string& productConfigId);
    std::shared_ptr<ShopPackageConfig> GetShopPackageConfigFromIAPId(const std::string& iapProductConfigId) const;
    ShopPartitionType GetDefaultPartitionToGo() const;
    void OnShopPartitionRefreshed();
    void OnRefreshDealButtonClicked();
    void OnTweeningFinished();

    int CurrentPartitionIndex() const { return _currentPartitionIndex; }
    UIShopPartition* Partition() const { return _uiShopPartition.Get(); }
    UIShopPartitionToggleGroup* PartitionTabs() const { return _shopPartitionToggleGroup.Get(); }

    // Authored on the template.
    Ref<ScrollRect> _scrollRect;
    Ref<HorizontalLayoutGroup> _scrollLayoutGroup;
    Ref<UIShopPartition> _uiShopPartition;
    Ref<UIShopPartitionToggleGroup> _shopPartitionToggleGroup;
    Ref<UIOverlayMessage> _uiOverlayMessage;
    Ref<UIRewardsVFXTweener> _vfxTweener;
    Ref<SceneObject> _transformSourcePos;
    Ref<SceneObject> _refreshDealButton;
    Ref<SceneObject> _closeButton;
    LocalizedStringRef _purchaseSuccessLocalizedString, _purchaseFailedLocalizedString,
        _purchaseFailedPaidWillDeliverLaterLocalizedString, _purchaseCancelledLocalizedString;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Keeps the strip of cards and the purchase message above the navigation bar while it shows: the strip
    /// starts at the bar's top and, when the cards no longer fit, is drawn smaller as a whole.
    void FitAboveNavigationBar();
    void ShowOverlay(const LocalizedStringRef& text);
    void ShowResourcesPartition();
    /// Back from the rewards screen: the coins and gems it granted fly to this screen's currency bar.
    void FlyCollectedRewardsToCurrencyBar();
    /// Flies the coin and gem items to the currency bar, which counts each; the last one's icons are seen.
    void FlyToCurrencyBar(const std::vector<Item>& items);
    void OpenRewards();

    std::map<int, ShopPartitionData> _partitionData;
    Disposable _iapPurchaseStatusSubscription;
    Disposable _tabsListening, _itemClicked, _partitionRefreshed, _tweenEnded, _confirmListening, _refreshClick,
        _closeClick;
    int _currentPartitionIndex = 0;
    bool _isOpenLastPartitionIndex = false;
    Ref<UIProcessingPanel> _uiProcessingPanel;
    int _purchaseStatusCount = 0;  // statuses heard, in order
    int _lastFinalStatus = -1;     // the number of the last status that ended a purchase
    struct AuthoredPlace {
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{0.0f};
    };
    std::optional<AuthoredPlace> _stripAuthored, _overlayAuthored;  // as the template places them
    ORVO_TYPE(ShopPanel, UIPanel);
};

}  // namespace orvo
