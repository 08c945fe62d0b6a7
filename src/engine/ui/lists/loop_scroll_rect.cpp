/*
 * Keeps cells only for the rows in view of a scrolling list and recycles them as the content
 * moves. UpdateCells is the centre: it sizes the content for the full count, works out the visible
 * index range, returns cells outside it to the source and requests the missing ones. Moving the
 * content, refilling and each LateUpdate lead there. The cells held are sorted by index, and the
 * sources are called only after SourcesAlive has confirmed their owner, since they are raw
 * pointers.
 */
#include "engine/ui/lists/loop_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(LoopScrollRect) {
    type.Field("totalCount", &LoopScrollRect::totalCount)
        .Field("cellSize", &LoopScrollRect::cellSize)
        .Field("spacing", &LoopScrollRect::spacing)
        .Field("padding", &LoopScrollRect::padding)
        .Field("contentConstraintCount", &LoopScrollRect::contentConstraintCount);
}

void LoopScrollRect::SetSources(ILoopScrollPrefabSource* cells, ILoopScrollDataSource* data,
                                const Object& owner) {
    _cellSource = cells;
    _dataSource = data;
    // The owner is held weakly, so the list does not prolong its life. It must be the object whose
    // lifetime covers both sources.
    _sourceOwner = owner.weak_from_this();
    _hasSources = cells != nullptr;
}

bool LoopScrollRect::SourcesAlive() const {
    if (!_hasSources)
        return false;
    auto owner = _sourceOwner.lock();
    // An owner can be marked destroyed while something still holds it, so a successful lock alone
    // is not enough.
    return owner && !owner->IsDestroyed();
}

float LoopScrollRect::StartPadding() const {
    return ScrollAxis() == 1 ? padding.top : padding.left;
}

float LoopScrollRect::LineLength() const {
    int axis = ScrollAxis();
    // Until a size is set or a cell has been measured this is 0, which callers test before
    // dividing by the line length.
    float size = cellSize[axis] > 0 ? cellSize[axis] : _measuredCell[axis];
    return size + spacing[axis];
}

float LoopScrollRect::ContentLength() const {
    int axis = ScrollAxis();
    // Rounds up: 10 cells at 3 per line need 4 lines. With cells of 50 and spacing 10 these take 4
    // * 60 - 10 = 230 before padding, as no spacing follows the last line.
    int lines = (std::max(totalCount, 0) + PerLine() - 1) / PerLine();
    float end = axis == 1 ? padding.bottom : padding.right;
    if (lines == 0)
        return StartPadding() + end;
    return StartPadding() + lines * LineLength() - spacing[axis] + end;
}

float LoopScrollRect::Scrolled() const {
    RectTransform* inner = content.Get();
    if (!inner)
        return 0;
    // Scrolling on moves the content up or to the left, so only the horizontal position is negated
    // to give a distance that grows.
    return ScrollAxis() == 1 ? inner->anchoredPosition.y : -inner->anchoredPosition.x;
}

void LoopScrollRect::FitContent() {
    RectTransform* inner = content.Get();
    if (!inner)
        return;
    if (ScrollAxis() == 1) {
        // Anchored and pivoted at the starting edge, so a change of length extends the far end and
        // leaves the rows where they are.
        inner->anchorMin = {0, 1};
        inner->anchorMax = {1, 1};
        inner->pivot = {0.5f, 1};
        inner->sizeDelta.y = ContentLength();
    } else {
        inner->anchorMin = {0, 0};
        inner->anchorMax = {0, 1};
        inner->pivot = {0, 0.5f};
        inner->sizeDelta.x = ContentLength();
    }
}

void LoopScrollRect::PlaceCell(SceneObject& cell, int index) {
    RectTransform* rect = cell.GetComponent<RectTransform>();
    if (!rect)
        return;
    glm::vec2 size(cellSize.x > 0 ? cellSize.x : _measuredCell.x,
                   cellSize.y > 0 ? cellSize.y : _measuredCell.y);
    int line = index / PerLine(), place = index % PerLine();
    bool verticalList = ScrollAxis() == 1;
    float fromLeft = padding.left + (verticalList ? place : line) * (size.x + spacing.x);
    float fromTop = padding.top + (verticalList ? line : place) * (size.y + spacing.y);
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->sizeDelta = size;
    // The position is that of the pivot: a cell 100 wide, 110 from the left, with pivot 0.5 gets x
    // = 160. Distances from the top become negative y.
    rect->anchoredPosition = {fromLeft + size.x * rect->pivot.x, -fromTop - size.y * (1 - rect->pivot.y)};
}

// Callers make sure the sources are alive and that no cell is held for this index yet.
bool LoopScrollRect::ShowCell(int index) {
    SceneObject* object = _cellSource->GetObject(index);
    if (!object) {
        Log::Error("ui", "{}: the cell source gave no cell for index {}", GetSceneObject().Path(), index);
        return false;
    }
    if (!SourcesAlive() || !content.Get())
        return false;  // the source went during its own call
    object->SetParent(&content->GetSceneObject(), false);
    if (!object->IsActiveSelf())
        object->SetActive(true);
    // Measured once, from the first cell that has a rectangle. The lower limit of 1 keeps a
    // measured size from looking like the unmeasured zero.
    if (_measuredCell == glm::vec2(0))
        if (RectTransform* rect = object->GetComponent<RectTransform>())
            _measuredCell = glm::max(rect->Rect().size, glm::vec2(1));
    auto at = std::lower_bound(_cells.begin(), _cells.end(), index,
                               [](const Cell& c, int i) { return c.index < i; });
    // Listed before its data is provided, so that a data source asking CellFor during the call
    // finds it.
    _cells.insert(at, Cell{index, Ref<SceneObject>(object)});
    PlaceCell(*object, index);
    if (_dataSource)
        _dataSource->ProvideData(object->GetTransform(), index);
    return true;
}

void LoopScrollRect::ReturnCell(Cell& cell) {
    if (SceneObject* object = cell.object.Get(); object && SourcesAlive())
        _cellSource->ReturnObject(object->GetTransform());
}

void LoopScrollRect::UpdateCells() {
    // Sources called below may move the content, which leads back here; the flag stops that nested
    // pass from changing the cells under this one.
    if (_updating || !content.Get())
        return;
    _updating = true;
    if (!SourcesAlive()) {
        _cells.clear();  // the source and its cells went together
        _updating = false;
        return;
    }
    int count = std::max(totalCount, 0);
    // The content's length depends on the cell size, so cell 0 is fetched for measuring first,
    // even if it is out of view; the pass below then returns it.
    if (count > 0 && _measuredCell == glm::vec2(0) && (cellSize.x <= 0 || cellSize.y <= 0))
        ShowCell(0);
    FitContent();
    // An empty range: with no rows every cell held is returned and none is requested.
    int first = 0, last = -1;
    float line = LineLength();
    if (count > 0 && line > 0) {
        float view = ViewSize()[ScrollAxis()];
        float scrolled = Scrolled() - StartPadding();
        int lines = (count + PerLine() - 1) / PerLine();
        int firstLine = std::clamp(static_cast<int>(std::floor(scrolled / line)), 0, lines - 1);
        int lastLine =
            std::clamp(static_cast<int>(std::floor((scrolled + view - 0.01f) / line)), firstLine, lines - 1);
        first = firstLine * PerLine();
        last = std::min((lastLine + 1) * PerLine(), count) - 1;
    }
    // Cells out of view go back first, so that the source can hand them out again at once.
    std::vector<Cell> leaving;
    // Leaving cells are taken off the list before the source is called, so the source's code never
    // runs while the list is being filtered.
    std::erase_if(_cells, [&](const Cell& cell) {
        bool gone = !cell.object.Get() || cell.index < first || cell.index > last;
        if (gone)
            leaving.push_back(cell);
        return gone;
    });
    for (Cell& cell : leaving)
        ReturnCell(cell);
    for (int index = first; index <= last && SourcesAlive(); ++index) {
        // A failed request ends this pass instead of asking for each remaining row; the next
        // update tries again.
        if (!CellFor(index) && !ShowCell(index))
            break;
    }
    int sibling = 0;
    // Sibling order follows the index, as recycled cells are attached in any order. Cells moved to
    // another parent are skipped.
    for (const Cell& cell : _cells)
        if (SceneObject* object = cell.object.Get(); object && object->Parent() == &content->GetSceneObject())
            object->SetSiblingIndex(sibling++);
    _updating = false;
}

SceneObject* LoopScrollRect::CellFor(int index) const {
    for (const Cell& cell : _cells)
        if (cell.index == index)
            return cell.object.Get();
    return nullptr;
}

float LoopScrollRect::CellStartOffset(int index) const {
    return StartPadding() + (std::max(index, 0) / PerLine()) * LineLength() - Scrolled();
}

// Positive when the cell reaches past the view's far edge, zero or less when its end is within it
// or before it.
float LoopScrollRect::CellEndOffset(int index) const {
    const float start = StartPadding() + (std::max(index, 0) / PerLine()) * LineLength();
    const float length = LineLength() - spacing[ScrollAxis()];
    return start + length - (Scrolled() + ViewSize()[ScrollAxis()]);
}

std::vector<int> LoopScrollRect::ShownIndices() const {
    std::vector<int> indices;
    for (const Cell& cell : _cells)
        indices.push_back(cell.index);
    return indices;
}

void LoopScrollRect::ClearCells() {
    std::vector<Cell> cells = std::move(_cells);
    _cells.clear();
    for (Cell& cell : cells)
        ReturnCell(cell);
    totalCount = 0;
    _scrollSeconds = 0;
    FitContent();
}

void LoopScrollRect::RefillCells(int startIndex) {
    std::vector<Cell> cells = std::move(_cells);
    _cells.clear();
    for (Cell& cell : cells)
        ReturnCell(cell);
    _scrollSeconds = 0;
    StopMovement();
    FitContent();
    if (RectTransform* inner = content.Get()) {
        float line = LineLength();
        float to = startIndex > 0 && line > 0 ? StartPadding() + (startIndex / PerLine()) * line : 0.0f;
        float most = std::max(0.0f, ContentLength() - ViewSize()[ScrollAxis()]);
        to = std::clamp(to, 0.0f, most);
        glm::vec2 position = inner->anchoredPosition;
        position[ScrollAxis()] = ScrollAxis() == 1 ? to : -to;
        // The base version moves the content without updating cells, so they are requested once,
        // below, for the final position.
        ScrollRect::SetContentAnchoredPosition(position);
    }
    UpdateCells();
}

void LoopScrollRect::RefreshCells() {
    // Works on a copy, because providing data may change the list of cells; the sources are
    // checked again for each cell for the same reason.
    std::vector<Cell> cells = _cells;
    for (const Cell& cell : cells)
        if (SceneObject* object = cell.object.Get(); object && _dataSource && SourcesAlive())
            _dataSource->ProvideData(object->GetTransform(), cell.index);
}

void LoopScrollRect::ScrollToCellWithinTime(int index, float seconds) {
    if (totalCount <= 0 || !content.Get())
        return;
    UpdateCells();  // measures the cells when nothing did yet
    index = std::clamp(index, 0, totalCount - 1);
    float most = std::max(0.0f, ContentLength() - ViewSize()[ScrollAxis()]);
    _scrollFrom = Scrolled();
    _scrollTo = std::clamp(StartPadding() + (index / PerLine()) * LineLength(), 0.0f, most);
    _scrollElapsed = 0;
    // Zero, negative, infinite and NaN times all become 0, which means jumping there at once.
    _scrollSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    StopMovement();
    if (_scrollSeconds == 0) {
        glm::vec2 position = content->anchoredPosition;
        position[ScrollAxis()] = ScrollAxis() == 1 ? _scrollTo : -_scrollTo;
        SetContentAnchoredPosition(position);
    }
}

void LoopScrollRect::ScrollToCell(int index, float speed) {
    if (totalCount <= 0 || !(speed > 0))
        return;
    UpdateCells();
    float target = StartPadding() + (std::clamp(index, 0, totalCount - 1) / PerLine()) * LineLength();
    // A distance of 600 at speed 300 takes 2 seconds.
    ScrollToCellWithinTime(index, std::abs(target - Scrolled()) / speed);
}

void LoopScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateCells();
}

void LoopScrollRect::LateUpdate() {
    if (_scrollSeconds > 0 && content.Get()) {
        // Unscaled time, so the scroll also runs while the game's time is slowed or stopped.
        _scrollElapsed += Clock::Main().UnscaledDeltaTime();
        float t = std::min(_scrollElapsed / _scrollSeconds, 1.0f);
        glm::vec2 position = content->anchoredPosition;
        float at = _scrollFrom + (_scrollTo - _scrollFrom) * t;
        position[ScrollAxis()] = ScrollAxis() == 1 ? at : -at;
        // Cleared before the content moves, so that a new scroll started by a source during the
        // move is not cancelled.
        if (t >= 1)
            _scrollSeconds = 0;
        StopMovement();
        SetContentAnchoredPosition(position);
    }
    ScrollRect::LateUpdate();
    // Runs even without movement, so a changed totalCount or view size is picked up within a
    // frame.
    UpdateCells();
}

void LoopScrollRect::OnDestroy() {
    // The cells are dropped without being returned to the source.
    _cells.clear();
}

}  // namespace orvo
