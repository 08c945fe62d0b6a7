// What a card shows for the state of its package in the model: owned, claimed, free, sold by the store,
// too dear, shards of a footballer at the last level, and an offer's countdown only in its final week.
#include "shop_world.h"

#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/shop/shop_item_views.h"

namespace orvo::test {
namespace {

/// The shipped configuration plus two packages in the featured row (a pitch the player owns from the start,
/// and a limited one to buy out), every shard package of the daily deals shown, and Dash at the last level
/// of a one-row upgrade table.
std::shared_ptr<const IConfigSource> CardStateConfigs() {
    auto owned = std::make_shared<ShopPackageConfig>();
    owned->Id = "pkg_test_owned_pitch";
    owned->Cost = {Item("Gem", 10)};
    owned->Items = {Item("pitch_park", 1)};
    owned->VisualType = ShopPackageVisualType::OfferMedium;
    auto once = std::make_shared<ShopPackageConfig>();
    once->Id = "pkg_test_once";
    once->Cost = {Item("Coin", 10)};
    once->Items = {Item("Ticket", 1)};
    once->VisualType = ShopPackageVisualType::OfferMedium;
    once->IsLimitedCount = true;
    once->PurchasableCount = 1;
    auto maxed = std::make_shared<CharacterUpgradeCostConfig>();
    maxed->Id = "Upgrade_Test_Maxed";
    maxed->UpgradeCostTable = {UpgradeLevelCostConfig{1, {}, 0}};
    auto edits = [](const IConfigEntity& entity) -> std::shared_ptr<IConfigEntity> {
        for (auto change :
             {Changing<ShopSubPartitionConfig>("Sub_Featured_Offers",
                                               [](auto& row) {
                                                   row.PackageIds.push_back("pkg_test_owned_pitch");
                                                   row.PackageIds.push_back("pkg_test_once");
                                               }),
              Changing<ShopSubPartitionConfig>("Sub_Daily_Shards", [](auto& row) { row.SlotCount = 0; })}) {
            if (auto replaced = change(entity))
                return replaced;
        }
        return Changing<CharacterConfig>("fs_dash", [](auto& dash) { dash.CharacterUpgradeId = "Upgrade_Test_Maxed"; })(entity);
    };
    return ConfigsEdited(edits, {owned, once, maxed});
}

class ShopCardStates : public ::testing::Test, public ShopWorld {
protected:
    ShopCardStates() : ShopWorld(ShopWorldOptions{CardStateConfigs()}) {}
    void SetUp() override {
        Start();
        ASSERT_NE(Open("UIShop"), nullptr);
    }
    struct Shown {
        std::string price;
        bool interactable = false;
        bool claimedOverlay = false;
        bool priceIcon = false;
    };
    Shown Look(const std::string& packageId) {
        BaseUIShopItem* card = Card(packageId);
        EXPECT_NE(card, nullptr) << packageId;
        if (card == nullptr)
            return {};
        return Shown{LabelText(card->_textPriceLocalizeStringEvent), card->_buyButton->Interactable(),
                     card->_claimedOverlay->IsActiveSelf(), card->_iconPrice->GetSceneObject().IsActiveSelf()};
    }
    Color PriceColor(const std::string& packageId) {
        return Card(packageId)->_textPriceLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->color;
    }
};

TEST_F(ShopCardStates, EachCardShowsItsPackagesState) {
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_test_once", "Shop_Featured"}));
    ShowTab(ShopPartitionType::Featured);
    struct Case {
        const char* package;
        std::string price;
        bool interactable, claimedOverlay, priceIcon;
    };
    const Case featured[] = {
        {"pkg_test_owned_pitch", "OWNED", false, true, true},  // one item, owned: whatever its limits
        {"pkg_test_once", "CLAIMED", false, true, true},       // bought as often as it may be
        {"pkg_box_legendary", "400", true, false, true},       // too dear: still offered
    };
    for (const Case& c : featured) {
        const Shown shown = Look(c.package);
        EXPECT_EQ(shown.price, c.price) << c.package;
        EXPECT_EQ(shown.interactable, c.interactable) << c.package;
        EXPECT_EQ(shown.claimedOverlay, c.claimedOverlay) << c.package;
        EXPECT_EQ(shown.priceIcon, c.priceIcon) << c.package;
    }
    BaseUIShopItem* legendary = Card("pkg_box_legendary");
    EXPECT_EQ(PriceColor("pkg_box_legendary"), legendary->_textInsufficientCostColor);

    ShowTab(ShopPartitionType::DailyDeals);
    const Shown free = Look("pkg_daily_free");
    EXPECT_EQ(free.price, "FREE");
    EXPECT_FALSE(free.priceIcon);
    EXPECT_EQ(PriceColor("pkg_daily_free"), Card("pkg_daily_free")->_textFreeColor);
    const Shown maxed = Look("pkg_shards_fs_dash");
    EXPECT_EQ(maxed.price, "MAX LEVEL");
    EXPECT_FALSE(maxed.interactable);
    EXPECT_TRUE(maxed.claimedOverlay);
    EXPECT_FALSE(dynamic_cast<UICharacterPiecesShopItem*>(Card("pkg_shards_fs_dash"))->IsUpgradeArrowShown());
    EXPECT_TRUE(Look("pkg_shards_fin_vega").interactable);

    ShowTab(ShopPartitionType::Resources);
    const Shown store = Look("pkg_gems_small");
    EXPECT_EQ(store.price, "0.99 EUR");
    EXPECT_FALSE(store.priceIcon);
    EXPECT_TRUE(store.interactable);
    EXPECT_EQ(PriceColor("pkg_gems_small"), Card("pkg_gems_small")->_textDefaultCostColor);
    // The bonus label shows from a bonus of 1 per cent, with the figure.
    struct Bonus {
        const char* package;
        bool shown;
        const char* text;
    };
    for (const Bonus& c : {Bonus{"pkg_coins_small", false, ""}, Bonus{"pkg_coins_large", true, "+10% BONUS"},
                           Bonus{"pkg_gems_large", true, "+20% BONUS"}}) {
        BaseUIShopItem* card = Card(c.package);
        ASSERT_NE(card, nullptr) << c.package;
        EXPECT_EQ(card->_objBonusContainer->IsActiveSelf(), c.shown) << c.package;
        if (c.shown)
            EXPECT_EQ(LabelText(card->_textBonusLocalizeStringEvent), c.text) << c.package;
    }
}

TEST_F(ShopCardStates, MarksFollowWhatWasSeenAndAnOfferCountsDownOnlyInItsLastWeek) {
    // The shop opens on the featured offers: an offer card says NEW while unseen, never "!".
    ASSERT_EQ(Shop()->Partition()->PartitionId(), "Shop_Featured");
    auto* offer = dynamic_cast<UIOfferShopItem*>(Card("pkg_winter_bundle"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->_uiBreadcrumb->_objBreadcrumb->IsActiveSelf());
    EXPECT_EQ(LabelText(offer->_uiBreadcrumb->_localizeStringEvent), "NEW");
    // Another tab flushes what was seen: the offer loses its mark, the free gift keeps its "!".
    ShowTab(ShopPartitionType::DailyDeals);
    ShowTab(ShopPartitionType::Featured);
    EXPECT_FALSE(Card("pkg_winter_bundle")->_uiBreadcrumb->_objBreadcrumb->IsActiveSelf());
    ShowTab(ShopPartitionType::DailyDeals);
    ASSERT_TRUE(Model().GetShopPackageData("pkg_daily_free").IsSeen);
    EXPECT_TRUE(Card("pkg_daily_free")->_uiBreadcrumb->_objBreadcrumb->IsActiveSelf());
    EXPECT_EQ(LabelText(Card("pkg_daily_free")->_uiBreadcrumb->_localizeStringEvent), "!");

    struct Case {
        DateTime at;
        bool counting;
    };
    const Case cases[] = {
        {DateTime::FromParts(2027, 1, 7, 0, 0, 0, 0, DateTimeKind::Utc), false},  // 8 days before its end
        {DateTime::FromParts(2027, 1, 9, 0, 0, 0, 0, DateTimeKind::Utc), true},   // 6 days before
    };
    for (const Case& c : cases) {
        now = c.at;
        ShowTab(ShopPartitionType::Featured);
        auto* dated = dynamic_cast<UIOfferShopItem*>(Card("pkg_winter_bundle"));
        ASSERT_NE(dated, nullptr);
        EXPECT_EQ(dated->_objTimerContainer->IsActiveSelf(), c.counting);
        EXPECT_EQ(dated->_uiTimerText->IsTicking(), c.counting);
    }
}

}  // namespace
}  // namespace orvo::test
