// Layout groups and fitters place and size rectangles; masks and nested canvases decide what draws where
// and what pointers reach.
#include <gtest/gtest.h>

#include "engine/ui/canvas_drawing.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/layout/size_fitters.h"
#include "engine/ui/masks.h"
#include "engine/ui/ui_geometry.h"
#include "ui_fixture.h"

namespace orvo {
namespace {

// The groups here are rebuilt by hand or the draw list is collected directly, so most checks need
// no frame to run first.
class LayoutTest : public testing::UiFixture {
public:
    /// Lower left corner and size of the child on the canvas, relative to the group's lower left.
    glm::vec4 Placed(SceneObject& group, SceneObject& child) {
        UiRect g = UiGeometry::CanvasRect(*group.GetComponent<RectTransform>());
        UiRect c = UiGeometry::CanvasRect(*child.GetComponent<RectTransform>());
        return {c.position - g.position, c.size};
    }
};

TEST_F(LayoutTest, RowsColumnsAndGridsPlaceTheirChildren) {
    // Each case adds one layout group through configure and lists where the three children land,
    // in the order they are made.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> configure;
        std::vector<glm::vec4> placed;  // x, y from the group's lower left; width, height
    };
    const std::vector<Case> cases = {
        {"row, kept sizes, spacing, padding, top left",
         [](SceneObject& g) {
             // Children run left to right from the padding: x is 5, then 5 + 100 + 10 = 115, then
             // 115 + 60 + 10 = 185. Each hangs from the top, so the first has y 300 - 5 - 50 =
             // 245.
             auto& row = g.AddComponent<HorizontalLayoutGroup>();
             row.spacing = 10;
             row.padding = {5, 0, 5, 0};
         },
         {{5, 245, 100, 50}, {115, 255, 60, 40}, {185, 265, 80, 30}}},
        {"row centred across, flexible widths share the surplus",
         [](SceneObject& g) {
             // The group controls widths, so the preferred 50 of each child replaces its own
             // width. That takes 150 of 300, and the surplus gives each another 50, hence 100.
             // Heights are kept and centred: (300 - 50) / 2 = 125.
             auto& row = g.AddComponent<HorizontalLayoutGroup>();
             row.childControlWidth = true;
             row.childForceExpandWidth = true;
             row.childAlignment = TextAnchor::MiddleCenter;
         },
         {{0, 125, 100, 50}, {100, 130, 100, 40}, {200, 135, 100, 30}}},
        {"column from the bottom, reversed",
         [](SceneObject& g) {
             // Reversed, the last child is on top and the first at the bottom, so the offsets
             // going up are 0, 50 and 50 + 40 = 90.
             auto& column = g.AddComponent<VerticalLayoutGroup>();
             column.childAlignment = TextAnchor::LowerLeft;
             column.reverseArrangement = true;
         },
         {{0, 0, 100, 50}, {0, 50, 60, 40}, {0, 90, 80, 30}}},
        {"grid of two columns from the top right",
         [](SceneObject& g) {
             // The start corner sets the filling order only: the first cell takes the right column
             // at 50 + 10 = 60, the second the left one, and the third wraps to y 250 - 50 - 10 =
             // 190. The block of cells still lies against the group's left edge.
             auto& grid = g.AddComponent<GridLayoutGroup>();
             grid.cellSize = {50, 50};
             grid.spacing = {10, 10};
             grid.constraint = GridConstraint::FixedColumnCount;
             grid.constraintCount = 2;
             grid.startCorner = GridCorner::UpperRight;
         },
         {{60, 250, 50, 50}, {0, 250, 50, 50}, {60, 190, 50, 50}}},
    };
    for (const Case& c : cases) {
        SceneObject& group = Object(c.name, {0, 0}, {300, 300});
        std::vector<SceneObject*> children;
        const glm::vec2 sizes[] = {{100, 50}, {60, 40}, {80, 30}};
        for (int i = 0; i < 3; ++i) {
            children.push_back(&Object(fmt::format("C{}", i), {0, 0}, sizes[i], &group));
            auto& element = children.back()->AddComponent<LayoutElement>();
            element.preferredWidth = 50;  // read only where the group controls widths
        }
        // If it were counted, it would take a share of the surplus in the expanding row and the
        // other three would fall short of 100.
        Object("Ignored", {0, 0}, {10, 10}, &group).AddComponent<LayoutElement>().ignoreLayout = true;
        c.configure(group);
        LayoutRebuilder::Rebuild(canvas->GetSceneObject());
        for (std::size_t i = 0; i < 3; ++i) {
            glm::vec4 at = Placed(group, *children[i]);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(at[k], c.placed[i][k], 0.01) << c.name << " child " << i << " component " << k;
        }
        Destroy(group);
        Frame();
    }
}

TEST_F(LayoutTest, AContentSizeFitterGrowsWithItsChildren) {
    SceneObject& column = Object("Column", {0, 0}, {200, 10});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.spacing = 4;
    group.padding = {0, 0, 8, 8};
    column.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
        Object(fmt::format("Item{}", i), {0, 0}, {200, 20}, &column);
    LayoutRebuilder::Rebuild(canvas->GetSceneObject());
    EXPECT_FLOAT_EQ(column.GetComponent<RectTransform>()->Rect().size.y, 8 + 5 * 20 + 4 * 4 + 8);
    // An inactive child drops out together with its gap: the height falls from 132 to 108, which
    // is 20 for the item and 4 for the spacing.
    column.Children().back()->SetActive(false);
    LayoutRebuilder::Rebuild(canvas->GetSceneObject());
    EXPECT_FLOAT_EQ(column.GetComponent<RectTransform>()->Rect().size.y, 8 + 4 * 20 + 3 * 4 + 8);
}

TEST_F(LayoutTest, MasksClipWhatTheirChildrenDrawAndWherePointersReachThem) {
    SceneObject& clipped = Widget("Clipped", {0, 0}, {200, 100});
    clipped.AddComponent<RectMask>().padding = {10, 0, 10, 0};
    SceneObject& inside = Widget("Inside", {0, 0}, {400, 50}, &clipped);
    SceneObject& shaped = Widget("Shaped", {-400, 0}, {100, 100});
    shaped.AddComponent<Mask>().showMaskGraphic = false;
    // This child reaches from -550 to -250 across, its mask only from -450 to -350.
    Widget("Masked", {0, 0}, {300, 50}, &shaped);

    std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas);
    ASSERT_EQ(items.size(), 5u);  // clipped, inside, the mask's shape, masked, the shape again to close
    // A mask clips its children, not its own graphic, whose clip width stays at -1.
    EXPECT_EQ(items[0].clip.z, -1);
    // The mask spans 540 to 740 across the window; 10 off each side leaves 550 and a width of 180.
    EXPECT_EQ(items[1].clip, glm::ivec4(550, 310, 180, 100));  // window pixels at scale 1, less the padding
    // The hidden shape still goes into the draw list, because it raises the stencil to the value
    // its children are tested against.
    EXPECT_EQ(items[2].stencil, StencilMode::Increment);
    EXPECT_FALSE(items[2].stencilShow);
    EXPECT_EQ(items[3].stencil, StencilMode::Equal);
    EXPECT_EQ(items[3].stencilRef, 1);
    EXPECT_EQ(items[4].stencil, StencilMode::Decrement);
    // Closing must come after the masked child, or the stencil would be lowered before that child
    // is tested.
    EXPECT_GT(items[4].sortingOrder, items[3].sortingOrder);

    // The wide child is hit inside the mask only.
    EXPECT_EQ(&events->Raycast(Screen({80, 0}))->GetSceneObject(), &inside);
    // 150 is within the child, which reaches 200, but past the mask, whose half width is 100.
    EXPECT_EQ(events->Raycast(Screen({150, 0})), nullptr);
    EXPECT_EQ(events->Raycast(Screen({-260, 0})), nullptr);  // outside the shaped mask
}

TEST_F(LayoutTest, ANestedCanvasThatOverridesSortingDrawsAndTakesPointersAtItsOwnOrder) {
    SceneObject& popup = Widget("Popup", {0, 0}, {200, 200});
    auto& nested = popup.AddComponent<Canvas>();
    Widget("Cover", {0, 0}, {300, 300});  // later in the hierarchy: on top while the popup sorts with it
    EXPECT_EQ(events->Raycast(Screen({0, 0}))->GetSceneObject().GetName(), "Cover");
    nested.overrideSorting = true;
    // Far above the cover's order, so the popup comes out on top although it is earlier in the
    // hierarchy.
    nested.sortingOrder = 30000;
    EXPECT_EQ(events->Raycast(Screen({0, 0}))->GetSceneObject().GetName(), "Popup");
    EXPECT_EQ(CanvasDrawing::CollectDrawItems(*canvas).size(), 1u);  // the cover; the popup draws apart
    auto drawn = Canvas::Active();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), &nested);
}

}  // namespace
}  // namespace orvo
