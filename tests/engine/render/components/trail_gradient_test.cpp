#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/gradient.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Gradient, ColourAndAlphaKeysAreEvaluatedApartBlendedOrHeld) {
    Gradient blend;
    blend.colorKeys = {{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}};  // unsorted
    blend.alphaKeys = {{1.0f, 0.2f}, {0.0f, 0.8f}};
    Gradient fixed = blend;
    fixed.mode = GradientMode::Fixed;
    struct Case {
        const Gradient* gradient;
        float time;
        Color expected;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {&blend, 0.0f, {1, 0, 0, 1}},       // before the first alpha key its value holds
        {&blend, 0.25f, {0.5f, 0.5f, 0, 1 - 0.05f / 0.6f}},
        {&blend, 0.5f, {0, 1, 0, 0.5f}},
        {&blend, 0.9f, {0, 0.2f, 0.8f, 0}},  // after the last alpha key
        {&blend, 7.0f, {0, 0, 1, 0}},        // times beyond 0..1 are clamped
        {&blend, -3.0f, {1, 0, 0, 1}},
        {&blend, nan, {1, 0, 0, 1}},
        {&fixed, 0.49f, {1, 0, 0, 1}},       // a key holds until the next key's time
        {&fixed, 0.5f, {0, 1, 0, 1}},
        {&fixed, 0.8f, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << (c.gradient == &fixed ? " fixed" : " blend"));
        ExpectColor(c.gradient->Evaluate(c.time), c.expected);
    }
    ExpectColor(Gradient().Evaluate(0.3f), Color::White());  // no keys: opaque white
    ExpectColor(Gradient::Between(Color(0, 0, 0, 1), Color(1, 1, 1, 0)).Evaluate(0.25f), {0.25f, 0.25f, 0.25f, 0.75f});
}

class TrailTest : public ::testing::Test {
protected:
    TrailTest() : _clock(Clock::Mode::Virtual) { Clock::SetMain(&_clock); }
    ~TrailTest() override {
        _scenes.Quit();
        Clock::SetMain(nullptr);
    }
    Clock _clock;
    SceneManager _scenes;
};

TEST_F(TrailTest, TheStripTakesItsColourFromTheGradientAndItsWidthFromTheCurveByAge) {
    SceneObject& head = *_scenes.CreateObject("Head");
    auto& trail = head.AddComponent<TrailRenderer>();
    trail.SetTime(1.0f);
    Gradient gradient;
    gradient.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}};
    gradient.alphaKeys = {{1, 0}, {0, 1}};
    trail.SetColorGradient(gradient);
    trail.SetWidthCurve(AnimationCurve::Linear(0, 2, 1, 0));
    // Five points 0.25 s apart along x: ages 1, 0.75, 0.5, 0.25 and 0 of the trail's time, oldest first.
    for (int i = 0; i < 5; ++i) {
        head.GetTransform().SetPosition({i * 1.0f, 0, 0});
        trail.Advance(i == 0 ? 0.0f : 0.25f);
    }
    // The oldest point has aged out exactly at `time`: four remain.
    ASSERT_EQ(trail.Points().size(), 4u);
    std::vector<DrawItem> items;
    trail.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    const Mesh& mesh = *items[0].mesh;
    ASSERT_EQ(mesh.VertexCount(), 8u);
    // Newest first: vertex pair i belongs to the point of age i/4.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        float age = i * 0.25f;
        ExpectColor(mesh.Colors()[2 * i], gradient.Evaluate(age));
        float width = glm::distance(mesh.Positions()[2 * i], mesh.Positions()[2 * i + 1]);
        EXPECT_NEAR(width, 2 * (1 - age), 1e-4f);
    }
    trail.SetWidthMultiplier(0.5f);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 0.5f);
}

TEST_F(TrailTest, WithoutKeysTheTwoColoursAndWidthsHold) {
    SceneObject& head = *_scenes.CreateObject("Head");
    auto& trail = head.AddComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 0.15f);  // startWidth 0.3 to endWidth 0
    ExpectColor(trail.ColorAt(0.5f), {1, 1, 1, 0.5f});
}

}  // namespace
}  // namespace orvo
