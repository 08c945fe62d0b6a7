// Recycling-list fillers: only the shown cells are alive and in use, and a held stick walks the highlight
// one cell per repeat delay.
#include <SDL.h>

#include "engine/input/virtual_gamepad.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/lists/loop_scroll_rect.h"
#include "engine/ui/masks.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/framework/lists/scroll_controller_handler.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

/// A horizontal list that shows `visible` cells from `first` on and follows ScrollToCell at once.
class StripList final : public ILoopScrollRect {
public:
    // Keeps a reference to the content object, which must outlive the list.
    explicit StripList(SceneObject& content, int visible) : _content(content), _visible(visible) {}
    // Both sources are borrowed and must be set before any call that lays out or clears shown
    // cells.
    void SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data, const Object&) override {
        _cells = cells;
        _data = data;
    }
    int TotalCount() const override { return _count; }
    // Stores the number and leaves the cells alone; a new count shows after the next RefillCells
    // or scroll.
    void SetTotalCount(int count) override { _count = count; }
    // Returns every cell and starts from index 0, so the scroll position is lost.
    void RefillCells() override {
        ClearCells();
        first = 0;
        Layout();
    }
    // Binds the shown cells again where they are. No cell is returned or fetched, and the position
    // stays.
    void RefreshCells() override {
        for (auto& [index, cell] : _shown)
            _data->ProvideData(cell->GetTransform(), index);
    }
    void ClearCells() override {
        for (auto& [index, cell] : _shown)
            _cells->ReturnObject(cell->GetTransform());
        _shown.clear();
    }
    // Moves the window just far enough to include the index and ignores the duration. With 6
    // visible and first at 0, index 7 gives first = 7 - 6 + 1 = 2, which shows 2 to 7. The index
    // is not clamped, so callers must pass one inside the list.
    void ScrollToCellWithinTime(int index, float) override {
        if (index < first)
            first = index;
        if (index >= first + _visible)
            first = index - _visible + 1;
        Layout();
    }
    SceneObject* Content() const override { return &_content; }
    bool IsHorizontal() const override { return true; }
    bool IsVertical() const override { return false; }

    int first = 0;

private:
    // Brings the shown cells in line with the window in two passes. Cells that left it go back
    // first, so that the second pass can get the same objects again instead of making new ones.
    void Layout() {
        // One past the last shown index; the minimum keeps a list shorter than the window from
        // asking for rows it lacks.
        const int last = std::min(first + _visible, _count);
        for (auto it = _shown.begin(); it != _shown.end();) {
            if (it->first < first || it->first >= last) {
                _cells->ReturnObject(it->second->GetTransform());
                // Erasing invalidates the current iterator, so the loop goes on from the one erase
                // returns.
                it = _shown.erase(it);
            } else {
                ++it;
            }
        }
        // Cells already in the window are kept as they are and not bound again; RefreshCells does
        // that.
        for (int index = first; index < last; ++index) {
            if (_shown.count(index) != 0)
                continue;
            SceneObject* cell = _cells->GetObject(index);
            cell->SetParent(&_content, false);
            _data->ProvideData(cell->GetTransform(), index);
            _shown[index] = cell;
        }
    }
    SceneObject& _content;
    int _visible;
    int _count = 0;
    ILoopScrollPrefabSource* _cells = nullptr;
    ILoopScrollDataSource* _data = nullptr;
    std::map<int, SceneObject*> _shown;
};

// A list whose rows hold nothing but their own number, which lets a test read back which row a
// cell stands for. It also counts the cells made.
class NumberList : public InputNavigationLoopScrollViewer {
public:
    // The navigation clamps to this count, and a test can change it without telling the scroll
    // list.
    int GetListDataCount() const override { return count; }
    void ProvideData(Transform& cell, int index) override {
        cell.GetSceneObject().GetComponent<LoopScrollItem>()->Index = index;
    }
    int count = 1000;
    int created = 0;

protected:
    void OnScrollItemCreated(SceneObject& cell, int index) override {
        // Counts a cell when it is made, not when it is reused, so the total shows how well the
        // pool works. The base version still has to run.
        ++created;
        LoopScrollViewer::OnScrollItemCreated(cell, index);
    }
    ORVO_TYPE(NumberList, InputNavigationLoopScrollViewer);
};

/// A view that records the deltas it is scrolled by.
class RecordingScrollView : public Behaviour, public IScrollHandler {
public:
    void OnScroll(PointerEventData& event) override { deltas.push_back(event.scrollDelta); }
    std::vector<glm::vec2> deltas;
    ORVO_TYPE(RecordingScrollView, Behaviour);
};

}  // namespace

ORVO_REGISTER(NumberList) {}
ORVO_REGISTER(RecordingScrollView) {}

namespace {

class LoopScrollViewerTest : public UIFixture {
protected:
    // Builds the viewer over the strip list, which needs no canvas or layout and scrolls at once,
    // so results can be checked without running frames.
    void MakeList(int visible) {
        Ref<SceneObject> object = scenes.CreateObject("List");
        content = scenes.CreateObject("Content").Get();
        content->SetParent(object.Get(), false);
        pool = scenes.CreateObject("Pool").Get();
        pool->SetParent(object.Get(), false);
        strip = std::make_unique<StripList>(*content, visible);
        viewer = &object->AddComponent<NumberList>();
        // The list is set before Init, and the fixture keeps owning it; the viewer gets a bare
        // pointer.
        viewer->list = strip.get();
        viewer->_cellTemplate = "templates/ui/framework/ListRow";
        viewer->_boxInactive = Ref<SceneObject>(pool);
        viewer->Init();
        // The same figure as the count NumberList starts with, so the scroll list and the data
        // agree.
        viewer->SetLoopScrollRectTotalCountAndRefresh(1000);
    }
    /// A vertical list of the engine, 160 x 400 units with 96-unit rows on a 1280 x 720 canvas, filled by
    /// the viewer with 1,000 rows.
    void MakeEngineList() {
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        root->AddComponent<Canvas>().SetScreenSize({1280, 720});
        auto& full = root->AddComponent<RectTransform>();
        full.anchorMin = glm::vec2(0);
        full.anchorMax = glm::vec2(1);
        // Makes an object of a fixed size under a parent. The parent is attached before the rect
        // transform is added.
        auto rect = [this](const char* name, SceneObject* parent, glm::vec2 size) {
            SceneObject* object = scenes.CreateObject(name).Get();
            object->SetParent(parent, false);
            object->AddComponent<RectTransform>().sizeDelta = size;
            return object;
        };
        SceneObject* object = rect("List", root.Get(), {160, 400});
        SceneObject* viewport = rect("Viewport", object, {160, 400});
        viewport->AddComponent<RectMask>();
        content = rect("Content", viewport, {160, 0});
        pool = rect("Pool", object, {0, 0});
        // Turned off so that nothing parked under the pool can show on the canvas.
        pool->SetActive(false);
        engineList = &object->AddComponent<LoopScrollRect>();
        engineList->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
        engineList->viewport = Ref<RectTransform>(viewport->GetComponent<RectTransform>());
        engineList->horizontal = false;
        engineList->movementType = MovementType::Clamped;
        engineList->cellSize = {160, 96};
        viewer = &object->AddComponent<NumberList>();
        viewer->_loopScrollRect = Ref<LoopScrollRect>(engineList);
        viewer->_cellTemplate = "templates/ui/framework/ListRow";
        viewer->_boxInactive = Ref<SceneObject>(pool);
        viewer->Init();
        viewer->SetLoopScrollRectTotalCountAndRefresh(1000);
        // Gives the layout frames to settle before a test counts the cells.
        Frames(2);
    }
    /// The highlighted cells' indices among those shown.
    std::vector<int> Highlighted() const {
        // Returns a list and not a single index, so a highlight left behind on a second cell fails
        // the comparison.
        std::vector<int> found;
        for (const Ref<SceneObject>& cell : viewer->GetAllScrollCells()) {
            LoopScrollItem* item = cell->GetComponent<LoopScrollItem>();
            if (item->IsNavSelected())
                found.push_back(item->Index);
        }
        return found;
    }
    std::unique_ptr<StripList> strip;
    LoopScrollRect* engineList = nullptr;
    SceneObject* content = nullptr;
    SceneObject* pool = nullptr;
    NumberList* viewer = nullptr;
};

TEST_F(LoopScrollViewerTest, AThousandRowsKeepOnlyTheShownCellsAliveAndInUse) {
    MakeList(6);
    EXPECT_EQ(viewer->ScrollItemsCount(), 6u);
    EXPECT_EQ(content->Children().size(), 6u);
    viewer->_followNavigateAction = false;
    // Steps of 7 are wider than the 6 cells shown. Once the window moves, each jump replaces all
    // of its cells: index 14 shows 9 to 14, and index 21 shows 16 to 21.
    for (int index = 0; index < 1000; index += 7) {
        viewer->SetNavSelectedScrollCell(index);
        ASSERT_EQ(viewer->ScrollItemsCount(), 6u) << index;  // returned cells leave the in-use list
        for (const Ref<SceneObject>& cell : viewer->GetAllScrollCells())
            ASSERT_TRUE(cell->IsActiveSelf());
    }
    EXPECT_LE(viewer->created, 12);  // cells are reused, not made per row
    // Gathers the pooled objects as plain pointers first; the loop keeps the returned vector alive
    // while it runs.
    for (SceneObject* pooled : [&] {
             std::vector<SceneObject*> all;
             for (const auto& child : pool->Children())
                 all.push_back(child.get());
             return all;
         }()) {
        EXPECT_FALSE(pooled->IsActiveSelf());
        // A cell that went back still highlighted would show a false highlight on the next row
        // that uses it.
        EXPECT_FALSE(pooled->GetComponent<LoopScrollItem>()->IsNavSelected());
    }
    // The same count refreshes in place; another one starts again at the first cell.
    viewer->SetLoopScrollRectTotalCountAndRefresh(1000);
    // The last jump was to 994, so the window starts well past 0, and a refresh with an equal
    // count must leave it there.
    EXPECT_GT(strip->first, 0);
    viewer->SetLoopScrollRectTotalCountAndRefresh(999);
    EXPECT_EQ(strip->first, 0);
    EXPECT_EQ(viewer->ScrollItemsCount(), 6u);
}

TEST_F(LoopScrollViewerTest, NavigationClampsAndTurnsAtOnce) {
    MakeList(6);
    viewer->_followNavigateAction = false;
    struct Step {
        float x;
        int index;
    };
    // From none either way selects the first; the same direction within the delay is ignored; a turn is
    // taken at once.
    for (Step step : {Step{-1, 0}, Step{-1, 0}, Step{1, 1}, Step{1, 1}, Step{-1, 0}, Step{1, 1}}) {
        viewer->OnInputNavigate({step.x, 0});
        EXPECT_EQ(viewer->NavSelectedScrollCellIdx(), step.index) << step.x;
    }
    EXPECT_EQ(Highlighted(), (std::vector<int>{1}));
    viewer->SetNavSelectedScrollCell(999);
    // Twenty frames are a third of a second, longer than the repeat delay, so the next input
    // counts as a new move and what holds the index is the clamp.
    Frames(20);
    viewer->OnInputNavigate({1, 0});
    EXPECT_EQ(viewer->NavSelectedScrollCellIdx(), 999);  // past the last keeps the last
    viewer->count = 0;
    // -1 stands for no selection. The scroll list still holds its old total here; the navigation
    // sees the empty data.
    viewer->SetNavSelectedScrollCell(-1);
    Frames(20);
    viewer->OnInputNavigate({1, 0});
    EXPECT_EQ(viewer->NavSelectedScrollCellIdx(), 0);  // an empty list keeps index 0
    // The ends are reached a little before exactly 0 and 1, so a scroll that stops just short
    // still counts.
    EXPECT_EQ(ScrollRangerHelper::ProcessValueChangedRangeEventType(0.005f), RangeEventType::Start);
    EXPECT_EQ(ScrollRangerHelper::ProcessValueChangedRangeEventType(0.995f), RangeEventType::End);
    EXPECT_EQ(ScrollRangerHelper::ProcessValueChangedRangeEventType(0.5f), RangeEventType::MidRange);
}

TEST_F(LoopScrollViewerTest, AHeldStickStepsEveryTwoTenthsOfASecond) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    StartInput();
    MakeList(6);
    Frames(2);
    std::vector<std::pair<double, int>> steps;  // (time, index) of each move
    // The largest value of a signed 16-bit axis, a stick pushed fully to the right.
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // With one move every 0.2 s, 1.25 s has room for seven. The check below asks for six, which
    // leaves slack for the input's first frame.
    for (int frame = 0; frame < 75; ++frame) {  // 1.25 s held
        Frames(1);
        const int index = viewer->NavSelectedScrollCellIdx();
        // The first frame's index is recorded in any case and later ones when they change, so the
        // spacing is measured from that first frame.
        if (steps.empty() || steps.back().second != index)
            steps.emplace_back(clock.Time(), index);
    }
    pad.Move(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Half a second is more than two repeat delays, so a stick that still counted as held would
    // move the index again.
    Frames(30);
    ASSERT_GE(steps.size(), 6u);
    // Each entry must be one above the last: a skipped cell fails here even if the timing is
    // right.
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].second, steps[0].second + static_cast<int>(i));
    // A move is seen at the end of a frame, so each gap may be off by one frame of 1/60 s; the
    // tiny extra absorbs rounding.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i].first - steps[i - 1].first, 0.2, 1.0 / 60 + 1e-6) << i;
    EXPECT_EQ(viewer->NavSelectedScrollCellIdx(), steps.back().second);  // released: no more moves
    EXPECT_EQ(Highlighted(), (std::vector<int>{steps.back().second}));
}


TEST_F(LoopScrollViewerTest, AHeldStickStepsEveryTwoTenthsOfASecondThroughTheEnginesList) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    StartInput();
    MakeEngineList();
    const std::size_t visible = content->Children().size();
    ASSERT_GE(visible, 4u);
    // At the top, 400 / 96 gives four whole rows and part of a fifth.
    ASSERT_LE(visible, 6u);  // 400 units of 96-unit rows
    std::vector<std::pair<double, int>> steps;  // (time, index) of each move
    pad.Move(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    // At 0.2 s a move this allows about 13 moves, more than twice the rows in view, so the list
    // has to scroll to keep up.
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s held: well past the rows in view
        Frames(1);
        const int index = viewer->NavSelectedScrollCellIdx();
        if (steps.empty() || steps.back().second != index)
            steps.emplace_back(clock.Time(), index);
        // Only the cells in view live, and the highlighted one is among them once it has scrolled in.
        ASSERT_LE(content->Children().size(), visible + 1) << frame;
        // The viewer's in-use list and the content's children must agree in every frame, or a
        // returned cell was left in one of them.
        ASSERT_EQ(viewer->ScrollItemsCount(), content->Children().size()) << frame;
    }
    pad.Move(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(30);
    ASSERT_GE(steps.size(), 12u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].second, steps[0].second + static_cast<int>(i));
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i].first - steps[i - 1].first, 0.2, 1.0 / 60 + 1e-6) << i;
    const int last = steps.back().second;
    EXPECT_EQ(viewer->NavSelectedScrollCellIdx(), last);  // released: no more moves
    // Looks through the cells in use, so it also proves that the selected row has a live cell.
    EXPECT_EQ(Highlighted(), (std::vector<int>{last}));
    const std::vector<int> shown = engineList->ShownIndices();
    EXPECT_NE(std::find(shown.begin(), shown.end(), last), shown.end()) << "scrolled into view";
    // The top row has left the view, so the list really scrolled and did not just move the
    // highlight.
    EXPECT_GT(shown.front(), 0);
    // Some thirteen rows are passed, yet at most two cells beyond the first screenful may be made.
    EXPECT_LE(viewer->created, static_cast<int>(visible) + 2) << "cells are reused as the list scrolls";
}

TEST_F(LoopScrollViewerTest, AStickScrollsEveryFrameUntilReleasedOrDisabled) {
    Ref<SceneObject> object = scenes.CreateObject("Scroll");
    auto& view = object->AddComponent<RecordingScrollView>();
    auto& handler = object->AddComponent<ScrollControllerHandler>();
    handler._scrollHandler = Ref<Component>(&view);
    // Turns the sign of y alone: an input of (0.5, 1) arrives as (0.5, -1).
    handler._IsInvertYInput = true;
    // One call stands for a held stick; the deltas of the following frames come from the handler
    // itself.
    handler.OnInputScroll({0.5f, 1});
    Frames(3);
    ASSERT_GE(view.deltas.size(), 3u);
    EXPECT_EQ(view.deltas.back(), glm::vec2(0.5f, -1));
    handler.OnInputScroll({0, 0});  // released: stops on the next frame
    Frames(2);
    // Counted two frames after the release, since the stop takes effect on the next frame and one
    // more delta may still arrive.
    const std::size_t released = view.deltas.size();
    Frames(5);
    EXPECT_EQ(view.deltas.size(), released);
    EXPECT_FALSE(handler.IsScrolling());
    handler.OnInputScroll({1, 0});
    Frames(2);
    handler.EnableScrolling(false);  // mid-scroll: stops at once
    // Counted with no frame in between, so even one delta sent after the disabling fails the test.
    const std::size_t disabled = view.deltas.size();
    // Input that arrives while scrolling is disabled must not start it again.
    handler.OnInputScroll({1, 0});
    Frames(5);
    EXPECT_EQ(view.deltas.size(), disabled);
    handler.EnableScrolling(true);
    handler.OnInputScroll({1, 0});
    Frames(2);
    EXPECT_GT(view.deltas.size(), disabled);
}

}  // namespace
}  // namespace orvo::test
