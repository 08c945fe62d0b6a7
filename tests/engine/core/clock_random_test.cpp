/*
 * Tests the clock and the random generator, mostly on local instances with a virtual clock or a
 * fixed seed, so that results repeat from run to run. The two tests of the shared main instance
 * inject a local one and then pass null, which must happen before the local goes out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace orvo {
namespace {

TEST(Clock, VirtualClockCountsOnlyWhatFramesAreGiven) {
    Clock clock(Clock::Mode::Virtual);
    EXPECT_EQ(clock.FrameCount(), 0);
    clock.BeginFrame(0.5);
    clock.SetTimeScale(0.5f);
    clock.BeginFrame(0.5);
    EXPECT_EQ(clock.FrameCount(), 2);
    // The first frame counts in full and the second at half scale: 0.5 + 0.5 * 0.5 = 0.75.
    // Unscaled time adds both frames whole.
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 1.0);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.5f);
    clock.SetTimeScale(0);
    clock.BeginFrame(1);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);  // paused
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0);
}

TEST(Clock, RefusesNegativeOrNonFiniteValuesAndKeepsItsState) {
    Clock clock(Clock::Mode::Virtual);
    clock.BeginFrame(0.1);
    for (double bad : {-0.01, std::nan(""), double(INFINITY)}) {
        EXPECT_THROW(clock.BeginFrame(bad), std::invalid_argument);
        EXPECT_THROW(clock.SetTimeScale(static_cast<float>(bad)), std::invalid_argument);
    }
    // Only the one valid frame counts; the six refused calls left the frame count and scale
    // untouched.
    EXPECT_EQ(clock.FrameCount(), 1);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1);
}

TEST(Clock, MainIsInjectable) {
    Clock own(Clock::Mode::Virtual);
    Clock::SetMain(&own);
    EXPECT_EQ(&Clock::Main(), &own);
    // Null brings back a main clock that runs in real time.
    Clock::SetMain(nullptr);
    EXPECT_NE(&Clock::Main(), &own);
    EXPECT_EQ(Clock::Main().GetMode(), Clock::Mode::Real);
    EXPECT_GE(Clock::Main().RealTime(), 0);
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t next = a.NextUInt();
        EXPECT_EQ(next, b.NextUInt());
        // One differing draw in 100 is enough, since two seeds may agree on single values by
        // chance.
        differs |= next != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    a.SetSeed(7);
    b.SetSeed(7);
    EXPECT_EQ(a.Range(1000), b.Range(1000));
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random random(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = random.Range(5);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 5);
        seen.insert(value);
        // Integer ranges leave out their upper bound, while the float range below may return it.
        int shifted = random.Range(-3, 3);
        ASSERT_GE(shifted, -3);
        ASSERT_LT(shifted, 3);
        float f = random.Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        glm::vec2 point = random.InsideUnitCircle();
        ASSERT_LE(point.x * point.x + point.y * point.y, 1.0f);
    }
    // Five distinct values show that each of 0 to 4 came up.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or negative range gives its lower bound, here 0, instead of failing.
    EXPECT_EQ(random.Range(0), 0);
    EXPECT_EQ(random.Range(-4), 0);
    EXPECT_EQ(random.Range(7, 7), 7);
}

TEST(Random, ValueReachesBothEndsOfTheUnitInterval) {
    Random random(5);
    // The extremes start at the opposite ends, so the first draw replaces them.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 1000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, MainIsInjectableAndSeedable) {
    Random own(1);
    Random::SetMain(&own);
    Random::Seed(42);
    Random reference(42);
    // Equal first draws show that Seed reached the injected instance, which was built with seed 1.
    EXPECT_EQ(Random::Main().NextUInt(), reference.NextUInt());
    Random::SetMain(nullptr);
    EXPECT_NE(&Random::Main(), &own);
}

}  // namespace
}  // namespace orvo
