// The cards of the shop's strip: one package each, with what it grants (name, type, icon, rarity colours,
// quantity), its labels, its price (soft currency, the store's price, free), its owned or claimed state and
// a breadcrumb for new or free packages. A tap on the buy button is told with the package id. Small
// resource and footballer-shard cards stack two high; offer cards stand alone at their visual type's width.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_enums.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Button;
struct IConfigEntity;
class IDataModel;
class IReadMetaGameModel;
class LayoutElement;
class LocalizedLabel;
class RectTransform;
class UiImage;
class UIBreadcrumb;
class UIIcon;
class UITimerText;
struct CharacterUpgradeCostConfig;
struct ShopPackageConfig;
struct ShopPackageData;

/// The type labels of granted items, by the kind of their record.
struct ShopTypeLabels {
    LocalizedStringRef pitch, goalExplosion, goalCelebration, profile, currency;
    /// The label of the record's kind; null for a kind without one (footballers, boxes, shards).
    const LocalizedStringRef* For(const IConfigEntity* entity) const;
    ORVO_STRUCT(ShopTypeLabels)
};

/// The colours of one rarity on a card.
struct ShopRarityColors {
    ContentRarity rarity = ContentRarity::Common;
    Color color, labelColor, subColor, accentColor;
    ORVO_STRUCT(ShopRarityColors)
};

namespace ShopTexts {
/// The package's own name from the "Shop" table, or its first item's name with the amount.
LocalizedStringRef PackageName(const ShopPackageConfig& package, const IConfigEntity* firstItem, int amount);
/// Whether the record is a one-of-a-kind item (a cosmetic, a profile item, a footballer) that can be owned,
/// not something held in amounts.
bool IsOwnable(const IConfigEntity* entity);
/// The drop-shadow icon for coins and gems, the plain icon for anything else.
std::string PriceIconId(const std::string& itemId);
}  // namespace ShopTexts

class BaseUIShopItem : public Behaviour {
public:
    static constexpr const char* _shopTableId = "Shop";
    static constexpr const char* TickIcon = "Icon_Tick";

    virtual void Initialize(IDataModel* dataModel, const std::string& packageId);
    virtual void DeInitialize() {}
    virtual void UpdateUI();
    void SetVisible(bool visible);

    const std::string& ShopPackageId() const { return _shopPackageId; }
    bool IsSeen() const;
    RectTransform* GetRectTransform() const { return _rectTransform; }
    Event<const std::string&>& BuyButtonClickEvent() { return _buyButtonClickEvent; }
    /// Raises the buy-click event, as the buy button does.
    void OnBuyButtonClick();

    // Authored on the card's template.
    Ref<LocalizedLabel> _textItemNameLocalizeStringEvent, _textItemTypeLocalizeStringEvent;
    Ref<UIIcon> _uiIconGeneral, _uiIconPitch, _uiIconSkin, _uiIconBanner;
    Ref<SceneObject> _avatarHolder;
    Ref<UiImage> _backing, _imgPattern;
    std::vector<Ref<UiImage>> _imgRaritySubColorItems, _imgRarityLabelColorItems, _imgRarityAccentColorItems;
    Ref<UIIcon> _iconPrice;
    Ref<Button> _buyButton;
    Ref<SceneObject> _claimedOverlay;
    std::vector<ShopRarityColors> _rarityVisualDataList;
    Color _textDefaultCostColor = Color::White();
    Color _textInsufficientCostColor{1, 0.302f, 0.353f, 1};
    Color _textFreeColor{0.18f, 0.8f, 0.443f, 1};
    Ref<UIBreadcrumb> _uiBreadcrumb;
    Ref<SceneObject> _objPromoContainer, _objDiscountContainer, _objBonusContainer;
    Ref<LocalizedLabel> _textPromoLocalizeStringEvent, _textDiscountLocalizeStringEvent, _textBonusLocalizeStringEvent;
    Ref<LocalizedLabel> _textPriceLocalizeStringEvent, _textQuantityLocalizeStringEvent;
    LocalizedStringRef _newLocalizedString, _quantityLocalizedString, _freeLocalizedString, _claimedLocalizedString,
        _ownedLocalizeString;
    /// The store's price text (argument 0); the quantity text when not set.
    LocalizedStringRef _storePriceLocalizedString;
    ShopTypeLabels _typeLabels;

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void SetObtainedItems();
    virtual void SetItemOwned();
    virtual void SetItemClaimed();
    virtual bool IsItemPurchasable();
    virtual void DisplayBreadcrumb();

    void SetCost();
    void SetFreePrice();
    void SetPriceText(const LocalizedStringRef& text, std::vector<FormatArgument> arguments = {});
    void SetPriceColor(const Color& color);
    void HideNameAndType();

    IDataModel* _dataModel = nullptr;
    std::shared_ptr<const ShopPackageConfig> _shopPackageConfig;
    std::string _shopPackageId;
    bool _isSufficientCurrency = false;
    bool _isFree = false;
    bool _isSeen = false;

private:
    void SetItemInfo();
    void SetPromotion();
    void SetBonus();
    void SetItemRarity(const Item& item);
    void SetShopItem(const Item& item);
    void ShowAvatarTemplate(const std::string& assetName);
    void ReleaseAvatar();

    RectTransform* _rectTransform = nullptr;
    std::string _avatarAssetName;
    Ref<SceneObject> _avatarAsset;
    Disposable _buyClick;
    Event<const std::string&> _buyButtonClickEvent;
    ORVO_TYPE(BaseUIShopItem, Behaviour);
};

/// A pile of coins, gems or tickets; shows no name or type.
class UIResourcesShopItem : public BaseUIShopItem {
public:
    void Initialize(IDataModel* dataModel, const std::string& packageId) override;
    ORVO_TYPE(UIResourcesShopItem, BaseUIShopItem);
};

/// Shards of one footballer: sold out at the footballer's last level; an arrow while the shards would
/// take the footballer to the next level.
class UICharacterPiecesShopItem : public BaseUIShopItem {
public:
    void Initialize(IDataModel* dataModel, const std::string& packageId) override;
    void UpdateUI() override;
    bool IsUpgradeArrowShown() const;

    Ref<SceneObject> _upgradeArrowObject;
    LocalizedStringRef _maxedLocalizedString;

protected:
    bool IsItemPurchasable() override;

private:
    bool IsAtMaxLevel() const;
    void SetUpgradeArrowVisibility();

    std::shared_ptr<const CharacterUpgradeCostConfig> _upgradeCostConfig;
    std::int32_t _characterLevel = 0;
    std::int32_t _characterShards = 0;
    ORVO_TYPE(UICharacterPiecesShopItem, BaseUIShopItem);
};

/// A preferred width per visual type of an offer card.
struct ShopOfferWidth {
    ShopPackageVisualType visualType = ShopPackageVisualType::OfferMedium;
    float width = 0;
    ORVO_STRUCT(ShopOfferWidth)
};

/// A large card for a featured or dated offer, with its countdown.
class UIOfferShopItem : public BaseUIShopItem {
public:
    static constexpr int _numDaysInAWeek = 7;

    void Initialize(IDataModel* dataModel, const std::string& packageId) override;
    void UpdateUI() override;
    void DeInitialize() override;

    Ref<LayoutElement> _layoutElement;
    std::vector<ShopOfferWidth> _offerItemSizes;
    Ref<SceneObject> _objSkinContainer;
    Ref<LocalizedLabel> _textSkinLabelLocalizeStringEvent;
    Ref<SceneObject> _objTimerContainer;
    Ref<UITimerText> _uiTimerText;

protected:
    void DisplayBreadcrumb() override;

private:
    ORVO_TYPE(UIOfferShopItem, BaseUIShopItem);
};

}  // namespace orvo
