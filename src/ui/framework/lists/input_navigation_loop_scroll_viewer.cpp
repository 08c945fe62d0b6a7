/*
 * Turns navigate input into a moving highlight over a recycling list. Update polls the action
 * while it is in progress, OnInputNavigate reduces the value to one step along the scroll axis and
 * limits the rate, and SetNavSelectedScrollCell stores the index, repaints the cells in use and
 * scrolls. The highlight belongs to the index, not to a cell, since cells are reused for other
 * entries.
 */
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/input/actions/input_action.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

ORVO_REGISTER(InputNavigationLoopScrollViewer) {
    type.Field("scrollToCellTime", &InputNavigationLoopScrollViewer::_scrollToCellTime)
        .Field("navInputRepeatDelay", &InputNavigationLoopScrollViewer::_navInputRepeatDelay)
        .Field("followNavigateAction", &InputNavigationLoopScrollViewer::_followNavigateAction)
        .Field("navigateAction", &InputNavigationLoopScrollViewer::_navigateAction);
}

void InputNavigationLoopScrollViewer::OnScrollItemReturned(SceneObject& cell) {
    LoopScrollViewer::OnScrollItemReturned(cell);
    if (LoopScrollItem* item = cell.GetComponent<LoopScrollItem>())
        item->SetUIScrollItemNavSelected(false);  // a pooled cell never shows the highlight
}

void InputNavigationLoopScrollViewer::UpdateUIScrollItemNavSelection() {
    for (const Ref<SceneObject>& cell : _inUseScrollItems) {
        if (!cell)
            continue;
        if (LoopScrollItem* item = cell->GetComponent<LoopScrollItem>())
            item->SetUIScrollItemNavSelected(item->Index == _navSelectedScrollCellIdx);
    }
}

void InputNavigationLoopScrollViewer::SetNavSelectedScrollCell(int index) {
    if (index == _navSelectedScrollCellIdx)
        return;
    _navSelectedScrollCellIdx = index;
    UpdateUIScrollItemNavSelection();
    // The index is kept even when the list is inactive or the index is out of range; just the
    // scrolling is skipped then. An index of -1 therefore clears the highlight.
    if (list != nullptr && GetSceneObject().IsActiveInHierarchy() && index >= 0 && index < GetListDataCount())
        list->ScrollToCellWithinTime(index, _scrollToCellTime);
}

float InputNavigationLoopScrollViewer::CalcNavigateInputValue(glm::vec2 value) const {
    if (list == nullptr)
        return 0;
    if (list->IsHorizontal())
        return value.x;
    if (list->IsVertical())
        return -value.y;  // down moves to higher indices
    return 0;
}

void InputNavigationLoopScrollViewer::OnInputNavigate(glm::vec2 value) {
    const float v = CalcNavigateInputValue(value);
    if (std::abs(v) < std::numeric_limits<float>::min())
        return;
    const double now = Clock::Main().Time();
    // A previous value of 0 means no input yet, so the first one moves at once. With a 0.2 s
    // delay, a move down at 10.0 blocks further downs until 10.2, while an up at 10.1 passes.
    const bool sameDirection = (v > 0) == (_prevNavInputValue > 0) && _prevNavInputValue != 0;
    if (sameDirection && now < _nextNavInputTime)
        return;
    _nextNavInputTime = now + _navInputRepeatDelay;
    _prevNavInputValue = v;
    const int last = std::max(GetListDataCount() - 1, 0);
    const int step = v > 0 ? 1 : -1;
    // From the initial -1, either direction lands on 0: -1 + 1 is 0, and -2 is clamped to 0. The
    // max above keeps the upper bound at 0 for an empty list, as clamp needs a bound not below the
    // lower one.
    SetNavSelectedScrollCell(std::clamp(_navSelectedScrollCellIdx + step, 0, last));
}

void InputNavigationLoopScrollViewer::Update() {
    // A held stick or key keeps asking; the repeat delay decides when it moves again.
    if (!_followNavigateAction)
        return;
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input)
        return;
    InputAction* navigate = input->GetUIInputAction(_navigateAction);
    if (navigate != nullptr && navigate->IsEnabled() && navigate->InProgress())
        OnInputNavigate(navigate->ReadValue());
}

// The comparison is strict and two-sided: 0.005 gives Start, 0.995 gives End, and 0.5 gives
// MidRange, as does an overshoot such as -0.2 or 1.2.
RangeEventType ScrollRangerHelper::ProcessValueChangedRangeEventType(float scrollValue) {
    if (IsApproximately(scrollValue, 0.0f, 0.01f))
        return RangeEventType::Start;
    if (IsApproximately(scrollValue, 1.0f, 0.01f))
        return RangeEventType::End;
    return RangeEventType::MidRange;
}

}  // namespace orvo
