#include <gtest/gtest.h>

#include <cmath>

#include "match/footballers/presentation/wall_pass_preview.h"

namespace orvo {
namespace {

TEST(PassPreviewTailTest, TheBetterThePasserTheShorterTheFadedTail) {
    struct Case {
        float stat;
        float tail;
    };
    for (Case c : {Case{1, 0.1f}, Case{0, 0.4f}, Case{0.5f, 0.25f}, Case{3, 0.1f}, Case{-1, 0.4f},
                   Case{std::nanf(""), 0.4f}})
        EXPECT_NEAR(PreviewTailFraction(c.stat), c.tail, 1e-6f) << c.stat;
    // A stat of 1 fades only the last tenth: full until 90 %, half at 95 %, gone at the end.
    EXPECT_EQ(PreviewAlpha(0, 0.1f), 1);
    EXPECT_EQ(PreviewAlpha(0.9f, 0.1f), 1);
    EXPECT_NEAR(PreviewAlpha(0.95f, 0.1f), 0.5f, 1e-5f);
    EXPECT_EQ(PreviewAlpha(1, 0.1f), 0);
    // A stat of 0 fades the last 40 %.
    EXPECT_EQ(PreviewAlpha(0.6f, 0.4f), 1);
    EXPECT_NEAR(PreviewAlpha(0.8f, 0.4f), 0.5f, 1e-5f);
    EXPECT_EQ(PreviewAlpha(0.5f, 0), 1) << "no tail: no fade, and no division by zero";
}

}  // namespace
}  // namespace orvo
