// A trail as drawn: the strip's colour runs along the gradient from the head to the tail, and its width
// along the curve.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <glm/trigonometric.hpp>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/material_description.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo::testing {
namespace {

class TrailRenderTest : public GraphicsTest {
protected:
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
        MaterialDescription::ClearCache();
        GraphicsTest::TearDown();
    }
    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
};

TEST_F(TrailRenderTest, TheStripFadesAlongItsGradientAndNarrowsAlongItsCurve) {
    Clock::SetMain(&clock);
    SceneManager::SetMain(&manager);
    Scene& scene = manager.CreateScene("Trail");
    auto target = std::make_shared<RenderTexture>(256, 128);
    auto eye = scene.CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetEulerAngles({90, 0, 0});  // looking down: screen right is +x, screen up is +z
    auto& camera = eye->AddComponent<Camera>();
    camera.SetBackground(Color::Black());
    camera.SetTargetTexture(target);

    auto head = scene.CreateObject("Head");
    auto& trail = head->AddComponent<TrailRenderer>();
    trail.SetTime(1.0f);
    Gradient gradient;
    gradient.colorKeys = {{Color(1, 0.2f, 0.1f), 0}, {Color(0.1f, 0.3f, 1), 1}};
    gradient.alphaKeys = {{1, 0}, {1, 1}};
    trail.SetColorGradient(gradient);
    trail.SetWidthCurve(AnimationCurve::Linear(0, 3, 1, 0.5f));
    // The head flies from x = -8 to x = 8 within the trail's time, leaving a point every step.
    for (int i = 0; i <= 32; ++i) {
        head->GetTransform().SetPosition({-8 + i * 0.5f, 0, 0});
        trail.Advance(i == 0 ? 0.0f : 0.9f / 32);
    }
    clock.BeginFrame(1.0f / 30);
    RenderScene(*device);
    Image picture = device->ReadPixels(target.get());
    if (const char* folder = std::getenv("ORVO_TRAIL_FRAMES"))  // to look at the picture
        picture.SavePng(std::filesystem::path(folder) / "trail.png");

    // Columns near the head (right) and near the tail (left), on the strip's centre row.
    // 60 degrees of view from 10 units up: the picture's half height is 10 tan 30 units, its half width twice that.
    const float pixelsPerUnit = 64 / (10 * std::tan(glm::radians(30.0f)));
    auto column = [&](float worldX) { return static_cast<int>(128 + worldX * pixelsPerUnit); };
    Color nearHead = picture.GetPixel(column(7), 64), nearTail = picture.GetPixel(column(-7), 64);
    EXPECT_GT(nearHead.r, nearHead.b) << "the newest end takes the gradient's first colour";
    EXPECT_GT(nearTail.b, nearTail.r) << "the oldest end its last";
    // Wide at the head, narrow at the tail: a row well off the centre line crosses only the head's end.
    auto lit = [](Color c) { return c.r + c.g + c.b > 0.3f; };
    int offCentre = 64 - 8;
    EXPECT_TRUE(lit(picture.GetPixel(column(7), offCentre)));
    EXPECT_FALSE(lit(picture.GetPixel(column(-7), offCentre)));
    EXPECT_FALSE(lit(picture.GetPixel(column(7), 4))) << "nothing beyond the strip";
}

}  // namespace
}  // namespace orvo::testing
