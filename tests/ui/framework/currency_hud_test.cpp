// The shipped coin-and-gem bar: a spend counts down over the decrease clip, a gain waits for the flying
// reward, and a count cancelled by the other currency leaves that currency free to count again.
#include "engine/content/content.h"
#include "engine/ui/clip_animation.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/chrome/ui_hud_icon.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Drives the currency bar inside a running panel manager: amounts go in through the fixture's
// model, and the tests read the shown number frame by frame. SetUp leaves the bar open over the
// home screen with 1500 coins and 40 gems. A drop starts counting as soon as it is published,
// while a rise stays unshown until a reward duration is written to the blackboard.
class CurrencyHudTest : public UIFixture {
protected:
    void SetUp() override {
        model.fixture.Data().Currencies["Coin"] = 1500;
        model.fixture.Data().Currencies["Gem"] = 40;
        model.Publish();
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddPanel("UIShop", PanelType::Screen);
        // The bar is built from the main content, unlike the two panels above, because the tests
        // read its own clips and icons.
        assets.templates["UITopHUD"] = Content::Main().BuildTemplate("ui/hud/UITopHUD");
        Start();
        Open("UIHomeScreen");
        // The result is read with no frame in between, so the open has to finish inside this call.
        // A panel of another type becomes null here and stops at the check below.
        hud = dynamic_cast<PlayerCurrencyHUD*>(manager->OpenUIPanelTask("UITopHUD", false).Result().Get());
        ASSERT_NE(hud, nullptr);
    }
    // Both balances are written and published together, so a test that changes one currency must
    // pass the other's current amount unchanged.
    void SetAmounts(int coins, int gems) {
        model.fixture.Data().Currencies["Coin"] = coins;
        model.fixture.Data().Currencies["Gem"] = gems;
        model.Publish();
    }
    /// The coin numbers shown frame by frame for `seconds`, with the time each first showed.
    std::vector<std::pair<double, int>> Watch(double seconds, const char* currency = "Coin") {
        std::vector<std::pair<double, int>> shown;
        const double end = clock.Time() + seconds;
        while (clock.Time() < end) {
            Frames(1);
            const int amount = hud->ShownAmount(currency);
            // An unchanged number adds no entry, so neighbours differ and the last entry's time is
            // the moment the count landed.
            if (shown.empty() || shown.back().second != amount)
                shown.emplace_back(clock.Time(), amount);
        }
        return shown;
    }
    PlayerCurrencyHUD* hud = nullptr;
};

TEST_F(CurrencyHudTest, ASpendCountsDownOverTheDecreaseClip) {
    EXPECT_EQ(hud->ShownAmount("Coin"), 1500);
    const float clip = hud->_coinsAnimation->ClipLength(hud->_currencyDecreaseAnimClip);
    ASSERT_GT(clip, 0.1f);
    // Taken before the publish, since the count begins there.
    const double start = clock.Time();
    SetAmounts(900, 40);
    EXPECT_TRUE(hud->IsCounting("Coin"));
    // The extra half second shows that the number stays at its target once the clip is over.
    std::vector<std::pair<double, int>> shown = Watch(clip + 0.5);
    ASSERT_GE(shown.size(), 5u);  // many steps, not a jump
    // Watch stores no equal neighbours, so this can fail only on a number that goes up.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i].second, shown[i - 1].second);
    EXPECT_EQ(shown.back().second, 900);
    // A landing is seen only at the end of a frame, hence a tolerance of two frames of 1/60 s.
    EXPECT_NEAR(shown.back().first - start, clip, 2.0 / 60);
    EXPECT_FALSE(hud->IsCounting("Coin"));
    std::int32_t target = 0;
    EXPECT_TRUE(manager->GetBlackboard().TryGetValue(PlayerCurrencyHUD::InstantUpdateCoinsKey, target));
    EXPECT_EQ(target, 900);
}

TEST_F(CurrencyHudTest, AGainWaitsForTheRewardAnimation) {
    SetAmounts(2000, 40);
    Frames(30);
    EXPECT_EQ(hud->ShownAmount("Coin"), 1500);  // not counted until the reward arrives
    // The target of 2000 is already published; this write is what starts the count, here over 0.5
    // s.
    manager->GetBlackboard().SetValue(PlayerCurrencyHUD::RewardAnimationDurationKey,
                                      std::pair<std::string, float>("Coin", 0.5f));
    // Had this value replaced the first, the count would take 3 s and miss 2000 within the one
    // second watched.
    manager->GetBlackboard().SetValue(PlayerCurrencyHUD::RewardAnimationDurationKey,
                                      std::pair<std::string, float>("Coin", 3.0f));  // ignored: counting
    std::vector<std::pair<double, int>> shown = Watch(1.0);
    EXPECT_EQ(shown.back().second, 2000);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i].second, shown[i - 1].second);
    EXPECT_THROW(hud->UpdateCurrencyUsingAnimation("Ticket", 1.0f), std::invalid_argument);
}

TEST_F(CurrencyHudTest, ACancelledCountShowsItsTargetAndIsFreeToCountAgain) {
    SetAmounts(1000, 40);  // coins count down
    Frames(5);
    ASSERT_TRUE(hud->IsCounting("Coin"));
    // Coins stay at 1000, the target they are counting to, so this publish changes only the gems.
    SetAmounts(1000, 90);  // a gem reward arrives: its count cancels the coins' one
    manager->GetBlackboard().SetValue(PlayerCurrencyHUD::RewardAnimationDurationKey,
                                      std::pair<std::string, float>("Gem", 0.5f));
    EXPECT_TRUE(hud->IsCounting("Gem"));
    EXPECT_FALSE(hud->IsCounting("Coin"));
    // No frame has run since the cancel, so the jump to 1000 belongs to the cancel itself.
    EXPECT_EQ(hud->ShownAmount("Coin"), 1000);  // the cancelled count lands on its target
    Watch(1.0, "Gem");
    EXPECT_EQ(hud->ShownAmount("Gem"), 90);
    SetAmounts(800, 90);  // the coins count again
    EXPECT_TRUE(hud->IsCounting("Coin"));
    Watch(1.5);
    EXPECT_EQ(hud->ShownAmount("Coin"), 800);
}

TEST_F(CurrencyHudTest, HidingMidCountShowsTheTargetOnReturnAndTappingOpensTheShop) {
    SetAmounts(700, 40);
    Frames(3);
    manager->CloseUIPanel("UITopHUD");
    // Time passes the end of the count while the bar is closed.
    Watch(1.5);
    Open("UITopHUD");
    EXPECT_EQ(hud->ShownAmount("Coin"), 700);
    ASSERT_TRUE(UIClickWiring::Click(*hud->_hudIconCoins->_BtnHudIcon));
    Frames(1);
    EXPECT_TRUE(Shown("UIShop"));
    // Starts as a different value, so Resources can only have come from the blackboard.
    ShopPartitionType partition = ShopPartitionType::Featured;
    EXPECT_TRUE(manager->GetBlackboard().TryGetValue(PlayerCurrencyHUD::ShopPartitionKey, partition));
    EXPECT_EQ(partition, ShopPartitionType::Resources);
    Ref<SceneObject> coinImage;
    EXPECT_TRUE(manager->GetBlackboard().TryGetValue(PlayerCurrencyHUD::CoinIconTransformKey, coinImage));
    EXPECT_EQ(coinImage.Get(), hud->_hudIconCoins->_imgIcon.Get());
}

}  // namespace
}  // namespace orvo::test
