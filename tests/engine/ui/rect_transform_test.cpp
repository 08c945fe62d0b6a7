/*
 * Checks how a rectangle's size and place come out of its anchors, pivot and sizeDelta, and how
 * the size helpers work back from a wanted size to a sizeDelta. Rectangles are built under a
 * parent or straight on the canvas, their fields are set directly, and the result is read back
 * with no frame in between.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/rect_transform_extensions.h"

namespace orvo {
namespace {

class RectTransformTest : public ::testing::Test {
protected:
    // Rectangles without a parent lie on the process-wide canvas: its default size, whatever ran before.
    RectTransformTest() { RectTransform::SetCanvasSize({1280, 720}); }

    RectTransform& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* object = _scenes.CreateObject(name).Get();
        if (parent != nullptr) {
            object->SetParent(parent, false);
        }
        return object->AddComponent<RectTransform>();
    }

    SceneManager _scenes;
};

TEST_F(RectTransformTest, PinnedAndStretchedRectanglesFollowTheirAnchors) {
    RectTransform& panel = Make("Panel");  // pinned at the canvas centre, 400 x 200
    panel.sizeDelta = {400, 200};
    // Centred on 1280 x 720: (1280 - 400) / 2 = 440 and (720 - 200) / 2 = 260.
    EXPECT_EQ(panel.Rect().position, glm::vec2(440, 260));
    EXPECT_EQ(RectTransformExtensions::GetSize(panel), glm::vec2(400, 200));

    RectTransform& bar = Make("Bar", &panel.GetSceneObject());  // stretched across the panel, 20 short of it
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {-20, 40};
    // The anchors span the panel's whole width, so sizeDelta adds to it: 400 - 20 = 380. They
    // coincide vertically, so there sizeDelta is the height itself.
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetWidth(bar), 380);
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetHeight(bar), 40);
}

TEST_F(RectTransformTest, SettingASizeKeepsTheAnchors) {
    RectTransform& panel = Make("Panel");
    panel.sizeDelta = {400, 200};
    RectTransform& bar = Make("Bar", &panel.GetSceneObject());
    bar.anchorMin = {0.25f, 0};
    bar.anchorMax = {0.75f, 1};
    RectTransformExtensions::SetSize(bar, {300, 50});
    EXPECT_EQ(bar.anchorMin, glm::vec2(0.25f, 0));
    EXPECT_EQ(bar.anchorMax, glm::vec2(0.75f, 1));
    EXPECT_EQ(RectTransformExtensions::GetSize(bar), glm::vec2(300, 50));
    // The anchors span half of 400 and all of 200, that is 200 x 200, so 300 x 50 needs 300 - 200
    // = 100 and 50 - 200 = -150.
    EXPECT_EQ(bar.sizeDelta, glm::vec2(100, -150));
    RectTransformExtensions::SetWidth(bar, 120);
    EXPECT_EQ(RectTransformExtensions::GetSize(bar), glm::vec2(120, 50));
}

}  // namespace
}  // namespace orvo
