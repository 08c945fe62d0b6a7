// The coin-and-gem bar at the top of the front end. A spend counts the number down over the decrease clip's
// length at once; a gain waits until a flying reward posts "RewardAnimationDuration" for that currency, so
// the number rises when the reward arrives. One count runs at a time: a count of the other currency cancels
// it; the cancelled currency shows its amount at once and is back at rest, free to count again.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class ClipAnimation;
class Tween;
class UIHudIcon;

class PlayerCurrencyHUD : public UIPanel {
public:
    static constexpr const char* CoinIconTransformKey = "HUDCoinIconTransform";
    static constexpr const char* GemIconTransformKey = "HUDGemIconTransform";
    static constexpr const char* InstantUpdateCoinsKey = "InstantUpdateCoins";
    static constexpr const char* InstantUpdateGemsKey = "InstantUpdateGems";
    static constexpr const char* RewardAnimationDurationKey = "RewardAnimationDuration";
    static constexpr const char* ShopPartitionKey = "ShopPartitionTypeToGoBlackboardKey";

    std::string GetPanelName() const override { return "UITopHUD"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;

    /// Starts a count of one currency toward the player's amount. Throws for a currency the bar has not.
    void UpdateCurrencyUsingAnimation(const std::string& currencyType, float animDuration);

    bool IsCounting(const std::string& currency) const;
    /// The number the currency's icon shows.
    int ShownAmount(const std::string& currency) const;

    const std::vector<std::string> SupportedCurrencies{"Gem", "Coin"};

    Ref<UIHudIcon> _hudIconGems, _hudIconCoins;
    Ref<ClipAnimation> _gemsAnimation, _coinsAnimation;
    std::string _currencyIncreaseAnimClip = "CurrencyIncrease";
    std::string _currencyDecreaseAnimClip = "CurrencyDecrease";
    std::string _currencyResetAnimClip = "CurrencyReset";

protected:
    /// Stores the icon image objects under the keys, each only when absent.
    void StoreIconTransforms(const char* coinKey, const char* gemKey);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UIHudIcon* IconOf(const std::string& currency) const;
    ClipAnimation* AnimationOf(const std::string& currency) const;
    const char* InstantUpdateKeyOf(const std::string& currency) const;
    int CurrentAmount(const std::string& currency) const;
    void RunCount(const std::string& currency, int from, int to, float seconds);
    void ReturnToRest(const std::string& currency);
    void OnRewardAnimationDuration(const BlackboardValue& value);
    void OpenShop();

    std::map<std::string, bool> _isAnimatingCurrency;
    std::shared_ptr<Tween> _motionHandle;
    std::string _motionCurrency;  // the currency the running count is for
    UiBlackboardListener _rewardListener;
    Disposable _textFieldFocus;
    Disposable _gemClick, _coinClick;

    ORVO_TYPE(PlayerCurrencyHUD, UIPanel);
};

/// The shop's variant: the same bar, its icon transforms under the shop's own keys too.
class ShopCurrencyHUD : public PlayerCurrencyHUD {
public:
    static constexpr const char* CoinIconTransformKey = "ShopHUDCoinIconTransform";
    static constexpr const char* GemIconTransformKey = "ShopHUDGemIconTransform";

    std::string GetPanelName() const override { return "UIShopHUD"; }
    void Initialize(IDataModel* dataModel) override;

private:
    ORVO_TYPE(ShopCurrencyHUD, PlayerCurrencyHUD);
};

}  // namespace orvo
