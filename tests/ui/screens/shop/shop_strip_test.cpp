// The strip of a partition as laid out: small cards stacked two to a column along the upper row first, a
// lone small card and the offer cards in the strip itself, an empty column between sub-partitions; the
// sub-partition tabs scroll the strip, and scrolling moves the tabs.
#include "shop_world.h"

#include <cmath>

#include "engine/ui/widgets/scroll_rect.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo::test {
namespace {

class ShopStrip : public ::testing::Test, public ShopWorld {
protected:
    ShopStrip() : ShopWorld(ShopWorldOptions{ConfigsWithMixedCoinRow()}) {}
    void SetUp() override {
        Start();
        ASSERT_NE(Open("UIShop"), nullptr);
        ShowTab(ShopPartitionType::Resources);
        Frames(60);  // the strip scrolls to where it was and its positions are worked out
    }
    SceneObject* ParentOf(const std::string& packageId) { return Card(packageId)->GetSceneObject().Parent(); }
    UIShopPartition& Strip() { return *Shop()->Partition(); }
};

TEST_F(ShopStrip, GridGridGridOfferGridStacksTheFirstThreeInTwoColumns) {
    const auto& columns = Strip().VerticalContainers().at("Sub_Coins");
    ASSERT_EQ(columns.size(), 2u);
    auto& first = *columns[0]->GetComponent<UIShopVerticalContainer>();
    auto& second = *columns[1]->GetComponent<UIShopVerticalContainer>();
    // The upper row reads first, second; the third goes under the first.
    EXPECT_EQ(ParentOf("pkg_coins_small"), first.rowContainer.Get());
    EXPECT_EQ(ParentOf("pkg_coins_large"), second.rowContainer.Get());
    EXPECT_EQ(ParentOf("pkg_tickets"), first._mainContainer.Get());
    EXPECT_EQ(first.Count(), 2);
    EXPECT_EQ(second.Count(), 1);
    // The offer and the lone small card after it stand in the strip itself, in order, then the divider.
    SceneObject* content = Strip()._partitionContainer.Get();
    EXPECT_EQ(ParentOf("pkg_box_legendary"), content);
    EXPECT_EQ(ParentOf("pkg_box_common"), content);
    ASSERT_EQ(Strip().Dividers().size(), 1u);
    std::vector<SceneObject*> order;
    for (const auto& child : content->Children()) {
        if (child->IsActiveSelf())
            order.push_back(child.get());
    }
    const std::vector<SceneObject*> expected{columns[0].Get(), columns[1].Get(),
                                             &Card("pkg_box_legendary")->GetSceneObject(),
                                             &Card("pkg_box_common")->GetSceneObject(), Strip().Dividers()[0],
                                             &Card("pkg_gems_small")->GetSceneObject(),
                                             &Card("pkg_gems_large")->GetSceneObject()};
    EXPECT_EQ(order, expected);
    // The offer card takes its visual type's width.
    EXPECT_FLOAT_EQ(Card("pkg_box_legendary")->GetRectTransform()->Rect().Width(), 380);
    EXPECT_FLOAT_EQ(Card("pkg_gems_large")->GetRectTransform()->Rect().Width(), 460);
}

TEST_F(ShopStrip, TheSubPartitionTabsScrollTheStripAndScrollingMovesThem) {
    const ShopScrollMaps& maps = Strip().ScrollMaps();
    ASSERT_EQ(maps.toggled.size(), 2u);
    // Where the gems' row starts, as a share of how far the strip scrolls: beyond its end here, so a tab
    // there scrolls the strip to its end.
    const float gems = maps.toggled.at(1);
    EXPECT_GT(gems, 0);
    EXPECT_TRUE(std::isfinite(gems));
    ScrollRect& scroll = *Strip()._scrollRect;
    UIShopSubPartitionToggleGroup& tabs = *Strip()._shopSubPartitionToggleGroup;
    ASSERT_EQ(tabs.Toggles().size(), 2u);
    EXPECT_EQ(tabs.SelectedIndex(), 0);

    tabs.SetToggleIsOn(1, true, true);  // the gems' tab
    EXPECT_TRUE(Strip().IsScrollAnimationRunning());
    Frames(60);
    EXPECT_FALSE(Strip().IsScrollAnimationRunning());
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), std::min(gems, 1.0f), 1e-3);
    EXPECT_EQ(Strip().CurrentSubPartitionIndex(), 1);

    // Back to the left: the coins' tab once the strip is pulled past its start (the elastic overshoot),
    // not before, and without a scroll of its own.
    Strip().OnScrollRectValueChanged({0.4f, 0});
    EXPECT_EQ(Strip().CurrentSubPartitionIndex(), 1);
    Strip().OnScrollRectValueChanged({-0.02f, 0});
    EXPECT_EQ(Strip().CurrentSubPartitionIndex(), 0);
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    EXPECT_FALSE(Strip().IsScrollAnimationRunning());
}

}  // namespace
}  // namespace orvo::test
