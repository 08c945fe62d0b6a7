/*
 * Checks the camera's projection maths and the picture class without a window or graphics context.
 * World points go to screen pixels, with depth kept in z, and back again in perspective and
 * orthographic views. Pictures are compared channel by channel and sent through a PNG file in the
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/image.h"

namespace orvo {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraView, LooksAlongPlusZWithYUpAndXRight) {
    CameraView camera;
    glm::ivec2 screen(200, 100);
    // The point lies on the view axis, so it lands in the middle of 200 by 100 pixels; z is its
    // distance of 10, not a 0..1 depth.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}, screen), {100, 50, 10});
    glm::vec3 right = camera.WorldToScreenPoint({1, 0, 10}, screen);
    glm::vec3 up = camera.WorldToScreenPoint({0, 1, 10}, screen);
    EXPECT_GT(right.x, 100);
    EXPECT_GT(up.y, 50);
}

TEST(CameraView, ScreenPointsRoundTrip) {
    CameraView perspective;
    perspective.cameraToWorld = glm::translate(glm::mat4(1), {3, 4, -20}) *
                                glm::rotate(glm::mat4(1), glm::radians(30.0f), glm::vec3(0, 1, 0));
    CameraView orthographic = perspective;
    orthographic.projection = Projection::Orthographic;
    // The right half of the screen, so the way back must also undo the viewport's offset and
    // scale.
    orthographic.viewport = {0.5f, 0, 0.5f, 1};
    for (const CameraView& camera : {perspective, orthographic}) {
        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, -1, 5), glm::vec3(-3, 2, 1)}) {
            glm::vec3 screen = camera.WorldToScreenPoint(world, {1280, 720});
            ExpectNear(camera.ScreenToWorldPoint(screen, {1280, 720}), world);
        }
    }
}

TEST(CameraView, OrthographicSizeIsHalfTheHeight) {
    CameraView camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 5;
    // 5 units from centre to top cover 50 pixels, so y = 5 lands at 50 + 50 = 100.
    ExpectNear(camera.WorldToScreenPoint({0, 5, 1}, {100, 100}), {50, 100, 1});
}

TEST(CameraView, LayersOutsideTheMaskAreNotSeen) {
    CameraView camera;
    camera.cullingMask = 1u << 3;
    EXPECT_TRUE(camera.SeesLayer(3));
    EXPECT_FALSE(camera.SeesLayer(0));
    // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so these layers need an answer
    // that does not come from the shift.
    EXPECT_FALSE(camera.SeesLayer(32));
    EXPECT_FALSE(camera.SeesLayer(-1));
}

TEST(Image, ComparesWithToleranceAndShare) {
    Image a(10, 10, Color::Black());
    Image b = a;
    b.SetPixel(0, 0, Color(10 / 255.0f, 0, 0));
    b.SetPixel(1, 0, Color(1, 0, 0));
    // A difference of 10 is within the tolerance of 16, so only the pixel off by 255 counts: 1 of
    // 100 is 0.01.
    ImageDifference d = CompareImages(a, b, 16);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxChannelDelta, 255);
    EXPECT_DOUBLE_EQ(d.differingShare, 0.01);
    EXPECT_FALSE(CompareImages(a, Image(5, 10), 16).sameSize);
}

TEST(Image, PngRoundTripAndErrorsNameTheFile) {
    auto path = std::filesystem::temp_directory_path() / fmt::format("orvo-image-{}.png", ::getpid());
    Image image(3, 2, Color::Hex(0x2ECC71));
    image.SetPixel(2, 1, Color(1, 0, 0, 0.5f));
    image.SavePng(path);
    Image back = Image::Load(path);
    std::filesystem::remove(path);
    EXPECT_EQ(CompareImages(image, back, 0).differingShare, 0);
    try {
        Image::Load("/nonexistent/shot.png");
        FAIL();
    } catch (const ImageError& error) {
        EXPECT_STREQ(error.what(), "Picture \"/nonexistent/shot.png\" cannot be opened");
    }
    const char junk[] = "not a picture";
    EXPECT_THROW(Image::Decode(junk, sizeof junk, "junk.png"), ImageError);
}

}  // namespace
}  // namespace orvo
