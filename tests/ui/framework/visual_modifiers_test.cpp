// A skewed graphic: its mesh's vertices slide by their offset from the anchor (the pivot, or the centre),
// each time the image builds its mesh, and not while the skew is disabled.
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/ui_fixture.h"
#include "ui/framework/widgets/ui_skew_modifier.h"

namespace orvo::test {
namespace {

class SkewTest : public orvo::testing::UiFixture {};

TEST_F(SkewTest, VerticesSlideByTheirOffsetFromTheAnchor) {
    struct Case {
        const char* what;
        float skewX;
        bool pivotAnchor;
        glm::vec2 pivot;
        float bottomShift, topShift;  // of the left edge, in canvas units
    };
    const std::vector<Case> cases = {
        {"no skew", 0, true, {0.5f, 0.5f}, 0, 0},
        {"about the bottom pivot", 0.5f, true, {0.5f, 0}, 0, 50},
        {"about the centre", 0.5f, false, {0.5f, 0}, -25, 25},
        {"a pivot outside is clamped", 0.5f, true, {0.5f, 2}, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& object = Widget("Banner", {0, 0}, {200, 100});
        object.GetComponent<RectTransform>()->pivot = c.pivot;
        auto& skew = object.AddComponent<UISkewModifier>();
        skew.skewX = c.skewX;
        skew.usePivotAsAnchor = c.pivotAnchor;
        Frame();
        CanvasDrawing::CollectDrawItems(*canvas);
        const auto& positions = object.GetComponent<UiImage>()->GetMesh().Positions();
        ASSERT_GE(positions.size(), 4u);
        float minY = positions[0].y, maxY = positions[0].y;
        for (const auto& p : positions) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        float bottomLeft = 1e9f, topLeft = 1e9f;
        for (const auto& p : positions) {
            if (p.y == minY)
                bottomLeft = std::min(bottomLeft, p.x);
            if (p.y == maxY)
                topLeft = std::min(topLeft, p.x);
        }
        const float left = bottomLeft - c.bottomShift;  // the unskewed left edge
        EXPECT_NEAR(topLeft - left, c.topShift, 1e-3);
        skew.SetEnabled(false);
        CanvasDrawing::CollectDrawItems(*canvas);
        for (const auto& p : object.GetComponent<UiImage>()->GetMesh().Positions())
            EXPECT_TRUE(p.x > left - 1e-3 && p.x < left + 200 + 1e-3) << p.x;  // back to a plain rectangle
        scenes.Destroy(object);
        Frame();
    }
}

}  // namespace
}  // namespace orvo::test
