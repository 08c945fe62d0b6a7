/*
 * Keeps the two icon numbers in step with the player's amounts, using the icon's own text as the
 * record of what is shown. Drops noticed by UpdateUI and rewards heard on the blackboard both go
 * through UpdateCurrencyUsingAnimation, which marks the currency as counting and lets RunCount
 * drive the text with a tween. The mark is cleared when that tween completes or when the other
 * currency's count cancels it. Initialize must run before any count, because it fills the map that
 * decides which currencies are accepted.
 */
#include "ui/framework/chrome/player_currency_hud.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/clip_animation.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/chrome/ui_hud_icon.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(PlayerCurrencyHUD) {
    type.Field("hudIconGems", &PlayerCurrencyHUD::_hudIconGems)
        .Field("hudIconCoins", &PlayerCurrencyHUD::_hudIconCoins)
        .Field("gemsAnimation", &PlayerCurrencyHUD::_gemsAnimation)
        .Field("coinsAnimation", &PlayerCurrencyHUD::_coinsAnimation)
        .Field("increaseClip", &PlayerCurrencyHUD::_currencyIncreaseAnimClip)
        .Field("decreaseClip", &PlayerCurrencyHUD::_currencyDecreaseAnimClip)
        .Field("resetClip", &PlayerCurrencyHUD::_currencyResetAnimClip);
}
ORVO_REGISTER(ShopCurrencyHUD) {}

// Every name other than "Gem" maps to the coin icon, so an unsupported currency has to be turned
// away before it gets here. The result may be null.
UIHudIcon* PlayerCurrencyHUD::IconOf(const std::string& currency) const {
    return currency == "Gem" ? _hudIconGems.Get() : _hudIconCoins.Get();
}

ClipAnimation* PlayerCurrencyHUD::AnimationOf(const std::string& currency) const {
    return currency == "Gem" ? _gemsAnimation.Get() : _coinsAnimation.Get();
}

const char* PlayerCurrencyHUD::InstantUpdateKeyOf(const std::string& currency) const {
    return currency == "Gem" ? InstantUpdateGemsKey : InstantUpdateCoinsKey;
}

int PlayerCurrencyHUD::CurrentAmount(const std::string& currency) const {
    if (m_DataModel == nullptr || !m_DataModel->Current())
        return 0;
    return m_DataModel->Current()->GetCurrencyAmountByType(currency);
}

// Parses the number back out of the icon's text. Parsing stops at the first character that is not
// a digit, so "1,250" would read as 1; the text must stay in the plain form std::to_string writes.
// Empty or unparsable text, or a missing icon, gives 0.
int PlayerCurrencyHUD::ShownAmount(const std::string& currency) const {
    UIHudIcon* icon = IconOf(currency);
    const std::string text = icon != nullptr ? icon->Text() : std::string();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool PlayerCurrencyHUD::IsCounting(const std::string& currency) const {
    // Looks up with find rather than operator[], which would insert the name and so make
    // UpdateCurrencyUsingAnimation accept it as supported.
    auto found = _isAnimatingCurrency.find(currency);
    return found != _isAnimatingCurrency.end() && found->second;
}

void PlayerCurrencyHUD::StoreIconTransforms(const char* coinKey, const char* gemKey) {
    Blackboard* board = UiBlackboard();
    if (board == nullptr)
        return;
    if (!board->ContainsKey(coinKey) && _hudIconCoins && _hudIconCoins->_imgIcon)
        board->SetValue(coinKey, _hudIconCoins->_imgIcon);
    if (!board->ContainsKey(gemKey) && _hudIconGems && _hudIconGems->_imgIcon)
        board->SetValue(gemKey, _hudIconGems->_imgIcon);
}

void PlayerCurrencyHUD::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_hudIconGems)
        _gemClick = _hudIconGems->HudIconSelectedEvent.Subscribe([this] { OpenShop(); });
    if (_hudIconCoins)
        _coinClick = _hudIconCoins->HudIconSelectedEvent.Subscribe([this] { OpenShop(); });
    StoreIconTransforms(CoinIconTransformKey, GemIconTransformKey);
    // Writes the amounts directly, so the first comparison with the model finds no difference to
    // count. The map entry made for each currency is also what marks it as supported.
    for (const std::string& currency : SupportedCurrencies) {
        if (UIHudIcon* icon = IconOf(currency))
            icon->SetUIText(std::to_string(CurrentAmount(currency)));
        _isAnimatingCurrency[currency] = false;
    }
}

void PlayerCurrencyHUD::OnEnable() {
    UIPanel::OnEnable();
    _rewardListener.Listen(RewardAnimationDurationKey,
                           [this](const BlackboardValue& value) { OnRewardAnimationDuration(value); });
}

void PlayerCurrencyHUD::OnDisable() {
    _rewardListener.Stop();
    UIPanel::OnDisable();
}

void PlayerCurrencyHUD::OnRewardAnimationDuration(const BlackboardValue& value) {
    std::pair<std::string, float> reward;
    if (!value.Read(reward))
        return;
    // Filters the name first because UpdateCurrencyUsingAnimation throws for a currency it does
    // not know.
    if (reward.first == "Coin" || reward.first == "Gem")
        UpdateCurrencyUsingAnimation(reward.first, reward.second);
}

void PlayerCurrencyHUD::ShowUI() {
    if (Ref<UIInputManager> input = UIInputManager::Instance()) {
        _textFieldFocus = input->UITextInputFieldSelectionChangedEvent.Subscribe(
            [this](bool focused) { SetInputShortcutActive(!focused); });
    }
    Blackboard* board = UiBlackboard();
    for (const std::string& currency : SupportedCurrencies) {
        // A currency in mid-count keeps its running clip and text.
        if (IsCounting(currency))
            continue;
        if (_hudIconGems)
            _hudIconGems->SetVisibleCurrencyIncrementVisuals(false);
        if (_hudIconCoins)
            _hudIconCoins->SetVisibleCurrencyIncrementVisuals(false);
        if (ClipAnimation* animation = AnimationOf(currency))
            animation->Play(_currencyResetAnimClip);
        std::int32_t target = 0;
        // The key holds the target of the last count. If the icon shows something else, that count
        // did not reach its end and the text jumps to the present amount. A gain still waiting for
        // its reward is left alone: with a last target of 500, 500 shown and 600 owned, the icon
        // stays at 500.
        if (board != nullptr && board->TryGetValue(InstantUpdateKeyOf(currency), target) &&
            target != ShownAmount(currency)) {
            if (UIHudIcon* icon = IconOf(currency))
                icon->SetUIText(std::to_string(CurrentAmount(currency)));
        }
    }
    UIPanel::ShowUI();
}

void PlayerCurrencyHUD::HideUI() {
    UIPanel::HideUI();
    if (_hudIconGems)
        _hudIconGems->SetVisibleCurrencyIncrementVisuals(false);
    if (_hudIconCoins)
        _hudIconCoins->SetVisibleCurrencyIncrementVisuals(false);
    _textFieldFocus.Dispose();
}

void PlayerCurrencyHUD::UpdateUI(const IReadMetaGameModel& model) {
    for (const std::string& currency : SupportedCurrencies) {
        // Compares with the shown number, not with an earlier model. With 500 shown, a model
        // amount of 450 starts a count down, while 600 starts nothing here. Without an animation
        // the duration is 0.
        if (model.GetCurrencyAmountByType(currency) < ShownAmount(currency)) {
            ClipAnimation* animation = AnimationOf(currency);
            UpdateCurrencyUsingAnimation(
                currency, animation != nullptr ? animation->ClipLength(_currencyDecreaseAnimClip) : 0);
        }
    }
}

void PlayerCurrencyHUD::UpdateCurrencyUsingAnimation(const std::string& currencyType, float animDuration) {
    if (_isAnimatingCurrency.find(currencyType) == _isAnimatingCurrency.end()) {
        throw std::invalid_argument("[PlayerCurrencyHUD]: Trying to animate non-supported currency " +
                                    currencyType + ". This shouldn't happen!");
    }
    // A request for a currency already counting is dropped, so repeated UpdateUI calls during a
    // count down do not restart it.
    if (_isAnimatingCurrency[currencyType])
        return;
    const int from = ShownAmount(currencyType);
    const int to = CurrentAmount(currencyType);
    // Returns before the mark is set, since without a tween nothing would clear it again.
    if (from == to)
        return;
    _isAnimatingCurrency[currencyType] = true;
    // Records the target for ShowUI to compare with the shown number.
    if (Blackboard* board = UiBlackboard())
        board->SetValue(InstantUpdateKeyOf(currencyType), static_cast<std::int32_t>(to));
    RunCount(currencyType, from, to, animDuration);
}

void PlayerCurrencyHUD::RunCount(const std::string& currency, int from, int to, float seconds) {
    // The running count is for the other currency, because the caller turns away a currency that
    // is already counting.
    if (_motionHandle && _motionHandle->IsActive()) {
        // One count at a time: the cancelled one shows its amount, goes back to rest and may count again.
        const std::string cancelled = _motionCurrency;
        _motionHandle->Kill(false);
        _motionHandle.reset();
        // Has to come before the new count's visuals are switched on below, because ReturnToRest
        // hides the increment visuals of both icons.
        ReturnToRest(cancelled);
        if (UIHudIcon* cancelledIcon = IconOf(cancelled))
            cancelledIcon->SetUIText(std::to_string(CurrentAmount(cancelled)));
        _isAnimatingCurrency[cancelled] = false;
    }
    if (ClipAnimation* animation = AnimationOf(currency)) {
        animation->Stop();
        animation->Play(from < to ? _currencyIncreaseAnimClip : _currencyDecreaseAnimClip);
    }
    UIHudIcon* icon = IconOf(currency);
    if (from < to && icon != nullptr)
        icon->SetVisibleCurrencyIncrementVisuals(true);
    _motionCurrency = currency;
    // The tween's callback holds a Ref and tests it at each step, so it does not depend on the raw
    // pointer staying valid.
    Ref<UIHudIcon> iconRef(icon);
    _motionHandle =
        Tween::Float(static_cast<float>(from), static_cast<float>(to), seconds, [iconRef](float value) {
            // Rounds to the nearest whole number, so 94.6 shows as 95. ShownAmount reads these
            // in-between values while the count runs.
            if (iconRef)
                iconRef->SetUIText(std::to_string(static_cast<int>(std::lround(value))));
        });
    // The currency is captured by copy because the parameter is a reference, which may point to a
    // caller's local that is gone when the tween ends.
    _motionHandle->OnComplete([this, currency] {
        ReturnToRest(currency);
        _isAnimatingCurrency[currency] = false;
        _motionHandle.reset();
    });
}

// Hides the increment visuals on both icons but plays the reset clip only for the given currency.
// It leaves the counting mark to the caller.
void PlayerCurrencyHUD::ReturnToRest(const std::string& currency) {
    if (_hudIconGems)
        _hudIconGems->SetVisibleCurrencyIncrementVisuals(false);
    if (_hudIconCoins)
        _hudIconCoins->SetVisibleCurrencyIncrementVisuals(false);
    if (ClipAnimation* animation = AnimationOf(currency)) {
        animation->Stop();
        animation->Play(_currencyResetAnimClip);
    }
}

void PlayerCurrencyHUD::OpenShop() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    // Set before the panel opens, so the shop can find the wanted partition as it opens.
    manager->GetBlackboard().SetValue(ShopPartitionKey, ShopPartitionType::Resources);
    manager->OpenUIPanel("UIShop");
}

void PlayerCurrencyHUD::OnDestroy() {
    // The completion callback captures this, so the tween must not outlive the panel.
    if (_motionHandle)
        _motionHandle->Kill(false);
    _motionHandle.reset();
    _gemClick.Dispose();
    _coinClick.Dispose();
    _textFieldFocus.Dispose();
    UIPanel::OnDestroy();
}

void ShopCurrencyHUD::Initialize(IDataModel* dataModel) {
    PlayerCurrencyHUD::Initialize(dataModel);
    // The key names here are the shop's own constants, which hide the base class's. The base
    // Initialize has already stored the icons under the base keys, so this second call adds the
    // shop's pair.
    StoreIconTransforms(CoinIconTransformKey, GemIconTransformKey);
}

}  // namespace orvo
