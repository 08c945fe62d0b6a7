// The base of a points-track list: when shown it scrolls to the player's cell and counts the points shown
// on the track up from the last viewed value to the current one, redrawing its cells on every step; the
// concrete list says where the values come from and what ends a count-up.
#pragma once
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/screens/season/track_math.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;

class UIMetagamePBPSystemLoopScrollViewer : public InputNavigationLoopScrollViewer {
public:
    virtual void Initialize(IDataModel* dataModel);
    virtual void OnSetVisible();
    virtual void OnMetaGameModelUpdated(const IReadMetaGameModel&) {}
    /// One frame of the count-up.
    void StepCountUp(float deltaTime);

    int CurrentPointsCount() const { return _countUp.current; }
    int NewPointsCount() const { return _countUp.target; }

    float _secondsForAnimation = 2.0f;

protected:
    virtual void InitProcessFromDataModel() = 0;
    virtual int GetPreviousViewedPointsCount() const = 0;
    virtual int GetNewPointsCount() const = 0;
    virtual int GetCurrentUserCellIndex() const = 0;
    virtual void OnPointsLerpEnded() = 0;
    void RefreshDynamicData();
    void RefreshVisibleCells();
    void Update() override;

    IDataModel* _dataModel = nullptr;
    int _prevViewedPointsCount = 0;
    PointsCountUp _countUp;
    ORVO_TYPE(UIMetagamePBPSystemLoopScrollViewer, InputNavigationLoopScrollViewer);
};

}  // namespace orvo
