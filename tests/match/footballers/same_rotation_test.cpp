#include "match/footballers/shared/same_rotation.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(SameRotationTest, AnswersWhatGlmsEqualityAndInequalityAnswerForEveryPair) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Signed zeros, a NaN in each place, infinities, one float step apart, and each component alone
    // differing: every pair of these, both ways round.
    std::vector<glm::quat> rotations = {
        {1, 0, 0, 0},    {1, -0.0f, 0, 0}, {1, 0, -0.0f, -0.0f}, {-0.0f, 0, 0, 0}, {0, 0, 0, 0},
        {nan, 0, 0, 0},  {1, nan, 0, 0},   {1, 0, nan, 0},       {1, 0, 0, nan},   {inf, 0, 0, 0},
        {-inf, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f},
        {0.5f, 0.5f, 0.5f, std::nextafter(0.5f, 1.0f)},
    };
    for (int i = 0; i < 4; ++i) {
        glm::quat q(0.1f, 0.2f, 0.3f, 0.4f);
        rotations.push_back(q);
        q[i] = -q[i];
        rotations.push_back(q);
    }
    for (const glm::quat& a : rotations) {
        for (const glm::quat& b : rotations) {
            EXPECT_EQ(SameRotation(a, b), a == b) << a.w << ' ' << a.x << ' ' << a.y << ' ' << a.z << " / " << b.w
                                                  << ' ' << b.x << ' ' << b.y << ' ' << b.z;
            EXPECT_EQ(!SameRotation(a, b), a != b);
        }
    }
}

}  // namespace
}  // namespace orvo
