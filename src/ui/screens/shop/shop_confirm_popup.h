// The question before a priced package is bought: what it grants (name, type, description and a preview of
// the first item), its price, and two steps: the purchase button opens the purchase panel, whose confirm
// button tells the shop. When the player cannot pay, the panel names what is missing and its confirm button
// leads to the resources (the shop decides on confirmation).
#pragma once
#include <optional>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_items_preview.h"

namespace orvo {

class Button;
class LocalizedLabel;
class UIIcon;

class UIShopConfirmPurchasePopup : public UIPanel {
public:
    static constexpr const char* _shopTableId = "Shop";
    static constexpr const char* _amountParam = "amount";
    static constexpr const char* _resourceParam = "resource";
    static constexpr const char* SelectedShopPackageDataBlackboardKey = "SelectedShopPackageData";

    std::string GetPanelName() const override { return "UIShopConfirmPurchasePopup"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;

    void OnBtnPurchaseClicked();
    void OnBtnPurchasePanelBlockerClicked();
    void OnBtnConfirmPurchaseClicked();
    Event<const ShopPurchaseDataStruct&>& OnConfirmPurchaseEvent() { return _onConfirmPurchaseEvent; }

    bool IsPurchasePanelShown() const;
    const PurchaseShopPackageResult& PurchaseResult() const { return _purchaseShopPackageResult; }
    const std::string& BubbleText() const { return _bubbleText; }

    Ref<Button> _btnPurchasePanelBlocker;
    Ref<SceneObject> _closeButton;
    Ref<UIShopConfirmPurchaseItemsPreview> _uiItemsPreview;
    Ref<LocalizedLabel> _textItemNameLocalizeStringEvent, _textItemTypeLocalizeStringEvent,
        _textDescriptionLocalizeStringEvent;
    Ref<SceneObject> _objPurchasePanel;
    Ref<Button> _btnPurchase, _btnConfirmPurchase;
    Ref<UIIcon> _iconPrice;
    Ref<LocalizedLabel> _textPriceLocalizeStringEvent;
    Color _textInsufficientCostColor{1, 0.302f, 0.353f, 1};
    Ref<LocalizedLabel> _textBubblePurchaseLocalizeStringEvent, _textConfirmPurchaseLocalizeStringEvent;
    Ref<UIIcon> _iconPriceInPurchasePanel;
    LocalizedStringRef _quantityLocalizedString, _confirmPurchaseLocalizedString, _insufficientCurrencyLocalizedString,
        _getResourceLocalizedString, _expiredLocalizedString, _expiredConfirmLocalizedString;
    ShopTypeLabels _typeLabels;

protected:
    void OnDestroy() override;

private:
    void SetupRewardItem();
    void SetupPurchaseValue(const std::vector<Item>& cost);
    void SetBubble(const LocalizedStringRef& text, std::vector<FormatArgument> arguments = {});
    void SetConfirm(const LocalizedStringRef& text, std::vector<FormatArgument> arguments = {});

    ShopPurchaseDataStruct _currentPackageData;
    std::shared_ptr<const ShopPackageConfig> _shopPackageConfig;
    std::shared_ptr<IConfigEntity> _rewardItemConfigEntityBase;
    PurchaseShopPackageResult _purchaseShopPackageResult;
    std::string _bubbleText;
    Disposable _blockerClick, _purchaseClick, _confirmClick, _closeClick;
    Event<const ShopPurchaseDataStruct&> _onConfirmPurchaseEvent;
    ORVO_TYPE(UIShopConfirmPurchasePopup, UIPanel);
};

}  // namespace orvo
