#include "match/footballers/shared/turn_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace orvo {
namespace {

// The movement's own test: the turn between two rotations whose |dot| is `dot`, in float degrees.
float FloatAngle(float dot) {
    return glm::degrees(2.0f * std::acos(std::clamp(dot, 0.0f, 1.0f)));
}

TEST(TurnLimitTest, AQuickYesIsAlwaysWhatTheAngleSaysAroundEveryLimit) {
    TurnLimit limit;
    int yes = 0;
    // The tick's turns (720 and 360 degrees a second at 60 ticks), tiny and half-circle limits, and the
    // ones past half a circle where every turn fits; asked in turn, so the remembered cosine changes.
    for (const float maxDegrees :
         {12.0f, 6.0f, 0.001f, 0.5f, 90.0f, 179.9f, 180.0f, 270.0f, 360.0f, 720.0f}) {
        const double half = static_cast<double>(maxDegrees) * 3.14159265358979323846 / 360.0;
        const float edge = static_cast<float>(std::cos(std::min(half, 3.14159265358979323846 / 2)));
        // Every float within a few thousand steps of the limit's cosine, both sides, then a coarse sweep.
        float dot = edge;
        for (int i = 0; i < 4000; ++i)
            dot = std::nextafter(dot, 0.0f);
        for (int i = 0; i < 8000 && dot <= 1.0f; ++i, dot = std::nextafter(dot, 2.0f)) {
            if (limit.SurelyWithin(dot, maxDegrees)) {
                ++yes;
                EXPECT_LE(FloatAngle(dot), maxDegrees) << maxDegrees << " " << dot;
            }
        }
        for (float d = 0; d <= 1.0f; d += 1.0f / 4096) {
            if (limit.SurelyWithin(d, maxDegrees)) {
                ++yes;
                EXPECT_LE(FloatAngle(d), maxDegrees) << maxDegrees << " " << d;
            }
        }
        // No turn at all is a quick yes wherever the margin leaves room (limits of a degree and more).
        EXPECT_TRUE(limit.SurelyWithin(1.0f, maxDegrees) || maxDegrees < 1.0f) << maxDegrees;
    }
    EXPECT_GT(yes, 0);
}

TEST(TurnLimitTest, NoLimitAndNoNumberAreNeverAQuickYes) {
    TurnLimit limit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float maxDegrees : {0.0f, -0.0f, -5.0f, nan}) {
        EXPECT_FALSE(limit.SurelyWithin(1.0f, maxDegrees)) << maxDegrees;
        EXPECT_FALSE(limit.SurelyWithin(0.5f, maxDegrees)) << maxDegrees;
    }
    EXPECT_FALSE(limit.SurelyWithin(nan, 12.0f));
    EXPECT_TRUE(limit.SurelyWithin(1.0f, 12.0f));
}

}  // namespace
}  // namespace orvo
