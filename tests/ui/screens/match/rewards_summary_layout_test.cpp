// The rewards summary's layout rule: a single flexible line for a few items, the authored grid for more,
// the content re-anchored from its corner for many; hiding restores the authored settings.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "ui/screens/match/rewards_summary_layout.h"

namespace orvo::test {
namespace {

TEST(RewardsSummaryLayout, FewOnOneLineManyReAnchored) {
    GridLayoutGroup grid;
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.startAxis = GridAxis::Vertical;
    RectTransform content;
    content.anchorMin = content.anchorMax = content.pivot = glm::vec2{0.5f, 1};
    RewardsSummaryLayoutRule rule;
    rule.TakeDefaults(grid, content);

    const RewardsSummaryLayout authored = rule.Defaults();
    RewardsSummaryLayout line = authored;
    line.constraint = GridConstraint::Flexible;
    line.startAxis = GridAxis::Horizontal;
    RewardsSummaryLayout switched = authored;
    switched.minAnchor = {0, 0};
    switched.maxAnchor = {1, 1};
    switched.pivot = {0, 0};
    const struct {
        std::size_t count;
        RewardsSummaryLayout expected;
    } cases[] = {{1, line}, {3, line}, {4, authored}, {10, authored}, {11, switched}, {13, switched}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const RewardsSummaryLayout layout = rule.For(c.count);
        EXPECT_EQ(layout, c.expected);
        RewardsSummaryLayoutRule::Apply(layout, grid, content);
        EXPECT_EQ(grid.constraint, c.expected.constraint);
        EXPECT_EQ(content.pivot, c.expected.pivot);
        // Hiding puts the authored settings back for the next summary.
        RewardsSummaryLayoutRule::Apply(rule.Defaults(), grid, content);
        EXPECT_EQ(grid.startAxis, GridAxis::Vertical);
        EXPECT_EQ(content.anchorMin, (glm::vec2{0.5f, 1}));
    }
}

}  // namespace
}  // namespace orvo::test
