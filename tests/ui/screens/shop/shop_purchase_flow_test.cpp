// The shop's ways to a purchase, played on the real data model of an offline session with its server
// emulation: free on the first tap, priced through the confirmation, too dear to the resources, an offer
// that ran out meanwhile, and store purchases whose receipts the emulation checks.
#include "shop_world.h"

#include "ui/framework/widgets/shared_widgets.h"
#include "ui/screens/shop/shop_confirm_popup.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo::test {
namespace {

class ShopPurchaseFlow : public ::testing::Test, public ShopWorld {
protected:
    void SetUp() override {
        StandIn("UIRewards", PanelType::Screen);
        Start();
        // The front end's top bar lies beneath, so hiding the shop's own bar leaves a bar and opens no home.
        ASSERT_NE(Open("UITopHUD"), nullptr);
        ASSERT_NE(Open("UIShop"), nullptr);
        ASSERT_NE(Shop(), nullptr);
    }
    UIShopConfirmPurchasePopup* Popup() const {
        return dynamic_cast<UIShopConfirmPurchasePopup*>(manager->FindCachedPanel("UIShopConfirmPurchasePopup"));
    }
    int Bought(const std::string& packageId) const { return Model().GetShopPackageData(packageId).TotalPurchasedCount; }
    /// Confirms in the open popup: the purchase button, then the panel's confirm button.
    void Confirm() {
        ASSERT_NE(Popup(), nullptr);
        Popup()->_btnPurchase->Press();
        ASSERT_TRUE(Popup()->IsPurchasePanelShown());
        Popup()->_btnConfirmPurchase->Press();
        Frames(3);
    }
    /// How often the rewards screen was shown.
    int RewardsShows() const {
        auto* rewards = dynamic_cast<ShopStandInPanel*>(manager->FindCachedPanel("UIRewards"));
        return rewards != nullptr ? rewards->shows : 0;
    }
};

TEST_F(ShopPurchaseFlow, AFreePackageIsBoughtOnTheFirstTapWithoutAPopup) {
    ShowTab(ShopPartitionType::DailyDeals);
    Ref<BaseUIShopItem> card(Card("pkg_daily_free"));
    ASSERT_TRUE(card);
    const int coins = Currency("Coin");
    TapBuy("pkg_daily_free");
    EXPECT_EQ(Bought("pkg_daily_free"), 1);
    EXPECT_EQ(Currency("Coin"), coins + 100);
    EXPECT_EQ(assets.requests["UIShopConfirmPurchasePopup"], 0);
    EXPECT_EQ(RewardsShows(), 1);
    // The tap flushed the seen packages, which rebuilt the strip inside the card's own click: the card was
    // destroyed only once its handler had returned.
    EXPECT_FALSE(card);
    EXPECT_TRUE(Model().GetShopPackageData("pkg_daily_free").IsSeen);
}

TEST_F(ShopPurchaseFlow, APricedPackageIsBoughtThroughThePopupAndTheShopKeepsItsTabAfterTheRewards) {
    ShowTab(ShopPartitionType::LootBoxes);
    const int coins = Currency("Coin");
    TapBuy("pkg_box_common");
    ASSERT_TRUE(Shown("UIShopConfirmPurchasePopup"));
    EXPECT_EQ(Currency("Coin"), coins);  // nothing is paid before the confirmation
    EXPECT_TRUE(Popup()->PurchaseResult().IsPurchasable);
    EXPECT_EQ(Popup()->BubbleText(), "Buy this package?");
    Confirm();
    EXPECT_FALSE(Shown("UIShopConfirmPurchasePopup"));
    EXPECT_EQ(Currency("Coin"), coins - 500);
    EXPECT_EQ(Bought("pkg_box_common"), 1);
    EXPECT_EQ(RewardsShows(), 1);

    // Another screen asks for the resources meanwhile; back from the rewards the shop stays where it was.
    Board().SetValue(ShopPanel::ShopPartitionTypeToGoBlackboardKey, ShopPartitionType::Resources);
    manager->CloseUIPanel("UIRewards");
    Frames(3);
    EXPECT_TRUE(Shown("UIShop"));
    EXPECT_EQ(Shop()->CurrentPartitionIndex(), TabOf(ShopPartitionType::LootBoxes));
    EXPECT_EQ(Shop()->Partition()->PartitionId(), "Shop_LootBoxes");
    EXPECT_NE(Card("pkg_box_common"), nullptr);  // the strip is built again
    EXPECT_FALSE(Board().ContainsKey(ShopPanel::ShopPartitionTypeToGoBlackboardKey));
}

TEST_F(ShopPurchaseFlow, AnUnaffordablePackageIsOfferedAndItsConfirmationLeadsToTheResources) {
    ShowTab(ShopPartitionType::Featured);
    const int gems = Currency("Gem");
    ASSERT_LT(gems, 400);
    TapBuy("pkg_box_legendary");
    ASSERT_TRUE(Shown("UIShopConfirmPurchasePopup"));
    EXPECT_FALSE(Popup()->PurchaseResult().IsPurchasable);
    EXPECT_EQ(Popup()->BubbleText(), "Not enough Gem: " + std::to_string(400 - gems) + " more needed.");
    Confirm();
    EXPECT_FALSE(Shown("UIShopConfirmPurchasePopup"));
    EXPECT_EQ(Currency("Gem"), gems);
    EXPECT_EQ(Bought("pkg_box_legendary"), 0);
    EXPECT_EQ(RewardsShows(), 0);
    EXPECT_EQ(Shop()->CurrentPartitionIndex(), TabOf(ShopPartitionType::Resources));
    EXPECT_EQ(Shop()->PartitionTabs()->SelectedIndex(), TabOf(ShopPartitionType::Resources));
    EXPECT_EQ(Shop()->Partition()->PartitionId(), "Shop_Resources");
}

TEST_F(ShopPurchaseFlow, AnOfferThatEndedAfterTheStripWasBuiltIsRefusedWithAMessage) {
    ShowTab(ShopPartitionType::Featured);
    ASSERT_NE(Card("pkg_winter_bundle"), nullptr);
    now = DateTime::FromParts(2027, 1, 16, 12, 0, 0, 0, DateTimeKind::Utc);  // past its end
    Card("pkg_winter_bundle")->OnBuyButtonClick();
    Frames(3);
    ASSERT_TRUE(Shown("UIShopConfirmPurchasePopup"));
    EXPECT_TRUE(Popup()->PurchaseResult().IsPackageExpired);
    EXPECT_TRUE(Popup()->PurchaseResult().MissingItemsForPaying.empty());
    EXPECT_EQ(Popup()->BubbleText(), "This offer has ended.");
    Confirm();
    EXPECT_EQ(Bought("pkg_winter_bundle"), 0);
    EXPECT_EQ(Shop()->CurrentPartitionIndex(), TabOf(ShopPartitionType::Resources));
}

TEST_F(ShopPurchaseFlow, AStorePurchaseIsGrantedOnlyWithAReceiptTheEmulationChecked) {
    ShowTab(ShopPartitionType::Resources);
    const int gems = Currency("Gem");
    struct Case {
        const char* what;
        std::optional<IapReceipt> handedBack;
        int gemsAfter;
    };
    const IapReceipt forged{"orvo.gems.small", "forged-1", "mock", "mock:orvo.gems.small:another"};
    const IapReceipt unknownProduct{"orvo.gems.huge", "forged-2", "mock", "mock:orvo.gems.huge:forged-2"};
    const Case cases[] = {
        {"a receipt of the store", std::nullopt, gems + 100},
        {"a forged receipt", forged, gems + 100},
        {"a receipt of a product no package sells", unknownProduct, gems + 100},
        {"the first receipt again", IapReceipt{"orvo.gems.small", "shop-tx-1", "mock", "mock:orvo.gems.small:shop-tx-1"},
         gems + 100},
        {"a second receipt of the store", std::nullopt, gems + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.handedBack) {
            store->HandBackNext(*c.handedBack);
        }
        TapBuy("pkg_gems_small");
        Frames(10);
        EXPECT_EQ(Currency("Gem"), c.gemsAfter);
        EXPECT_FALSE(Shown("UIProcessingPanel"));  // closed by the outcome, even one that came while it opened
        EXPECT_FALSE(Shown("UIShopConfirmPurchasePopup"));
    }
    // The refused receipts are recorded by a claim without a token, which grants nothing.
    EXPECT_EQ(Model().GetUserData().IapTransactionIds,
              (std::vector<std::string>{"shop-tx-1", "forged-1", "forged-2", "shop-tx-2"}));
    EXPECT_EQ(store->Consumed(), (std::vector<std::string>{"shop-tx-1", "forged-1", "forged-2", "shop-tx-1", "shop-tx-2"}));
    EXPECT_EQ(session.emulation->RefusedCount(), 0);
    EXPECT_EQ(session.emulation->Emulation().GetUserData().Currencies.at("Gem"), gems + 200);
}

TEST_F(ShopPurchaseFlow, PartitionTabsShowOnlyPartitionsWithPackagesAndMarkNewOrFreeOnes) {
    UIShopPartitionToggleGroup& tabs = *Shop()->PartitionTabs();
    const int daily = TabOf(ShopPartitionType::DailyDeals);
    const int boxes = TabOf(ShopPartitionType::LootBoxes);
    ASSERT_EQ(tabs.Toggles().size(), 5u);
    EXPECT_TRUE(tabs.TabAt(boxes)->IsBreadcrumbShown());  // nothing seen yet
    ShowTab(ShopPartitionType::LootBoxes);
    ShowTab(ShopPartitionType::Featured);  // leaving flushes nothing: the next show does
    Shop()->Partition()->HideUI();
    Frames(2);
    EXPECT_FALSE(tabs.TabAt(boxes)->IsBreadcrumbShown());
    // The daily gift is free: its tab keeps the mark once everything in it was seen.
    ShowTab(ShopPartitionType::DailyDeals);
    Shop()->Partition()->HideUI();
    Frames(2);
    EXPECT_TRUE(tabs.TabAt(daily)->IsBreadcrumbShown());
}

/// A validation the server's records do not hold: its claim is refused after the receipt was found valid.
class TokenNobodyIssued final : public IReceiptValidator {
public:
    Task<IapValidationResponse> ValidateReceipt(IapReceipt) override {
        IapValidationResponse answer;
        answer.Valid = true;
        answer.ValidationToken = "never-issued";
        co_return answer;
    }
};

class ShopRefusedClaim : public ::testing::Test, public ShopWorld {
protected:
    ShopRefusedClaim() : ShopWorld(Refusing()) {}
    static ShopWorldOptions Refusing() {
        ShopWorldOptions options;
        options.receiptValidator = std::make_shared<TokenNobodyIssued>();
        return options;
    }
    void SetUp() override {
        Start();
        ASSERT_NE(Open("UITopHUD"), nullptr);
        ASSERT_NE(Open("UIShop"), nullptr);
    }
};

TEST_F(ShopRefusedClaim, AClaimRefusedAfterTheValidationClosesTheProcessingPanelAndSaysThePurchaseWaits) {
    ShowTab(ShopPartitionType::Resources);
    const int gems = Currency("Gem");
    TapBuy("pkg_gems_small");
    Frames(10);
    EXPECT_FALSE(Shown("UIProcessingPanel"));
    EXPECT_EQ(LabelText(Shop()->_uiOverlayMessage->_message), "Payment received: your items will arrive shortly.");
    EXPECT_EQ(Currency("Gem"), gems);
    EXPECT_EQ(session.emulation->RefusedCount(), 1);
    // Left with the store, which offers it again; nothing was recorded.
    EXPECT_EQ(store->Consumed(), std::vector<std::string>{});
    EXPECT_TRUE(Model().GetUserData().IapTransactionIds.empty());
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvo::test
