// Back home from the rewards screen, the collected coins fly to the top bar's counter as a burst of pooled
// icons, and the counter ends on the new balance. With ORVO_PICTURES set, the flight is saved there
// (ORVO_PICTURES_SIZE for another window size).
#include "front_end_window.h"
#include "engine/ui/ui_icon.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/match/rewards_summary.h"

namespace orvo::test {
namespace {

class HomeRewardFlight : public FrontEndWindow {};

TEST_F(HomeRewardFlight, CollectedCoinsFlyFromTheMiddleToTheCoinCounter) {
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(20);
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_daily_free", "Shop_DailyDeals"}));
    const int coins = Coins();
    // The waiting coins: home opens the rewards screen, whose summary is collected.
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 120));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(RunUntil([&] { return rewards->_UIRewardsSummary->_btnConfirm->IsActiveSelf(); }, 120));
    EXPECT_EQ(rewards->SummaryItems(), std::vector<Item>{Item("Coin", 100)});
    // Drawn from here on, as the game draws every frame: the canvas is laid out at the window's size.
    auto drawnUntil = [&](const std::function<bool()>& done, int frames) {
        for (; frames > 0 && !done(); --frames)
            Frame(nullptr, true);
        return done();
    };
    DrawnFrames(2);
    Tap(SDL_SCANCODE_RETURN);  // collect
    ASSERT_TRUE(drawnUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));

    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->_rewardsFlowController && home->_rewardsFlowController->_UIRewardsScreenSingleItem);
    UIRewardsVFXTweener* tweener = home->_rewardsFlowController->_UIRewardsScreenSingleItem->_vfxTweener.Get();
    ASSERT_NE(tweener, nullptr);
    ASSERT_TRUE(drawnUntil([&] { return tweener->ActiveIcons() >= 12; }, 30));
    EXPECT_EQ(tweener->AssetName(), "Icon_Coin_1");
    for (const Ref<UIIcon>& icon : tweener->ActiveSprites())
        EXPECT_EQ(icon->GetSceneObject().Parent(), &tweener->GetSceneObject());
    DrawnFrames(4);
    Frame("home-coins-leaving.png", true);
    DrawnFrames(18);  // the first land on the counter while the last are on their way
    Frame("home-coins-flying.png", true);
    ASSERT_TRUE(drawnUntil([&] { return !tweener->IsTweening(); }, 90));
    EXPECT_EQ(tweener->ActiveIcons(), 0);
    EXPECT_FALSE(home->_rewardsFlowController->_UIRewardsScreenSingleItem->GetSceneObject().IsActiveSelf());
    Frames(30);  // the counter has counted
    Frame("home-coins-landed.png", true);
    auto* hud = Panel<PlayerCurrencyHUD>("UITopHUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(hud->_hudIconCoins->Text(), std::to_string(Coins()));
}

}  // namespace
}  // namespace orvo::test
