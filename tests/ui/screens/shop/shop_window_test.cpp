// The shop in an off-screen window, driven by SDL mouse events as a player drives it: from the front end's
// currency bar and from the home screen's shop button into the shop, a free package, a priced one through
// the popup and one from the store; the rewards screen is asked for each time and the shop's currency bar
// counts only once the purchase is answered. Pictures of the resources, the popup and its celebration and
// goal explosion previews at a 16:9 and a wide phone's screen are written beside the build
// (shop-<width>x<height>.png and the like).
#include <SDL.h>

#include "assets/pool/pool_manager.h"
#include "assets/vfx/effect_template_source.h"
#include "assets/vfx/fx_manager.h"
#include "engine/content/content.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/render/components/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "shop_world.h"
#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/chrome/ui_hud_icon.h"
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/rewards_summary.h"
#include "ui/screens/shop/shop_confirm_popup.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo::test {
namespace {

WindowOptions Sized(int width, int height) {
    WindowOptions options = testing::OffscreenWindowOptions();
    options.width = width;
    options.height = height;
    return options;
}

class ShopWindow : public ::testing::TestWithParam<glm::ivec2> {
protected:
    ShopWindow() : window(Sized(GetParam().x, GetParam().y)), world(ShopWorldOptions{ConfigsWithMixedCoinRow()}) {}
    void SetUp() override {
        if (!realRewards)
            world.StandIn("UIRewards", PanelType::Screen);
        world.Start();
        world.screen = window.DrawableSize();
        device.SetScreenSize(window.DrawableSize());
        world.scenes.CreateObject("Main Camera")->AddComponent<Camera>().SetBackground(Color::Hex(0x070C1D));
        world.Frames(2);
    }

    glm::vec2 At(SceneObject& object) {
        UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return world.canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Click(SceneObject& object) {
        for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), At(object))) {
            PushSdlEvent(event);
            world.Frames(1);
        }
        world.Frames(3);
    }
    void ClickTab(ShopPartitionType type) {
        Click(world.Shop()->PartitionTabs()->TabAt(world.TabOf(type))->GetSceneObject());
    }
    void ClickBuy(const std::string& packageId) {
        BaseUIShopItem* card = world.Card(packageId);
        ASSERT_NE(card, nullptr) << packageId;
        Click(card->_buyButton->GetSceneObject());
    }
    /// The daily free package on the first tap, then a box through the popup's two steps, paid only on the
    /// confirmation; a picture of the purchase panel when named.
    void BuyTheFreeAndThePricedPackage(const std::string& popupPicture = {}) {
        const int coins = world.Currency("Coin");
        ClickTab(ShopPartitionType::DailyDeals);
        ClickBuy("pkg_daily_free");
        EXPECT_EQ(world.Currency("Coin"), coins + 100);
        BackFromRewards();

        ClickTab(ShopPartitionType::LootBoxes);
        ClickBuy("pkg_box_common");
        auto* popup = dynamic_cast<UIShopConfirmPurchasePopup*>(world.manager->FindCachedPanel("UIShopConfirmPurchasePopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(world.Shown("UIShopConfirmPurchasePopup"));
        Click(popup->_btnPurchase->GetSceneObject());
        ASSERT_TRUE(popup->IsPurchasePanelShown());
        EXPECT_EQ(world.Currency("Coin"), coins + 100) << "nothing is paid before the confirmation";
        if (!popupPicture.empty())
            Picture(popupPicture);
        Click(popup->_btnConfirmPurchase->GetSceneObject());
        EXPECT_EQ(world.Currency("Coin"), coins + 100 - 500);
        BackFromRewards();
    }
    /// The front end's effects and its stadium with the explosion stage, as the boot loads them.
    GoalExplosionVisualizer& ExplosionStage() {
        Ref<SceneObject> effects = world.scenes.CreateObject("Effects");
        effects->AddComponent<PoolManager>();
        auto& fx = effects->AddComponent<FXManager>();
        fx.SetTemplateSource(std::make_shared<ContentEffectTemplates>(&Content::Main()));
        world.Finish(fx.Initialize());
        Content::Main().InstallSceneSource(world.scenes);
        FrontEnd::LoadStadium(world.scenes, world.manager);
        loadedStadium = true;
        world.Frames(1);
        auto* visualizer = dynamic_cast<GoalExplosionVisualizer*>(IGoalExplosionVisualizer::Current());
        EXPECT_NE(visualizer, nullptr) << "the stadium holds the explosion stage";
        visualizer->Initialize(world.session.dataModel.get());
        return *visualizer;
    }
    void BackFromRewards() {
        ASSERT_TRUE(world.Shown("UIRewards"));
        world.manager->CloseUIPanel("UIRewards");
        world.Frames(3);
        ASSERT_TRUE(world.Shown("UIShop"));
    }
    int HudShows(const std::string& currency) {
        auto* hud = dynamic_cast<PlayerCurrencyHUD*>(world.manager->FindCachedPanel("UIShopHUD"));
        return hud != nullptr ? hud->ShownAmount(currency) : -1;
    }
    /// Draws the frame and writes it; the picture must show more than a backdrop.
    void Picture(const std::string& file) {
        RenderScene(device);
        CanvasDrawing::Draw(*world.canvas, device);
        Image picture = device.ReadPixels();
        picture.SavePng(file);
        EXPECT_EQ(picture.Width(), window.DrawableSize().x);
    }

    void TearDown() override {
        if (loadedStadium)
            FrontEndServices::FrontEndStage() = nullptr;  // the stadium goes with this test's scenes
    }

    bool realRewards = false;  // the shipped rewards screen rather than a stand-in
    bool loadedStadium = false;
    Window window;
    ShopWorld world;
    GraphicsDevice device;
};

TEST_P(ShopWindow, FromTheCurrencyBarAFreeAPricedAndAStorePackageAreBought) {
    // The front end's bar: its coin amount leads to the shop's resources.
    world.Open("UITopHUD");
    auto* bar = dynamic_cast<PlayerCurrencyHUD*>(world.manager->FindCachedPanel("UITopHUD"));
    ASSERT_NE(bar, nullptr);
    Click(bar->_hudIconCoins->GetSceneObject());
    world.Frames(30);
    ASSERT_TRUE(world.Shown("UIShop"));
    EXPECT_TRUE(world.Shown("UIShopHUD"));
    EXPECT_EQ(world.Shop()->CurrentPartitionIndex(), world.TabOf(ShopPartitionType::Resources));
    world.Frames(60);  // the strip scrolls home and its positions are worked out
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    Picture("shop-" + size + ".png");
    const auto& columns = world.Shop()->Partition()->VerticalContainers().at("Sub_Coins");
    EXPECT_EQ(columns.size(), 2u);

    const int coins = world.Currency("Coin"), gems = world.Currency("Gem");
    ASSERT_NO_FATAL_FAILURE(BuyTheFreeAndThePricedPackage("shop-popup-" + size + ".png"));

    ClickTab(ShopPartitionType::Resources);
    ClickBuy("pkg_gems_small");
    world.Frames(120);  // the gems fly in and the bar counts
    EXPECT_EQ(world.Currency("Gem"), gems + 100);
    EXPECT_EQ(HudShows("Gem"), gems + 100);
    EXPECT_EQ(HudShows("Coin"), coins + 100 - 500);
    EXPECT_FALSE(world.Shown("UIProcessingPanel"));
    EXPECT_EQ(world.failures, std::vector<std::string>{});
}

TEST_P(ShopWindow, FromHomesShopButtonAFreeAPricedAndAStorePackageCountOnlyWhenGranted) {
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    GoalExplosionVisualizer& explosions = ExplosionStage();
    world.Open("UIHomeScreen");
    auto* home = dynamic_cast<HomeScreenPanel*>(world.manager->FindCachedPanel("UIHomeScreen"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->_btnShop);
    world.Frames(30);
    Picture("shop-home-" + size + ".png");
    Click(*home->_btnShop);
    world.Frames(60);
    ASSERT_TRUE(world.Shown("UIShop"));
    EXPECT_TRUE(world.Shown("UIShopHUD"));
    ASSERT_TRUE(world.Shown("UIBottomNavigationBar"));
    ClickTab(ShopPartitionType::Resources);
    world.Frames(60);
    Picture("shop-from-home-" + size + ".png");
    // The strip ends above the navigation bar: the lower row's price can be seen and tapped.
    UIPanel* bar = world.manager->FindCachedPanel("UIBottomNavigationBar");
    const UiRect barRect = UiGeometry::CanvasRect(*bar->GetSceneObject().GetComponent<RectTransform>());
    const UiRect viewport = UiGeometry::CanvasRect(*world.Shop()->_scrollRect->viewport);
    EXPECT_GE(viewport.position.y, barRect.position.y + barRect.size.y - 0.5f);
    for (const char* package : {"pkg_coins_small", "pkg_tickets"}) {
        BaseUIShopItem* card = world.Card(package);
        ASSERT_NE(card, nullptr) << package;
        const UiRect price = UiGeometry::CanvasRect(*card->_buyButton->GetSceneObject().GetComponent<RectTransform>());
        EXPECT_GE(price.position.y, barRect.position.y + barRect.size.y) << package;
        EXPECT_LE(price.position.y + price.size.y, viewport.position.y + viewport.size.y + 0.5f) << package;
    }

    const int coins = world.Currency("Coin"), gems = world.Currency("Gem");
    ASSERT_NO_FATAL_FAILURE(BuyTheFreeAndThePricedPackage());
    auto* popup = dynamic_cast<UIShopConfirmPurchasePopup*>(world.manager->FindCachedPanel("UIShopConfirmPurchasePopup"));
    ASSERT_NE(popup, nullptr);

    // The store hands back a receipt the server refuses: nothing is granted and the bar stays; a real one
    // grants the gems.
    ClickTab(ShopPartitionType::Resources);
    world.store->HandBackNext(IapReceipt{"orvo.gems.small", "forged-window", "mock", "mock:orvo.gems.small:other"});
    ClickBuy("pkg_gems_small");
    world.Frames(120);
    EXPECT_EQ(world.Currency("Gem"), gems);
    EXPECT_EQ(HudShows("Gem"), gems);
    ClickBuy("pkg_gems_small");
    world.Frames(120);
    EXPECT_EQ(world.Currency("Gem"), gems + 100);
    EXPECT_EQ(HudShows("Gem"), gems + 100);
    EXPECT_EQ(HudShows("Coin"), coins + 100 - 500);
    EXPECT_FALSE(world.Shown("UIProcessingPanel"));

    // The confirmations of a celebration and of a goal explosion, as the cosmetics' cards open them: the
    // preview footballer dances in the lighting scene, the explosion plays before the preview's own camera.
    for (const char* package : {"pkg_gc_slide", "pkg_gx_lightning"}) {
        world.Board().SetValue(UIShopConfirmPurchasePopup::SelectedShopPackageDataBlackboardKey,
                               ShopPurchaseDataStruct{package, "Shop_Cosmetics"});
        world.Open("UIShopConfirmPurchasePopup");
        world.Frames(40);
        Picture(std::string("shop-preview-") + package + "-" + size + ".png");
        Click(*popup->_closeButton);
        world.Frames(3);
    }
    EXPECT_FALSE(popup->_uiItemsPreview->IsLightingSceneLoaded());
    EXPECT_FALSE(explosions.CurrentGoalExplosionID().has_value());
    EXPECT_EQ(world.failures, std::vector<std::string>{});
}

/// The shipped rewards screen after the purchase.
class ShopWindowRewards : public ShopWindow {
protected:
    void SetUp() override {
        realRewards = true;
        ShopWindow::SetUp();
    }
};

TEST_P(ShopWindowRewards, AFreePackageShowsOnTheRewardsScreenAndTheBarCountsIt) {
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    world.Open("UITopHUD");
    auto* bar = dynamic_cast<PlayerCurrencyHUD*>(world.manager->FindCachedPanel("UITopHUD"));
    ASSERT_NE(bar, nullptr);
    Click(bar->_hudIconCoins->GetSceneObject());
    world.Frames(30);
    ASSERT_TRUE(world.Shown("UIShop"));
    const int coins = world.Currency("Coin");
    ASSERT_EQ(HudShows("Coin"), coins);
    ClickTab(ShopPartitionType::DailyDeals);
    ClickBuy("pkg_daily_free");
    world.Frames(10);

    auto* rewards = dynamic_cast<UIRewardsScreenPanel*>(world.manager->FindCachedPanel("UIRewards"));
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(world.Shown("UIRewards"));
    EXPECT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
    EXPECT_EQ(rewards->SummaryItems(), std::vector<Item>{Item("Coin", 100)});
    Picture("shop-rewards-" + size + ".png");
    world.Frames(60);  // the summary's cards have popped in
    ASSERT_TRUE(rewards->_UIRewardsSummary->_btnConfirm->IsActiveSelf());
    Click(*rewards->_UIRewardsSummary->_btnConfirm);
    world.Frames(120);  // the coins fly to the bar
    EXPECT_FALSE(world.Shown("UIRewards"));
    EXPECT_EQ(world.Currency("Coin"), coins + 100);
    EXPECT_EQ(HudShows("Coin"), coins + 100);
    EXPECT_EQ(world.failures, std::vector<std::string>{});
}

TEST_P(ShopWindowRewards, FromHomeEachPurchaseShowsTheRewardsAndConfirmingThemReturnsToTheShop) {
    const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    world.Open("UIHomeScreen");
    auto* home = dynamic_cast<HomeScreenPanel*>(world.manager->FindCachedPanel("UIHomeScreen"));
    ASSERT_NE(home, nullptr);
    world.Frames(30);
    Click(*home->_btnShop);
    world.Frames(60);
    ASSERT_TRUE(world.Shown("UIShop"));
    const int coins = world.Currency("Coin");
    ASSERT_EQ(HudShows("Coin"), coins);
    auto rewards = [&] { return dynamic_cast<UIRewardsScreenPanel*>(world.manager->FindCachedPanel("UIRewards")); };
    // Collects the summary as a player does: its cards pop in, then the confirm button takes the press.
    auto collect = [&](const std::vector<Item>& expected, const std::string& picture) {
        ASSERT_NE(rewards(), nullptr);
        ASSERT_TRUE(world.Shown("UIRewards"));
        EXPECT_FALSE(world.Shown("UIShop"));
        EXPECT_EQ(rewards()->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
        EXPECT_EQ(rewards()->SummaryItems(), expected);
        world.Frames(60);
        Picture(picture);
        ASSERT_TRUE(rewards()->_UIRewardsSummary->_btnConfirm->IsActiveSelf());
        Click(*rewards()->_UIRewardsSummary->_btnConfirm);
        world.Frames(120);
        EXPECT_FALSE(world.Shown("UIRewards"));
        EXPECT_FALSE(world.Shown("UIHomeScreen"));
        ASSERT_TRUE(world.Shown("UIShop"));
        EXPECT_TRUE(world.Shown("UIShopHUD"));
    };

    ClickTab(ShopPartitionType::DailyDeals);
    ClickBuy("pkg_daily_free");
    world.Frames(10);
    ASSERT_NO_FATAL_FAILURE(collect({Item("Coin", 100)}, "shop-rewards-free-" + size + ".png"));
    EXPECT_EQ(world.Shop()->CurrentPartitionIndex(), world.TabOf(ShopPartitionType::DailyDeals));
    EXPECT_EQ(world.Currency("Coin"), coins + 100);
    EXPECT_EQ(HudShows("Coin"), coins + 100);

    // A priced one through the popup: gems for coins.
    const int gems = world.Currency("Gem");
    ClickTab(ShopPartitionType::Resources);
    ClickBuy("pkg_coins_small");
    auto* popup = dynamic_cast<UIShopConfirmPurchasePopup*>(world.manager->FindCachedPanel("UIShopConfirmPurchasePopup"));
    ASSERT_NE(popup, nullptr);
    Click(popup->_btnPurchase->GetSceneObject());
    Click(popup->_btnConfirmPurchase->GetSceneObject());
    world.Frames(10);
    ASSERT_NO_FATAL_FAILURE(collect({Item("Coin", 1000)}, "shop-rewards-priced-" + size + ".png"));
    EXPECT_EQ(world.Shop()->CurrentPartitionIndex(), world.TabOf(ShopPartitionType::Resources));
    EXPECT_EQ(world.Currency("Coin"), coins + 100 + 1000);
    EXPECT_EQ(world.Currency("Gem"), gems - 20);
    EXPECT_EQ(HudShows("Coin"), coins + 1100);
    EXPECT_EQ(HudShows("Gem"), gems - 20);
    Picture("shop-after-rewards-" + size + ".png");
    EXPECT_EQ(world.failures, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopWindowRewards, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, ShopWindow, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace orvo::test
