/*
 * Turns one shop package's config and the player's current model state into what a card shows.
 * Initialize must come first: it stores the data model and the package config, fills the parts
 * that depend on the package alone and then calls the virtual UpdateUI, which can be run again by
 * itself when the player's data changes. UpdateUI caches the seen, free and affordable flags
 * before the breadcrumb and price steps read them, then ends in one of three states: owned, on
 * sale or claimed. Subclasses adjust the result by overriding these steps around the base
 * versions. Avatar prefabs load in a coroutine, so they may arrive after the card has moved on to
 * another one.
 */
#include "ui/screens/shop/shop_item_views.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/helpers/text_helpers.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/text/item_name_helper.h"
#include "ui/screens/shop/shop_visibility.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/shop/shop_helper.h"

namespace orvo {

using ShopVisibility::SetShown;

ORVO_REGISTER(ShopTypeLabels) {
    type.Field("pitch", &ShopTypeLabels::pitch)
        .Field("goalExplosion", &ShopTypeLabels::goalExplosion)
        .Field("goalCelebration", &ShopTypeLabels::goalCelebration)
        .Field("profile", &ShopTypeLabels::profile)
        .Field("currency", &ShopTypeLabels::currency);
}
ORVO_REGISTER(ShopRarityColors) {
    type.Field("rarity", &ShopRarityColors::rarity)
        .Field("color", &ShopRarityColors::color)
        .Field("labelColor", &ShopRarityColors::labelColor)
        .Field("subColor", &ShopRarityColors::subColor)
        .Field("accentColor", &ShopRarityColors::accentColor);
}
ORVO_REGISTER(ShopOfferWidth) {
    type.Field("visualType", &ShopOfferWidth::visualType).Field("width", &ShopOfferWidth::width);
}
// The string keys differ from the member names (`freeText` is `_freeLocalizedString`, for
// example), so renaming a member must leave its key as it is for data written under that key to
// still match.
ORVO_REGISTER(BaseUIShopItem) {
    type.Field("textItemName", &BaseUIShopItem::_textItemNameLocalizeStringEvent)
        .Field("textItemType", &BaseUIShopItem::_textItemTypeLocalizeStringEvent)
        .Field("iconGeneral", &BaseUIShopItem::_uiIconGeneral)
        .Field("iconPitch", &BaseUIShopItem::_uiIconPitch)
        .Field("iconSkin", &BaseUIShopItem::_uiIconSkin)
        .Field("iconBanner", &BaseUIShopItem::_uiIconBanner)
        .Field("avatarHolder", &BaseUIShopItem::_avatarHolder)
        .Field("backing", &BaseUIShopItem::_backing)
        .Field("pattern", &BaseUIShopItem::_imgPattern)
        .Field("raritySubColorItems", &BaseUIShopItem::_imgRaritySubColorItems)
        .Field("rarityLabelColorItems", &BaseUIShopItem::_imgRarityLabelColorItems)
        .Field("rarityAccentColorItems", &BaseUIShopItem::_imgRarityAccentColorItems)
        .Field("iconPrice", &BaseUIShopItem::_iconPrice)
        .Field("buyButton", &BaseUIShopItem::_buyButton)
        .Field("claimedOverlay", &BaseUIShopItem::_claimedOverlay)
        .Field("rarityColors", &BaseUIShopItem::_rarityVisualDataList)
        .Field("textDefaultCostColor", &BaseUIShopItem::_textDefaultCostColor)
        .Field("textInsufficientCostColor", &BaseUIShopItem::_textInsufficientCostColor)
        .Field("textFreeColor", &BaseUIShopItem::_textFreeColor)
        .Field("breadcrumb", &BaseUIShopItem::_uiBreadcrumb)
        .Field("promoContainer", &BaseUIShopItem::_objPromoContainer)
        .Field("textPromo", &BaseUIShopItem::_textPromoLocalizeStringEvent)
        .Field("discountContainer", &BaseUIShopItem::_objDiscountContainer)
        .Field("textDiscount", &BaseUIShopItem::_textDiscountLocalizeStringEvent)
        .Field("bonusContainer", &BaseUIShopItem::_objBonusContainer)
        .Field("textBonus", &BaseUIShopItem::_textBonusLocalizeStringEvent)
        .Field("textPrice", &BaseUIShopItem::_textPriceLocalizeStringEvent)
        .Field("textQuantity", &BaseUIShopItem::_textQuantityLocalizeStringEvent)
        .Field("newText", &BaseUIShopItem::_newLocalizedString)
        .Field("quantityText", &BaseUIShopItem::_quantityLocalizedString)
        .Field("freeText", &BaseUIShopItem::_freeLocalizedString)
        .Field("claimedText", &BaseUIShopItem::_claimedLocalizedString)
        .Field("ownedText", &BaseUIShopItem::_ownedLocalizeString)
        .Field("storePriceText", &BaseUIShopItem::_storePriceLocalizedString)
        .Field("typeLabels", &BaseUIShopItem::_typeLabels);
}
ORVO_REGISTER(UIResourcesShopItem) {}
ORVO_REGISTER(UICharacterPiecesShopItem) {
    type.Field("upgradeArrow", &UICharacterPiecesShopItem::_upgradeArrowObject)
        .Field("maxedText", &UICharacterPiecesShopItem::_maxedLocalizedString);
}
ORVO_REGISTER(UIOfferShopItem) {
    type.Field("layoutElement", &UIOfferShopItem::_layoutElement)
        .Field("offerItemSizes", &UIOfferShopItem::_offerItemSizes)
        .Field("skinContainer", &UIOfferShopItem::_objSkinContainer)
        .Field("textSkinLabel", &UIOfferShopItem::_textSkinLabelLocalizeStringEvent)
        .Field("timerContainer", &UIOfferShopItem::_objTimerContainer)
        .Field("timerText", &UIOfferShopItem::_uiTimerText);
}

namespace {


// A label is optional on a card's template; without one the text is dropped silently.
void Apply(const Ref<LocalizedLabel>& label, const LocalizedStringRef& text) {
    if (label) {
        text.ApplyTo(*label);
    }
}

}  // namespace

// Tests the record's runtime type. A null record fails each cast and so gets null, like a kind
// without a label. The result points into this object, so it must not outlive the labels.
const LocalizedStringRef* ShopTypeLabels::For(const IConfigEntity* entity) const {
    if (dynamic_cast<const GoalCelebrationConfig*>(entity) != nullptr)
        return &goalCelebration;
    if (dynamic_cast<const GoalExplosionConfig*>(entity) != nullptr)
        return &goalExplosion;
    if (dynamic_cast<const PitchConfig*>(entity) != nullptr)
        return &pitch;
    if (dynamic_cast<const PlayerAvatarConfig*>(entity) != nullptr)
        return &profile;
    if (dynamic_cast<const CurrencyConfig*>(entity) != nullptr)
        return &currency;
    return nullptr;
}

// The config's own name id wins, and then neither the item nor the amount matters. Otherwise the
// name comes from the first item, and for a currency the amount also becomes argument 0: 500 of a
// currency passes 500 to its text. An empty name is returned without arguments.
LocalizedStringRef ShopTexts::PackageName(const ShopPackageConfig& package, const IConfigEntity* firstItem,
                                          int amount) {
    if (package.PackageNameLocalizedId.empty()) {
        LocalizedStringRef name =
            ItemNameHelper::GetItemNameLocalizedString(dynamic_cast<const ConfigEntityBase*>(firstItem), amount);
        if (!name.IsEmpty() && dynamic_cast<const CurrencyConfig*>(firstItem) != nullptr) {
            name.Arguments = {std::int64_t{amount}};
        }
        return name;
    }
    return LocalizedStringRef(BaseUIShopItem::_shopTableId, package.PackageNameLocalizedId);
}

bool ShopTexts::IsOwnable(const IConfigEntity* entity) {
    // What the player holds an amount of (currencies, shards, boxes) is bought again and again; the model
    // counts any amount above 0 as owning it, which would sell such a package only to a player without any.
    return entity != nullptr && dynamic_cast<const CurrencyConfig*>(entity) == nullptr &&
           dynamic_cast<const CharacterShardsConfig*>(entity) == nullptr &&
           dynamic_cast<const GachaBoxConfig*>(entity) == nullptr;
}

// The comparison is exact and case-sensitive, so an id such as "coin" takes the plain icon.
std::string ShopTexts::PriceIconId(const std::string& itemId) {
    if (itemId == "Coin" || itemId == "Gem") {
        return IconHelper::GetIconId_DropShadow(itemId);
    }
    return IconHelper::GetIconId(itemId, 0);
}

// The rect transform is cached here, so GetRectTransform gives null until Awake has run.
void BaseUIShopItem::Awake() {
    _rectTransform = GetSceneObject().GetComponent<RectTransform>();
    if (_buyButton) {
        _buyClick = _buyButton->onClick.Subscribe(*this, [this] { OnBuyButtonClick(); });
    }
}

// The button subscription goes first, so that no click can reach the card while its listeners and
// avatar are being released.
void BaseUIShopItem::OnDestroy() {
    _buyClick.Dispose();
    _buyButtonClickEvent.Clear();
    ReleaseAvatar();
    Behaviour::OnDestroy();
}

// Sends the id stored by the latest Initialize, so a card reused for another package reports the
// new one without subscribing again.
void BaseUIShopItem::OnBuyButtonClick() {
    _buyButtonClickEvent.Invoke(_shopPackageId);
}

void BaseUIShopItem::SetVisible(bool visible) {
    GetSceneObject().SetActive(visible);
}

bool BaseUIShopItem::IsSeen() const {
    return _isSeen;
}

// The order matters: the steps below read the stored model and config, and UpdateUI is virtual, so
// a subclass's version runs from here before that subclass's own Initialize continues.
void BaseUIShopItem::Initialize(IDataModel* dataModel, const std::string& packageId) {
    _dataModel = dataModel;
    _shopPackageId = packageId;
    // The config is kept until the next Initialize; UpdateUI reads the player's state afresh but
    // not this record.
    _shopPackageConfig = dataModel->Current()->GetShopPackageConfig(packageId);
    SetItemInfo();
    SetPromotion();
    SetShown(_objDiscountContainer, false);
    SetBonus();
    UpdateUI();
}

void BaseUIShopItem::SetItemInfo() {
    SetShown(_textItemNameLocalizeStringEvent, true);
    SetShown(_textItemTypeLocalizeStringEvent, true);
    // Later code takes the first item without a check, in the shard card for instance, so an empty
    // package has to stop here.
    if (_shopPackageConfig->Items.empty()) {
        throw std::runtime_error("ShopPackageConfig's Items of " + _shopPackageConfig->Id + " is invalid!");
    }
    const Item& item = _shopPackageConfig->Items.front();
    std::shared_ptr<IConfigEntity> entity = _dataModel->Configs().GetEntity(item.Id);
    Apply(_textItemNameLocalizeStringEvent, ShopTexts::PackageName(*_shopPackageConfig, entity.get(), item.Amount));
    const LocalizedStringRef* label = _typeLabels.For(entity.get());
    // The type label is hidden for kinds without one, otherwise a reused card would go on showing
    // the previous package's type.
    SetShown(_textItemTypeLocalizeStringEvent, label != nullptr);
    if (label != nullptr) {
        Apply(_textItemTypeLocalizeStringEvent, *label);
    }
}

void BaseUIShopItem::SetPromotion() {
    const bool promoted = !_shopPackageConfig->PromoTextId.empty();
    SetShown(_objPromoContainer, promoted);
    if (promoted) {
        Apply(_textPromoLocalizeStringEvent, LocalizedStringRef(_shopTableId, _shopPackageConfig->PromoTextId));
    }
}

// A bonus of 0 or less hides the container; from 1 up the number becomes argument 0 of the text
// already set on the label, which is then refreshed to show it.
void BaseUIShopItem::SetBonus() {
    const bool bonus = _shopPackageConfig->Bonus >= 1;
    SetShown(_objBonusContainer, bonus);
    if (bonus && _textBonusLocalizeStringEvent) {
        _textBonusLocalizeStringEvent->SetArguments({std::int64_t{_shopPackageConfig->Bonus}});
        _textBonusLocalizeStringEvent->RefreshString();
    }
}

// Needs a finished Initialize, or at least its stored model and config. Ownership is tested before
// the purchase limit, so an owned item shows as owned even if its limit would also count as
// reached.
void BaseUIShopItem::UpdateUI() {
    // The snapshot is held for the whole method because `data` is a reference obtained through it.
    MetaModelSnapshot model = _dataModel->Current();
    const ShopPackageData& data = model->GetShopPackageData(_shopPackageId);
    _isSeen = data.IsSeen;
    _isFree = data.IsFreeItem;
    _isSufficientCurrency = model->CanBuyShopPackage(_shopPackageId).IsPurchasable;
    // Must follow the flags above, as the breadcrumb depends on `_isSeen` and, in the base card,
    // on `_isFree`.
    DisplayBreadcrumb();
    SetObtainedItems();
    // Only a package with exactly one item can be owned. A bundle of two cosmetics stays on sale
    // even when the player has both, unless its purchase limit is reached.
    const bool owned = _shopPackageConfig->Items.size() == 1 &&
                       ShopTexts::IsOwnable(_dataModel->Configs().GetEntity(_shopPackageConfig->Items.front().Id).get()) &&
                       model->IsItemOwned(_shopPackageConfig->Items.front().Id);
    if (owned) {
        if (_buyButton)
            _buyButton->SetInteractable(false);
        SetItemOwned();
        return;
    }
    // The button follows the purchase limit and not the player's balance: a package that costs too
    // much can still be tapped, and only its price colour tells the difference.
    const bool purchasable = IsItemPurchasable();
    if (_buyButton)
        _buyButton->SetInteractable(purchasable);
    if (purchasable) {
        SetCost();
    } else {
        SetItemClaimed();
    }
}

// Each pass writes to the same icons, colours and quantity label, so for a package of several
// items the last one decides the icon and the quantity.
void BaseUIShopItem::SetObtainedItems() {
    for (const Item& item : _shopPackageConfig->Items) {
        SetItemRarity(item);
        SetShopItem(item);
        if (_textQuantityLocalizeStringEvent) {
            // Works on a copy, so the authored text keeps its own arguments and can serve as the
            // price text too.
            LocalizedStringRef quantity = _quantityLocalizedString;
            quantity.Arguments = {std::int64_t{item.Amount}};
            quantity.ApplyTo(*_textQuantityLocalizeStringEvent);
        }
    }
}

// An item of rarity None leaves the colours as they are. Any other rarity must have an entry in
// the card's colour list, or this throws; with duplicate entries the first is used.
void BaseUIShopItem::SetItemRarity(const Item& item) {
    const ContentRarity rarity = ItemRarityHelper::GetRarityFromItem(*_dataModel->Current(), item);
    if (rarity == ContentRarity::None) {
        return;
    }
    auto visual = std::find_if(_rarityVisualDataList.begin(), _rarityVisualDataList.end(),
                               [&](const ShopRarityColors& colors) { return colors.rarity == rarity; });
    if (visual == _rarityVisualDataList.end()) {
        throw std::runtime_error(fmt::format("[UIRewardsSummaryItem]: Unable to retrieve visual data for rarity {}",
                                             boost::describe::enum_to_string(rarity, "?")));
    }
    if (_backing)
        _backing->color = visual->labelColor;
    if (_imgPattern)
        _imgPattern->color = visual->color;
    for (auto& image : _imgRaritySubColorItems)
        if (image)
            image->color = visual->subColor;
    for (auto& image : _imgRarityLabelColorItems)
        if (image)
            image->color = visual->labelColor;
    for (auto& image : _imgRarityAccentColorItems)
        if (image)
            image->color = visual->accentColor;
}

// All icon slots and the avatar holder are hidden first, then the record's kind picks the one to
// show, so nothing of a previous item stays visible.
void BaseUIShopItem::SetShopItem(const Item& item) {
    SetShown(_uiIconGeneral, false);
    SetShown(_uiIconPitch, false);
    SetShown(_uiIconSkin, false);
    SetShown(_uiIconBanner, false);
    std::shared_ptr<IConfigEntity> entity = _dataModel->Configs().GetEntity(item.Id);
    const std::string& packageIcon = _shopPackageConfig->ShopPackageIconId;
    // The package's own icon replaces the item's asset but not the slot: a pitch package with its
    // own icon still shows it in the pitch slot. Avatars made from a prefab don't pass through
    // here and ignore that icon.
    auto show = [&](const Ref<UIIcon>& icon, const std::string& asset) {
        if (!icon)
            return;
        icon->GetSceneObject().SetActive(true);
        icon->SetIconAndForget(packageIcon.empty() ? asset : packageIcon, false);
    };
    SetShown(_avatarHolder, false);
    if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(entity.get())) {
        show(_uiIconSkin, celebration->IconNameId);
    } else if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(entity.get())) {
        show(_uiIconGeneral, explosion->IconNameId);
    } else if (auto* pitch = dynamic_cast<const PitchConfig*>(entity.get())) {
        show(_uiIconPitch, pitch->IconNameId);
    } else if (auto* avatar = dynamic_cast<const PlayerAvatarConfig*>(entity.get())) {
        if (avatar->UsePrefab) {
            SetShown(_avatarHolder, true);
            ShowAvatarTemplate(avatar->PrefabAddressableAssetName);
        } else {
            show(_uiIconGeneral, avatar->IconAssetName);
        }
    } else if (dynamic_cast<const CurrencyConfig*>(entity.get()) != nullptr) {
        show(_uiIconGeneral, IconHelper::GetIconId(item.Id, item.Amount));
    } else {
        show(_uiIconGeneral, IconHelper::GetIconId(item.Id, item.Amount));
    }
}

// Puts the avatar prefab under the holder once it has loaded. Each UpdateUI comes through here, so
// an instance already made for the same name is kept instead of being loaded again.
void BaseUIShopItem::ShowAvatarTemplate(const std::string& assetName) {
    if (_avatarAsset && _avatarAssetName == assetName) {
        return;
    }
    ReleaseAvatar();
    // The name is stored before the load starts, because the coroutine compares against it
    // afterwards to learn whether its avatar is still wanted.
    _avatarAssetName = assetName;
    // The lambda captures nothing and takes the card and the name as parameters, since these are
    // copied into the coroutine's frame while captures would die with the temporary lambda at the
    // first suspension.
    [](Ref<BaseUIShopItem> self, std::string name) -> Task<> {
        IAssetManagementFacade& assets = AssetManagementFacade::Instance();
        std::shared_ptr<SceneObject> prototype;
        try {
            prototype = co_await assets.LoadAsset<SceneObject>(AssetKey(name), self->GetDestroyCancellationToken());
        } catch (const OperationCancelled&) {
            assets.UnloadAsset(AssetKey(name));
            throw;
        } catch (const std::exception& error) {
            assets.UnloadAsset(AssetKey(name));
            throw std::runtime_error("Failed to load avatar " + name + " with exception: " + error.what());
        }
        if (!prototype) {
            throw std::runtime_error("Failed to load avatar " + name + " with exception: there is no such asset.");
        }
        // During the wait the card may have been destroyed, released or given another avatar. The
        // loaded asset then has no instance that would release it later, so it is unloaded here.
        if (!self || self->_avatarAssetName != name || !self->_avatarHolder) {
            assets.UnloadAsset(AssetKey(name));
            co_return;
        }
        SceneManager& scenes = *self->GetSceneObject().Manager();
        self->_avatarAsset = scenes.Instantiate(*prototype, self->_avatarHolder.Get());
        self->_avatarAsset->SetActive(true);
    }(Ref<BaseUIShopItem>(this), assetName)
                                                             .Forget();
}

// Destroys the instance and gives back its asset. Without an instance only the name is cleared: a
// load still running sees the changed name and unloads the asset itself, so unloading here as well
// would count twice.
void BaseUIShopItem::ReleaseAvatar() {
    if (_avatarAssetName.empty()) {
        return;
    }
    if (_avatarAsset) {
        if (SceneManager* scenes = _avatarAsset->Manager())
            scenes->Destroy(*_avatarAsset);
        // Must come before the name is cleared below, as the name is the key of the asset.
        AssetManagementFacade::Instance().UnloadAsset(AssetKey(_avatarAssetName));
    }
    _avatarAsset = Ref<SceneObject>();
    _avatarAssetName.clear();
}

// Works on a copy of the text. The given arguments replace whatever the text held, so a call
// without them shows it with none.
void BaseUIShopItem::SetPriceText(const LocalizedStringRef& text, std::vector<FormatArgument> arguments) {
    if (!_textPriceLocalizeStringEvent) {
        return;
    }
    LocalizedStringRef shown = text;
    shown.Arguments = std::move(arguments);
    shown.ApplyTo(*_textPriceLocalizeStringEvent);
}

void BaseUIShopItem::SetPriceColor(const Color& color) {
    if (_textPriceLocalizeStringEvent) {
        if (auto* label = _textPriceLocalizeStringEvent->GetSceneObject().GetComponent<Label>())
            label->color = color;
    }
}

// A store product takes precedence over both the free flag and the soft-currency cost. The overlay
// is hidden first because an earlier update may have shown the card as owned or claimed.
void BaseUIShopItem::SetCost() {
    SetShown(_claimedOverlay, false);
    if (!_shopPackageConfig->IapProductConfigId.empty()) {
        SetShown(_iconPrice, false);
        SetPriceColor(_textDefaultCostColor);
        // The price text is set only when the store's product is found; the icon and colour don't
        // depend on it.
        if (auto product = UIShopHelper::FindStoreProduct(*_dataModel, _shopPackageConfig->IapProductConfigId)) {
            SetPriceText(_storePriceLocalizedString.IsEmpty() ? _quantityLocalizedString : _storePriceLocalizedString,
                         {product->LocalizedPriceString()});
        }
        return;
    }
    // A free package is treated as having no cost, whatever its config lists.
    const std::vector<Item> cost = _isFree ? std::vector<Item>{} : _shopPackageConfig->Cost;
    if (cost.empty()) {
        SetFreePrice();
        return;
    }
    // There is one price label, so with several cost entries the last one is what shows. An entry
    // of amount 0 shows as free.
    for (const Item& item : cost) {
        if (item.Amount == 0) {
            SetFreePrice();
            continue;
        }
        SetShown(_iconPrice, true);
        SetPriceText(_quantityLocalizedString, {std::int64_t{item.Amount}});
        SetPriceColor(_isSufficientCurrency ? _textDefaultCostColor : _textInsufficientCostColor);
        if (_iconPrice)
            _iconPrice->SetIconAndForget(ShopTexts::PriceIconId(item.Id), false);
    }
}

void BaseUIShopItem::SetFreePrice() {
    SetShown(_iconPrice, false);
    SetPriceText(_freeLocalizedString);
    SetPriceColor(_textFreeColor);
}

void BaseUIShopItem::SetItemOwned() {
    SetShown(_claimedOverlay, true);
    SetPriceText(_ownedLocalizeString);
    SetPriceColor(_textDefaultCostColor);
    SetShown(_iconPrice, true);
    if (_iconPrice)
        _iconPrice->SetIconAndForget(TickIcon, false);
}

void BaseUIShopItem::SetItemClaimed() {
    SetShown(_claimedOverlay, true);
    SetPriceText(_claimedLocalizedString);
    SetPriceColor(_textDefaultCostColor);
    SetShown(_iconPrice, true);
    if (_iconPrice)
        _iconPrice->SetIconAndForget(TickIcon, false);
}

// An unlimited package can always be bought. With a limit of 3, two purchases still leave it on
// sale and the third turns it to claimed.
bool BaseUIShopItem::IsItemPurchasable() {
    if (!_shopPackageConfig->IsLimitedCount) {
        return true;
    }
    return _dataModel->Current()->GetShopPackageData(_shopPackageId).TotalPurchasedCount <
           _shopPackageConfig->PurchasableCount;
}

// A free package keeps its breadcrumb even after it has been seen.
void BaseUIShopItem::DisplayBreadcrumb() {
    if (!_uiBreadcrumb) {
        return;
    }
    if (!_isSeen || _isFree) {
        _uiBreadcrumb->ShowUI(true);
    } else {
        _uiBreadcrumb->HideUI();
    }
}

void BaseUIShopItem::HideNameAndType() {
    SetShown(_textItemNameLocalizeStringEvent, false);
    SetShown(_textItemTypeLocalizeStringEvent, false);
}

void UIResourcesShopItem::Initialize(IDataModel* dataModel, const std::string& packageId) {
    BaseUIShopItem::Initialize(dataModel, packageId);
    // Has to follow the base Initialize, which shows both labels again.
    HideNameAndType();
}

void UICharacterPiecesShopItem::Initialize(IDataModel* dataModel, const std::string& packageId) {
    BaseUIShopItem::Initialize(dataModel, packageId);
    HideNameAndType();
}

// Level and shards are read before the base update because that calls IsItemPurchasable, which
// here depends on the level. The arrow comes last, since at the last level it replaces the claimed
// text the base has just set.
void UICharacterPiecesShopItem::UpdateUI() {
    MetaModelSnapshot model = _dataModel->Current();
    const IConfigSource& configs = _dataModel->Configs();
    auto shards = configs.Get<CharacterShardsConfig>(_shopPackageConfig->Items.front().Id);
    auto character = configs.Get<CharacterConfig>(shards->CharacterId);
    _upgradeCostConfig = configs.Get<CharacterUpgradeCostConfig>(character->CharacterUpgradeId);
    const auto& characters = model->GetUserData().CharactersData;
    // Character ids are matched without regard to case. A player without a record for this
    // character makes the update throw.
    auto data = std::find_if(characters.begin(), characters.end(), [&](const auto& c) {
        return TextHelpers::EqualsIgnoringCase(c.Id, shards->CharacterId);
    });
    if (data == characters.end()) {
        throw std::runtime_error("Could not retrieve character data for " + character->Id);
    }
    _characterLevel = data->Level;
    _characterShards = data->ShardsAmount;
    BaseUIShopItem::UpdateUI();
    SetUpgradeArrowVisibility();
}

// Takes the last row of the table as the highest level, so the rows must be in ascending order. A
// missing or empty table counts as not at the maximum.
bool UICharacterPiecesShopItem::IsAtMaxLevel() const {
    return _upgradeCostConfig && !_upgradeCostConfig->UpgradeCostTable.empty() &&
           _characterLevel == _upgradeCostConfig->UpgradeCostTable.back().Level;
}

bool UICharacterPiecesShopItem::IsItemPurchasable() {
    return !IsAtMaxLevel() && BaseUIShopItem::IsItemPurchasable();
}

bool UICharacterPiecesShopItem::IsUpgradeArrowShown() const {
    return _upgradeArrowObject && _upgradeArrowObject->IsActiveSelf();
}

// Adds the package's shards to those the player holds. With 35 held, 20 in the package and a next
// level costing 50, 55 is enough and the arrow shows; with 25 held, 45 is not. The arrow also
// stays hidden once the purchase limit is reached.
void UICharacterPiecesShopItem::SetUpgradeArrowVisibility() {
    if (IsAtMaxLevel()) {
        SetShown(_upgradeArrowObject, false);
        SetPriceText(_maxedLocalizedString);
        return;
    }
    const auto& table = _upgradeCostConfig->UpgradeCostTable;
    auto next = std::find_if(table.begin(), table.end(),
                             [&](const UpgradeLevelCostConfig& row) { return row.Level == _characterLevel + 1; });
    const bool enough =
        next == table.end() || _shopPackageConfig->Items.front().Amount + _characterShards >= next->ShardsCost;
    SetShown(_upgradeArrowObject, IsItemPurchasable() && enough);
}

// The countdown needs both a start and an end date; with either one empty its container is hidden.
void UIOfferShopItem::Initialize(IDataModel* dataModel, const std::string& packageId) {
    BaseUIShopItem::Initialize(dataModel, packageId);
    const bool window = !_shopPackageConfig->StartDateUTC.empty() && !_shopPackageConfig->EndDateUTC.empty();
    if (_uiTimerText)
        _uiTimerText->Initialize(dataModel);
    SetShown(_objTimerContainer, window);
    if (window) {
        const DateTime end = DateTimeHelper::StringToUTCDateTime(_shopPackageConfig->EndDateUTC);
        const std::int64_t left = end.ticks - dataModel->Current()->TimeContext().UtcNowTicks();
        // The final week starts below seven full days: with 6 days left the countdown shows, while
        // at exactly 7 or at 10 it stays hidden if the config limits it to the final week. An end
        // already past gives a negative value and counts as the final week.
        const bool finalWeek = left < std::int64_t{_numDaysInAWeek} * DateTime::kTicksPerDay;
        if (!_shopPackageConfig->IsShowCountdownInFinalWeekOnly || finalWeek) {
            if (_uiTimerText)
                _uiTimerText->ShowUI(end);
        } else {
            SetShown(_objTimerContainer, false);
        }
    }
    // A visual type not in the list keeps the card's current width. The width goes to the layout
    // element and to the rect itself, so that both agree.
    for (const ShopOfferWidth& size : _offerItemSizes) {
        if (size.visualType == _shopPackageConfig->VisualType && _layoutElement) {
            _layoutElement->preferredWidth = size.width;
            if (auto* rect = _layoutElement->GetSceneObject().GetComponent<RectTransform>())
                rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.width);
        }
    }
}

// Runs after the base update and hides the quantity label that the base may have filled.
void UIOfferShopItem::UpdateUI() {
    BaseUIShopItem::UpdateUI();
    SetShown(_objSkinContainer, false);
    SetShown(_textQuantityLocalizeStringEvent, false);
}

void UIOfferShopItem::DeInitialize() {
    if (_uiTimerText)
        _uiTimerText->HideUI();
}

// Unlike the base card, a free offer gets no breadcrumb once seen, and an unseen one shows the
// "new" text.
void UIOfferShopItem::DisplayBreadcrumb() {
    if (!_uiBreadcrumb) {
        return;
    }
    if (_isSeen) {
        _uiBreadcrumb->HideUI();
    } else {
        _uiBreadcrumb->ShowUI(_newLocalizedString);
    }
}

}  // namespace orvo
