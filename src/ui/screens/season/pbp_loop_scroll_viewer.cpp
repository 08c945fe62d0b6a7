/*
 * Drives the count-up behind a horizontal points list. OnSetVisible starts it with the values the
 * concrete list returns, Update advances it every frame, and the cells are refreshed after each
 * step to follow the running count.
 */
#include "ui/screens/season/pbp_loop_scroll_viewer.h"

#include "engine/core/clock.h"
#include "engine/ui/lists/loop_scroll_rect.h"

namespace orvo {

ORVO_REGISTER(UIMetagamePBPSystemLoopScrollViewer) {
    type.Field("secondsForAnimation", &UIMetagamePBPSystemLoopScrollViewer::_secondsForAnimation);
}

void UIMetagamePBPSystemLoopScrollViewer::Initialize(IDataModel* dataModel) {
    // Stored before the hook runs, so InitProcessFromDataModel can read _dataModel.
    _dataModel = dataModel;
    Init();
    InitProcessFromDataModel();
}

void UIMetagamePBPSystemLoopScrollViewer::OnSetVisible() {
    const int count = GetListDataCount();
    RefreshDynamicData();
    SetLoopScrollRectTotalCountAndRefresh(count);
    // Cell 5 of 20 gives position 0.25. An empty list is skipped, as it would divide by zero.
    if (_loopScrollRect && count > 0)
        _loopScrollRect->SetHorizontalNormalizedPosition(static_cast<float>(GetCurrentUserCellIndex()) /
                                                         static_cast<float>(count));
}

void UIMetagamePBPSystemLoopScrollViewer::RefreshDynamicData() {
    _prevViewedPointsCount = GetPreviousViewedPointsCount();
    _countUp.seconds = _secondsForAnimation;
    _countUp.Start(_prevViewedPointsCount, GetNewPointsCount());
}

void UIMetagamePBPSystemLoopScrollViewer::RefreshVisibleCells() {
    if (list != nullptr)
        list->RefreshCells();
}

void UIMetagamePBPSystemLoopScrollViewer::StepCountUp(float deltaTime) {
    if (!_countUp.Running())
        return;
    // The end is reported only after the cells are refreshed, so they get the last value before
    // OnPointsLerpEnded runs.
    const bool ended = _countUp.Step(deltaTime);
    RefreshVisibleCells();
    if (ended)
        OnPointsLerpEnded();
}

void UIMetagamePBPSystemLoopScrollViewer::Update() {
    InputNavigationLoopScrollViewer::Update();
    StepCountUp(static_cast<float>(Clock::Main().DeltaTime()));
}

}  // namespace orvo
