// The shop's rules without widgets: when a dated package is offered, where the strip's sub-partitions start
// (and that a strip that fits its viewport never divides by nothing), and how scrolling moves the tab.
#include <gtest/gtest.h>

#include <cmath>

#include "metagame/model/configs/shop_configs.h"
#include "shop_world.h"
#include "ui/screens/shop/shop_helper.h"

namespace orvo::test {
namespace {

TEST(ShopRules, ADatedPackageIsOfferedFromJustBeforeItsStartToASecondBeforeItsEnd) {
    ShopWorld world;
    world.Start();
    ShopPackageConfig dated;
    dated.StartDateUTC = "2027-02-01T00:00:00Z";
    dated.EndDateUTC = "2027-02-08T00:00:00Z";
    const DateTime start = DateTime::FromParts(2027, 2, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime end = DateTime::FromParts(2027, 2, 8, 0, 0, 0, 0, DateTimeKind::Utc);
    const std::int64_t second = DateTime::kTicksPerSecond;
    struct Case {
        const char* when;
        DateTime at;
        bool offered;
    };
    auto at = [](DateTime base, std::int64_t offset) { return DateTime{base.ticks + offset, DateTimeKind::Utc}; };
    const Case cases[] = {
        {"a second before the start", at(start, -second), false},
        {"half a second before the start", at(start, -second / 2), true},
        {"at the start", start, true},
        {"a second before the end", at(end, -second), true},
        {"half a second before the end", at(end, -second / 2), false},
        {"at the end", end, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIShopHelper::IsOfferedNow(*world.session.dataModel, dated, c.at), c.offered) << c.when;
    }
    // A store package is offered while the store has its product, whatever its dates.
    ShopPackageConfig sold = dated;
    sold.IapProductConfigId = "orvo.gems.small";
    EXPECT_TRUE(UIShopHelper::IsOfferedNow(*world.session.dataModel, sold, at(end, 10 * second)));
    sold.IapProductConfigId = "orvo.no.such.product";
    EXPECT_FALSE(UIShopHelper::IsOfferedNow(*world.session.dataModel, sold, start));
    ShopPackageConfig always;
    EXPECT_TRUE(UIShopHelper::IsOfferedNow(*world.session.dataModel, always, start));
}

TEST(ShopRules, TheScrollMapsPlaceEachSubPartitionAndAFittingStripStaysAtZero) {
    // Content 2000 wide in a viewport of 1000 with 40 of left padding: the span is 1040.
    const ShopScrollMaps maps = UIShopHelper::ComputeScrollMaps(2000, 1000, 40, 1200, {520, 1040});
    EXPECT_FLOAT_EQ(maps.toggled.at(0), 0);
    EXPECT_FLOAT_EQ(maps.toggled.at(1), 0.5f);
    EXPECT_FLOAT_EQ(maps.left.at(1), (520 - 250) / 1040.0f);
    EXPECT_FLOAT_EQ(maps.right.at(1), (520 + 600) / 1040.0f);
    EXPECT_FLOAT_EQ(maps.toggled.at(2), 1);
    EXPECT_EQ(maps.left.size(), 3u);

    // The content fits (and with the padding exactly fills) the viewport: no span, every position 0.
    for (float content : {960.0f, 900.0f, 400.0f}) {
        const ShopScrollMaps fitting = UIShopHelper::ComputeScrollMaps(content, 1000, 40, 1000, {300, 600});
        for (const auto* map : {&fitting.toggled, &fitting.left, &fitting.right}) {
            for (const auto& [key, position] : *map) {
                EXPECT_TRUE(std::isfinite(position)) << content << " key " << key;
                EXPECT_EQ(position, 0) << content << " key " << key;
            }
        }
    }
}

TEST(ShopRules, ScrollingMovesTheTabOnlyPastTheTriggers) {
    ShopScrollMaps maps;
    maps.toggled = {{0, 0}, {1, 0.5f}, {2, 1}};
    maps.left = {{0, 0}, {1, 0.4f}, {2, 0.9f}};
    maps.right = {{0, 0.2f}, {1, 0.7f}, {2, 1}};
    struct Case {
        int index;
        float from, to;
        int expected;
    };
    const Case cases[] = {
        {0, 0.30f, 0.35f, 0},  // right, short of the next left trigger
        {0, 0.35f, 0.45f, 1},  // right, past it
        {1, 0.45f, 0.95f, 2},  // right again, one step per change
        {2, 0.95f, 0.75f, 2},  // left, still above the previous one's right trigger
        {2, 0.75f, 0.65f, 1},  // left, below it
        {1, 0.65f, 0.10f, 0},
        {0, 0.10f, 0.00f, 0},  // nothing before the first
        {2, 0.95f, 1.00f, 2},  // nothing after the last
        {1, 0.50f, 0.50f, 1},  // no move
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIShopHelper::TrackSubPartition(c.index, c.to, c.from, maps), c.expected)
            << c.index << ": " << c.from << " -> " << c.to;
    }
}

}  // namespace
}  // namespace orvo::test
