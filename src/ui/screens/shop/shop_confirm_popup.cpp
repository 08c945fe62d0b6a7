/*
 * Shows the selected shop package and has the player confirm the purchase in two steps. ShowUI
 * reads the selection from the blackboard, checks it against one model snapshot, then fills the
 * reward texts and preview, and after them the price and the purchase panel. The purchase button
 * only opens that panel; the confirm button raises an event with the selection, and buying is left
 * to the subscribers. HideUI removes the selection and clears the subscribers, so both have to be
 * supplied again for the next showing.
 */
#include "ui/screens/shop/shop_confirm_popup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/helpers/text_helpers.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/item_name_helper.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/shop/shop_visibility.h"

namespace orvo {

using ShopVisibility::SetShown;

// The quoted keys are separate from the member names and often differ, as with "quantityText" for
// _quantityLocalizedString, so renaming a member must not change its key.
ORVO_REGISTER(UIShopConfirmPurchasePopup) {
    type.Field("btnPurchasePanelBlocker", &UIShopConfirmPurchasePopup::_btnPurchasePanelBlocker)
        .Field("closeButton", &UIShopConfirmPurchasePopup::_closeButton)
        .Field("itemsPreview", &UIShopConfirmPurchasePopup::_uiItemsPreview)
        .Field("textItemName", &UIShopConfirmPurchasePopup::_textItemNameLocalizeStringEvent)
        .Field("textItemType", &UIShopConfirmPurchasePopup::_textItemTypeLocalizeStringEvent)
        .Field("textDescription", &UIShopConfirmPurchasePopup::_textDescriptionLocalizeStringEvent)
        .Field("purchasePanel", &UIShopConfirmPurchasePopup::_objPurchasePanel)
        .Field("btnPurchase", &UIShopConfirmPurchasePopup::_btnPurchase)
        .Field("btnConfirmPurchase", &UIShopConfirmPurchasePopup::_btnConfirmPurchase)
        .Field("iconPrice", &UIShopConfirmPurchasePopup::_iconPrice)
        .Field("textPrice", &UIShopConfirmPurchasePopup::_textPriceLocalizeStringEvent)
        .Field("textInsufficientCostColor", &UIShopConfirmPurchasePopup::_textInsufficientCostColor)
        .Field("textBubble", &UIShopConfirmPurchasePopup::_textBubblePurchaseLocalizeStringEvent)
        .Field("textConfirm", &UIShopConfirmPurchasePopup::_textConfirmPurchaseLocalizeStringEvent)
        .Field("iconPriceInPurchasePanel", &UIShopConfirmPurchasePopup::_iconPriceInPurchasePanel)
        .Field("quantityText", &UIShopConfirmPurchasePopup::_quantityLocalizedString)
        .Field("confirmPurchaseText", &UIShopConfirmPurchasePopup::_confirmPurchaseLocalizedString)
        .Field("insufficientCurrencyText", &UIShopConfirmPurchasePopup::_insufficientCurrencyLocalizedString)
        .Field("getResourceText", &UIShopConfirmPurchasePopup::_getResourceLocalizedString)
        .Field("expiredText", &UIShopConfirmPurchasePopup::_expiredLocalizedString)
        .Field("expiredConfirmText", &UIShopConfirmPurchasePopup::_expiredConfirmLocalizedString)
        .Field("typeLabels", &UIShopConfirmPurchasePopup::_typeLabels);
}

namespace {

/// The text of an entry with its arguments, in the selected locale; empty for an empty reference.
std::string Resolve(const LocalizedStringRef& text) {
    // Before the localization system is ready the entry key itself stands in for the text, so
    // callers get something readable instead of a failed lookup.
    if (text.IsEmpty())
        return {};
    LocalizationSystem& texts = LocalizationSystem::Main();
    if (!texts.IsInitialized())
        return text.TableEntryReference;
    return texts.GetLocalizedString(text.TableReference, text.TableEntryReference, text.Arguments);
}

}  // namespace

// Each widget is optional, and an unset one simply goes without its handler. The subscriptions are
// kept in members and last across showings until OnDestroy, unlike the confirm event's
// subscribers, which HideUI clears.
void UIShopConfirmPurchasePopup::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_btnPurchasePanelBlocker)
        _blockerClick = _btnPurchasePanelBlocker->onClick.Subscribe(*this, [this] { OnBtnPurchasePanelBlockerClicked(); });
    if (_btnPurchase)
        _purchaseClick = _btnPurchase->onClick.Subscribe(*this, [this] { OnBtnPurchaseClicked(); });
    if (_btnConfirmPurchase)
        _confirmClick = _btnConfirmPurchase->onClick.Subscribe(*this, [this] { OnBtnConfirmPurchaseClicked(); });
    if (_closeButton)
        _closeClick = UIClickWiring::Wire(*_closeButton, [this] { OnCloseButtonClicked(); });
    if (_uiItemsPreview)
        _uiItemsPreview->Initialize(dataModel);
}

// The click handlers capture this, so they are disposed before the base class tears the panel
// down.
void UIShopConfirmPurchasePopup::OnDestroy() {
    _blockerClick.Dispose();
    _purchaseClick.Dispose();
    _confirmClick.Dispose();
    _closeClick.Dispose();
    _onConfirmPurchaseEvent.Clear();
    UIPanel::OnDestroy();
}

// Reads the scene object's own active flag, so there is no second copy of the state to keep in
// step; without an authored panel the answer is false.
bool UIShopConfirmPurchasePopup::IsPurchasePanelShown() const {
    return _objPurchasePanel && _objPurchasePanel->IsActiveSelf();
}

void UIShopConfirmPurchasePopup::OnBtnPurchaseClicked() {
    SetShown(_objPurchasePanel, true);
}

void UIShopConfirmPurchasePopup::OnBtnPurchasePanelBlockerClicked() {
    SetShown(_objPurchasePanel, false);
}

// Raised whether or not the player can pay; a subscriber can tell the two apart through
// PurchaseResult().
void UIShopConfirmPurchasePopup::OnBtnConfirmPurchaseClicked() {
    const ShopPurchaseDataStruct data = _currentPackageData;  // a handler may close the popup
    _onConfirmPurchaseEvent.Invoke(data);
}

// The order matters: the selection is read first because every lookup below uses its PackageId,
// and _purchaseShopPackageResult must be set before SetupPurchaseValue reads it.
void UIShopConfirmPurchasePopup::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().TryGetValue(SelectedShopPackageDataBlackboardKey, _currentPackageData);
    // Config, affordability and player record all come from this one snapshot, so they describe
    // the same state of the model.
    MetaModelSnapshot model = m_DataModel->Current();
    _shopPackageConfig = model->GetShopPackageConfig(_currentPackageData.PackageId);
    // SetupRewardItem takes Items.front() unchecked, so an empty list has to be refused here.
    if (_shopPackageConfig->Items.empty()) {
        throw std::runtime_error("ShopPackageConfig's Items of " + _shopPackageConfig->Id + " is invalid!");
    }
    // The popup object is reused, so a purchase panel left open by the previous showing is closed
    // again.
    SetShown(_objPurchasePanel, false);
    _purchaseShopPackageResult = model->CanBuyShopPackage(_currentPackageData.PackageId);
    // The player's record of the package, its id compared ignoring case as the strip's ids may differ.
    const auto& packages = model->GetUserData().ShopData.ShopPackagesData;
    auto data = std::find_if(packages.begin(), packages.end(), [&](const ShopPackageData& package) {
        return TextHelpers::EqualsIgnoringCase(package.Id, _currentPackageData.PackageId);
    });
    if (data == packages.end())
        throw std::runtime_error("Shop package id '" + _currentPackageData.PackageId + "' is not found in the Player Data!");
    SetupRewardItem();
    // A free item is passed on with an empty cost, which is displayed as a price of 0 whatever the
    // config asks: a Cost of 50 still shows 0.
    SetupPurchaseValue(data->IsFreeItem ? std::vector<Item>{} : _shopPackageConfig->Cost);
}

void UIShopConfirmPurchasePopup::HideUI() {
    UIPanel::HideUI();
    // Only the two goal previews have something to unload; the kind on display decides which
    // unload call is made.
    if (_uiItemsPreview) {
        if (_uiItemsPreview->Shown() == ShopPreviewKind::GoalCelebration)
            _uiItemsPreview->UnloadLightingScene();
        else if (_uiItemsPreview->Shown() == ShopPreviewKind::GoalExplosion)
            _uiItemsPreview->UnloadGoalExplosionPreview();
    }
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().Remove(SelectedShopPackageDataBlackboardKey);
    // Dropping the subscribers here keeps a handler added for one package from also firing for the
    // next one.
    _onConfirmPurchaseEvent.Clear();
}

// Fills the name, type, description and preview from the package's first item; further items are
// not looked at. The entity is kept in a member, which keeps the raw pointer used below valid.
void UIShopConfirmPurchasePopup::SetupRewardItem() {
    if (_uiItemsPreview)
        _uiItemsPreview->HideAllPreviews();
    const Item& item = _shopPackageConfig->Items.front();
    _rewardItemConfigEntityBase = m_DataModel->Configs().GetEntity(item.Id);
    const IConfigEntity* entity = _rewardItemConfigEntityBase.get();
    LocalizedStringRef description(_shopTableId, _shopPackageConfig->PackageDescLocalizedId);
    if (_uiItemsPreview) {
        // The entity's concrete type selects the preview and the first matching cast wins. An
        // entity of another type gets no preview, since all were hidden above. The celebration
        // preview is a task that is started and not awaited, so this method goes on before it has
        // finished.
        if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(entity))
            _uiItemsPreview->ShowGoalCelebrationPreview(*celebration).Forget();
        else if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(entity))
            _uiItemsPreview->ShowGoalExplosionPreview(*explosion);
        else if (auto* pitch = dynamic_cast<const PitchConfig*>(entity))
            _uiItemsPreview->ShowPitchPreview(*pitch);
        else if (auto* avatar = dynamic_cast<const PlayerAvatarConfig*>(entity))
            _uiItemsPreview->ShowAvatarPreview(*avatar);
        else if (auto* currency = dynamic_cast<const CurrencyConfig*>(entity))
            _uiItemsPreview->ShowCurrencyPreview(*_shopPackageConfig, *currency, item.Amount);
    }
    // Kept apart from the preview chain so that the description still gets its amount when no
    // preview widget is set. For 500 of a currency, the text receives 500 as its only argument.
    if (dynamic_cast<const CurrencyConfig*>(entity) != nullptr)
        description.Arguments = {std::int64_t{item.Amount}};
    if (_textItemNameLocalizeStringEvent)
        ShopTexts::PackageName(*_shopPackageConfig, entity, item.Amount).ApplyTo(*_textItemNameLocalizeStringEvent);
    const LocalizedStringRef* label = _typeLabels.For(entity);
    // An entity without a type label hides the line, so the previous package's type cannot remain
    // visible.
    SetShown(_textItemTypeLocalizeStringEvent, label != nullptr);
    if (label != nullptr && _textItemTypeLocalizeStringEvent)
        label->ApplyTo(*_textItemTypeLocalizeStringEvent);
    if (_textDescriptionLocalizeStringEvent)
        description.ApplyTo(*_textDescriptionLocalizeStringEvent);
}

// Works on a copy, so the authored reference keeps its own arguments for the next use. The
// resolved text is stored even when there is no label, which lets BubbleText() answer without the
// widget.
void UIShopConfirmPurchasePopup::SetBubble(const LocalizedStringRef& text, std::vector<FormatArgument> arguments) {
    LocalizedStringRef shown = text;
    shown.Arguments = std::move(arguments);
    _bubbleText = Resolve(shown);
    if (_textBubblePurchaseLocalizeStringEvent)
        shown.ApplyTo(*_textBubblePurchaseLocalizeStringEvent);
}

void UIShopConfirmPurchasePopup::SetConfirm(const LocalizedStringRef& text, std::vector<FormatArgument> arguments) {
    LocalizedStringRef shown = text;
    shown.Arguments = std::move(arguments);
    if (_textConfirmPurchaseLocalizeStringEvent)
        shown.ApplyTo(*_textConfirmPurchaseLocalizeStringEvent);
}

// Fills the price and the purchase panel for one of three outcomes: purchasable, not purchasable
// with nothing missing, or short of a resource. It depends on _purchaseShopPackageResult for the
// outcome and on the cost only for the price shown.
void UIShopConfirmPurchasePopup::SetupPurchaseValue(const std::vector<Item>& cost) {
    const bool purchasable = _purchaseShopPackageResult.IsPurchasable;
    // Only the first cost entry is displayed; an empty list becomes 0 of "Coin", so the icons and
    // the text still have something to show.
    const Item price = cost.empty() ? Item{"Coin", 0} : cost.front();
    for (const Ref<UIIcon>& icon : {_iconPrice, _iconPriceInPurchasePanel}) {
        if (icon)
            icon->SetIconAndForget(ShopTexts::PriceIconId(price.Id));
    }
    if (_textPriceLocalizeStringEvent) {
        LocalizedStringRef text = _quantityLocalizedString;
        text.Arguments = {std::int64_t{price.Amount}};
        text.ApplyTo(*_textPriceLocalizeStringEvent);
    }
    if (_btnPurchase) {
        if (SceneObject* labelObject = _btnPurchase->GetSceneObject().FindChild("Label")) {
            // The colour is set in both cases, because a label tinted for an unaffordable package
            // would otherwise stay tinted for the next, affordable one.
            if (auto* label = labelObject->GetComponent<Label>())
                label->color = purchasable ? Color(0, 0, 0, 1) : _textInsufficientCostColor;
        }
    }
    if (purchasable) {
        SetBubble(_confirmPurchaseLocalizedString);
        // On a purchasable package the confirm button carries the price itself, in the same text
        // as the price label.
        SetConfirm(_quantityLocalizedString, {std::int64_t{price.Amount}});
        return;
    }
    if (_purchaseShopPackageResult.MissingItemsForPaying.empty()) {
        // Expired (or no longer on sale) since the strip was built: nothing is missing to name.
        SetBubble(_expiredLocalizedString);
        SetConfirm(_expiredConfirmLocalizedString);
        return;
    }
    // Only the first missing item is named, even when several are short.
    const Item& missing = _purchaseShopPackageResult.MissingItemsForPaying.front();
    std::shared_ptr<IConfigEntity> record;
    // A missing item whose config lookup throws must not stop the popup from opening: the record
    // stays null and the texts are still built.
    try {
        record = m_DataModel->Configs().GetEntity(missing.Id);
    } catch (const std::exception&) {
    }
    // The resource is named as such ("Gems"), not as an amount of it: the amount is in the message.
    std::string resource = Resolve(ItemNameHelper::GetItemNameLocalizedString(
        dynamic_cast<const ConfigEntityBase*>(record.get()), 0));
    // With no resolvable name the raw item id is shown, so the message never has a blank where the
    // resource belongs.
    if (resource.empty())
        resource = missing.Id;
    // The entry key is the fallback and is replaced only once the localization system is ready and
    // the reference names an entry.
    std::string bubble = _insufficientCurrencyLocalizedString.TableEntryReference;
    LocalizationSystem& texts = LocalizationSystem::Main();
    if (texts.IsInitialized() && !_insufficientCurrencyLocalizedString.IsEmpty()) {
        // This entry takes its values by name, which SetBubble does not support, so the text is
        // filled here. With a missing.Amount of 40 and the resource "Gems", amount becomes 40 and
        // resource becomes "Gems".
        bubble = texts.GetLocalizedString(_insufficientCurrencyLocalizedString.TableReference,
                                          _insufficientCurrencyLocalizedString.TableEntryReference, {},
                                          {{_amountParam, std::int64_t{missing.Amount}}, {_resourceParam, resource}});
    }
    _bubbleText = bubble;
    if (_textBubblePurchaseLocalizeStringEvent) {
        // The filled text itself: the label shows its arguments when it names no entry.
        _textBubblePurchaseLocalizeStringEvent->SetEntry("", "");
        _textBubblePurchaseLocalizeStringEvent->SetArguments({bubble});
        _textBubblePurchaseLocalizeStringEvent->RefreshString();
    }
    SetConfirm(_getResourceLocalizedString, {resource});
}

}  // namespace orvo
