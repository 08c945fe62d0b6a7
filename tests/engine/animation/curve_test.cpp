/*
 * Evaluates animation curves at chosen times and compares them with values worked out by hand,
 * then reads curves from settings files. The curves are built in code as keys of time, value,
 * in-tangent and out-tangent, and a table runs them through easing, wrapping, steps and odd key
 * lists. The loading tests go through a registered settings struct, whose fields are filled by
 * name, and check that a bad file is refused with a message that says where.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "engine/animation/curve.h"
#include "engine/content/content.h"

namespace orvo::test {

/// A settings asset holding curves, as tuning assets do; the default stands until a file supplies one.
struct CurveTuning {
    // Has no keys unless a file supplies them, and a curve without keys evaluates to 0.
    AnimationCurve chance;
    AnimationCurve cooldown = AnimationCurve::EaseThrough({{0, 0}, {1, 1}});

    ORVO_STRUCT(CurveTuning)
};

ORVO_REGISTER(CurveTuning) {
    type.Field("chance", &CurveTuning::chance).Field("cooldown", &CurveTuning::cooldown);
}

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Takes the curve by value, so `line` below keeps its own wrap modes while the looping variants
// are made from it.
AnimationCurve WithWraps(AnimationCurve curve, CurveWrapMode pre, CurveWrapMode post) {
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

TEST(AnimationCurve, EvaluatesHermiteKeysAndWrapModes) {
    // EaseThrough gives flat tangents, so a unit segment follows 3s² - 2s³: at 0.25 that is 0.1875
    // - 0.03125 = 0.15625.
    AnimationCurve ease = AnimationCurve::EaseThrough({{0, 0}, {1, 1}});
    AnimationCurve bias = AnimationCurve::EaseThrough({{0, 0}, {0.5f, 1}, {1, 0}});
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // The line covers times 0 to 2 with slope 2. Looping takes 2.5 back to 0.5 (value 1) and -0.5
    // to 1.5 (value 3).
    AnimationCurve loop = WithWraps(line, CurveWrapMode::Loop, CurveWrapMode::Loop);
    // Every second lap runs backwards: 2.5 reads 1.5 (value 3), and 4.5, one lap further, reads
    // 0.5 again (value 1).
    AnimationCurve pingPong = WithWraps(line, CurveWrapMode::PingPong, CurveWrapMode::PingPong);
    // At 0.75 the value part gives 0.84375 and the in-tangent adds -0.140625 · -4 = 0.5625,
    // together 1.40625, above both keys.
    AnimationCurve overshoot({{0, 0, 0, 0}, {1, 1, -4, 0}});
    // An infinite out-tangent cannot go into the Hermite sum; the segment holds its first value,
    // 1, until the next key's time.
    AnimationCurve step({{0, 1, 0, kInf}, {1, 5, 0, 0}});
    // The middle segment has no length, so dividing by it would not give a number; at 0.5 itself
    // the later key's 1 counts.
    AnimationCurve jump({{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    AnimationCurve unordered({{1, 1, 0, 0}, {0, 0, 0, 0}});
    const Case cases[] = {
        {"ease at a quarter", ease, 0.25f, 0.15625f},
        {"ease at the middle", ease, 0.5f, 0.5f},
        {"ease held below", ease, -3, 0},
        {"ease held above", ease, 7, 1},
        {"bias peak", bias, 0.5f, 1},
        {"bias start", bias, 0, 0},
        {"bias end", bias, 1, 0},
        {"bias quarter", bias, 0.25f, 0.5f},
        {"line follows its tangents", line, 0.5f, 1},
        {"loop after the end", loop, 2.5f, 1},
        {"loop before the start", loop, -0.5f, 3},
        {"loop far out", loop, 41, 2},
        {"ping-pong comes back", pingPong, 2.5f, 3},
        {"ping-pong before the start", pingPong, -0.5f, 1},
        {"ping-pong second lap", pingPong, 4.5f, 1},
        {"loop of infinity holds the end", loop, kInf, 4},
        {"tangents overshoot, value not clamped", overshoot, 0.75f, 1.40625f},
        {"infinite tangent steps", step, 0.9f, 1},
        {"step reaches the next key", step, 1, 5},
        {"two keys at one time: the later holds", jump, 0.5f, 1},
        {"just before the jump", jump, 0.4999f, 0},
        {"keys out of order", unordered, 0.25f, 0.15625f},
        {"no keys", AnimationCurve(), 0.3f, 0},
        {"one key", AnimationCurve({{2, 7, 1, 1}}), -10, 7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    // NaN is near nothing, so EXPECT_NEAR could not express this and the case stands outside the
    // table.
    EXPECT_TRUE(std::isnan(ease.Evaluate(std::nanf(""))));
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Out-tangent 4 and in-tangent 4 over a unit segment: h10·4 + h01 + h11·4 at s = 0.25.
    AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 4, 0}});
    float s = 0.25f;
    float expected = (s * s * s - 2 * s * s + s) * 4 + (-2 * s * s * s + 3 * s * s) + (s * s * s - s * s) * 4;
    EXPECT_NEAR(steep.Evaluate(s), expected, 1e-6f);
    // The slope at each key is its tangent, scaled by nothing but the segment length.
    AnimationCurve wide({{0, 0, 0, 1}, {4, 4, 1, 0}});
    // This segment is 4 long. Were the tangent not multiplied by that length, the ratio here would
    // be about 0.25 instead of 1.
    EXPECT_NEAR(wide.Evaluate(0.001f) / 0.001f, 1, 1e-3f);
    // The middle alone would not show the scaling: the two tangent terms are equal and opposite
    // there and cancel.
    EXPECT_NEAR(wide.Evaluate(2), 2, 1e-6f);
}

std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("ORVO_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "engine" / "animation" /
           "fixtures";
}

TEST(AnimationCurve, LoadsFromASettingsAsset) {
    Content content(FixtureRoot());
    auto tuning = content.LoadSettings<CurveTuning>("Curves/Tuning");
    ASSERT_NE(tuning, nullptr);
    ASSERT_EQ(tuning->chance.keys.size(), 3u);
    EXPECT_FLOAT_EQ(tuning->chance.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(tuning->cooldown.postWrapMode, CurveWrapMode::Loop);
    EXPECT_EQ(tuning->cooldown.preWrapMode, CurveWrapMode::Clamp);
    // The default curve's keys are flat, so a tangent of 1 shows that the file's keys replaced
    // them.
    EXPECT_FLOAT_EQ(tuning->cooldown.keys[0].outTangent, 1);
    EXPECT_FLOAT_EQ(tuning->cooldown.Evaluate(2), 3);
    EXPECT_FLOAT_EQ(tuning->cooldown.Evaluate(4), 3) << "loops back over the two-second key range";
    // A struct no file has touched still holds the eased default, so loading an asset does not
    // alter the defaults of others.
    EXPECT_FLOAT_EQ(CurveTuning().cooldown.Evaluate(0.25f), 0.15625f);
}

TEST(AnimationCurve, BadCurvesInContentNameTheField) {
    Content content(FixtureRoot());
    for (const char* path : {"Curves/BadWrap", "Curves/BadKey"}) {
        try {
            content.LoadSettings<CurveTuning>(path);
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test through gtest.
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_TRUE(message.find("postWrapMode") != std::string::npos ||
                        message.find("slope") != std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace orvo::test
