/*
 * Pins the AI's shared float helpers: rounding to an int with ties going to the even neighbour,
 * comparison within a tolerance, and chance rolls drawn from the main random generator.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "match/ai/shared/ai_math.h"

namespace orvo::ai {
namespace {

TEST(AIMath, RoundHalfEven) {
    const std::pair<float, int> cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.0f, 0},
        {1e12f, std::numeric_limits<int>::max()},
        {-1e12f, std::numeric_limits<int>::min()},
        {NAN, 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

TEST(AIMath, ApproximatelyAndChances) {
    // The tolerance grows with magnitude: a gap of 0.5 passes at one million, while a gap of
    // 0.00001 already fails at 1.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(0.0f, 1e-40f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));

    // A fixed seed makes the 200 rolls repeatable, so the wide band around the expected 100
    // successes cannot fail by chance.
    Random seeded(5);
    Random::SetMain(&seeded);
    int successes = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(RollChance(1.0f));
        EXPECT_FALSE(RollChance(-0.1f));
        successes += RollChance(0.5f) ? 1 : 0;
    }
    // The main generator points at a local, so it must be cleared before that local goes out of
    // scope.
    Random::SetMain(nullptr);
    EXPECT_GT(successes, 60);
    EXPECT_LT(successes, 140);
}

}  // namespace
}  // namespace orvo::ai
