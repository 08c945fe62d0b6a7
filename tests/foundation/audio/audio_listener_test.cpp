#include <gtest/gtest.h>

#include "foundation/audio/audio_listener.h"

namespace orvo {
namespace {

TEST(AudioListenerTest, SoundsPanToTheirSideAndFadeWithDistance) {
    const glm::vec3 camera(0, 10, -10), right(1, 0, 0);
    struct Case {
        glm::vec3 source;
        float attenuation;
        float pan;
    };
    for (Case c : {Case{{0, 10, -6}, 1.0f, 0.0f},        // close and ahead: full and centred
                   Case{{-5, 10, -10}, 1.0f, -0.8f},     // at the left: left, yet not in one ear alone
                   Case{{12, 10, -10}, 0.5f, 0.8f},      // twice the full distance at the right: half
                   Case{{0, 10, 70}, 0.0f, 0.0f}})       // past the furthest heard: silent
    {
        const SoundPlacement placement = PlaceSound(camera, right, c.source, 6, 70);
        EXPECT_NEAR(placement.attenuation, c.attenuation, 1e-4f) << c.source.x << " " << c.source.z;
        EXPECT_NEAR(placement.pan, c.pan, 1e-4f) << c.source.x << " " << c.source.z;
    }
    EXPECT_LT(PlaceSound(camera, right, {0, 10, 50}, 6, 70).attenuation, 6.0f / 60) << "eased out near the end";
    EXPECT_EQ(PlaceSound(camera, right, camera, 6, 70).pan, 0) << "at the listener: centred, no division by zero";
}

}  // namespace
}  // namespace orvo
