// The recycling list: only the cells in view live, cells are reused as it scrolls, and its refill,
// refresh, clear and scroll-to-cell keep the shown cells in step with the data.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/lists/loop_scroll_cell_pool.h"
#include "engine/ui/lists/loop_scroll_rect.h"
#include "engine/ui/masks.h"
#include "ui_fixture.h"

namespace orvo {
namespace {

class RecycledListTest : public testing::UiFixture {
public:
    /// A 300 x 400 list of 50-unit rows in the canvas's centre, filled from a row template.
    RecycledListTest() {
        SceneObject& root = Widget("List", {0, 0}, {300, 400});
        SceneObject& viewport = Object("Viewport", {0, 0}, {300, 400}, &root);
        viewport.GetComponent<RectTransform>()->anchorMin = glm::vec2(0);
        viewport.GetComponent<RectTransform>()->anchorMax = glm::vec2(1);
        viewport.GetComponent<RectTransform>()->sizeDelta = glm::vec2(0);
        viewport.AddComponent<RectMask>();
        SceneObject& content = Object("Content", {0, 0}, {300, 0}, &viewport);
        SceneObject& pool = Object("Pool", {0, 0}, {0, 0}, &root);
        pool.SetActive(false);
        SceneObject& row = Widget("Row", {0, 0}, {300, 50}, &pool);
        row.AddComponent<Label>();
        list = &root.AddComponent<LoopScrollRect>();
        list->content = Ref<RectTransform>(content.GetComponent<RectTransform>());
        list->viewport = Ref<RectTransform>(viewport.GetComponent<RectTransform>());
        list->horizontal = false;
        list->movementType = MovementType::Clamped;
        list->cellSize = {300, 50};
        list->totalCount = 1000;
        cells = &root.AddComponent<LoopScrollCellPool>();
        cells->cellTemplate = Ref<SceneObject>(&row);
        cells->textFormat = "Row {}";
        provided =
            cells->onProvideData.Subscribe([this](SceneObject&, int index) { fills.push_back(index); });
        Frame();
    }

    std::vector<int> Range(int first, int last) const {
        std::vector<int> indices;
        for (int i = first; i <= last; ++i)
            indices.push_back(i);
        return indices;
    }
    /// The labels of the content's children, in sibling order.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& child : list->content->GetSceneObject().Children())
            texts.push_back(child->GetComponent<Label>()->Text());
        return texts;
    }

    LoopScrollRect* list = nullptr;
    LoopScrollCellPool* cells = nullptr;
    Disposable provided;
    std::vector<int> fills;
};

TEST_F(RecycledListTest, AThousandRowsKeepOnlyTheVisibleCellsAlive) {
    EXPECT_EQ(list->ShownIndices(), Range(0, 7));
    EXPECT_EQ(cells->CreatedCount(), 8);
    EXPECT_EQ(list->content->Rect().size.y, 50000);
    struct Case {
        float normalized;  // 1 is the top
        int first, last;
    };
    for (const Case& c : {Case{0.5f, 496, 503}, Case{0, 992, 999}, Case{1, 0, 7}, Case{0.25f, 744, 751}}) {
        list->SetVerticalNormalizedPosition(c.normalized);
        Frame();
        EXPECT_EQ(list->ShownIndices(), Range(c.first, c.last)) << c.normalized;
        EXPECT_EQ(ShownTexts().front(), fmt::format("Row {}", c.first + 1)) << c.normalized;
        EXPECT_EQ(ShownTexts().size(), 8u) << "the content holds only the shown cells, in data order";
    }
    // Half a row down shows a ninth, partly; every jump reused the pooled cells.
    list->ScrollBy({0, 25});
    Frame();
    EXPECT_EQ(list->ShownCellCount(), 9);
    EXPECT_LE(cells->CreatedCount(), 9);
    EXPECT_EQ(cells->CreatedCount(), list->ShownCellCount() + cells->PooledCount());
}

TEST_F(RecycledListTest, RefillRefreshClearAndScrollToCell) {
    list->RefillCells(500);
    EXPECT_EQ(list->ShownIndices(), Range(500, 507));
    fills.clear();
    list->RefreshCells();
    EXPECT_EQ(fills, Range(500, 507));  // in place: no cell made or moved
    EXPECT_EQ(list->ShownIndices(), Range(500, 507));

    list->ScrollToCellWithinTime(900, 0.2f);
    Frame(0.1);
    EXPECT_GT(list->ShownIndices().front(), 500);
    EXPECT_LT(list->ShownIndices().front(), 900);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(list->ShownIndices().front(), 900);
    EXPECT_FALSE(list->IsScrollingToCell());

    list->ScrollToCellWithinTime(999, 0);  // the last rows cannot start the view: the content's end does
    EXPECT_EQ(list->ShownIndices(), Range(992, 999));

    list->ClearCells();
    EXPECT_EQ(list->ShownCellCount(), 0);
    EXPECT_EQ(cells->PooledCount(), cells->CreatedCount());
    list->totalCount = 3;
    list->RefillCells();
    EXPECT_EQ(list->ShownIndices(), Range(0, 2));
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));
}

TEST_F(RecycledListTest, ADragScrollsTheListAndAFlickCarriesOn) {
    glm::vec2 centre{0, 0};
    Down(centre);
    Move(centre + glm::vec2(0, 20));  // past the drag threshold
    Frame();
    Move(centre + glm::vec2(0, 220));
    Frame();
    EXPECT_NEAR(list->content->anchoredPosition.y, 220, 1);  // with the travel up to the threshold
    Up(centre + glm::vec2(0, 220));
    float released = list->content->anchoredPosition.y;
    Frame();
    EXPECT_GT(list->content->anchoredPosition.y, released);  // inertia
    EXPECT_EQ(list->ShownIndices().front(), static_cast<int>(list->content->anchoredPosition.y / 50));
}

TEST_F(RecycledListTest, ASourceDestroyedWithItsCellsLeavesTheListSafe) {
    Destroy(*cells);
    Frame();
    list->SetVerticalNormalizedPosition(0.5f);
    Frame();
    EXPECT_EQ(list->ShownCellCount(), 0);
}

}  // namespace
}  // namespace orvo
