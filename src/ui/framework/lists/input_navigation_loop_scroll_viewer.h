// A recycling list that a keyboard or gamepad walks through: one highlighted cell, moved by one per navigate
// input and scrolled into view. A held input moves again every `_navInputRepeatDelay` seconds; a change of
// direction moves at once.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "ui/framework/lists/loop_scroll_viewer.h"

namespace orvo {

class InputNavigationLoopScrollViewer : public LoopScrollViewer {
public:
    /// Number of data entries.
    virtual int GetListDataCount() const = 0;
    void SetNavSelectedScrollCell(int index);
    void UpdateUIScrollItemNavSelection();
    /// One navigate input: the two-axis value of the "Navigate" action.
    virtual void OnInputNavigate(glm::vec2 value);
    int NavSelectedScrollCellIdx() const { return _navSelectedScrollCellIdx; }

    float _scrollToCellTime = 0.1f;      // seconds
    float _navInputRepeatDelay = 0.2f;   // seconds
    /// Whether a held "Navigate" of the "UI" map moves the highlight (while the list is active).
    bool _followNavigateAction = true;
    std::string _navigateAction = "Navigate";

protected:
    void Update() override;
    void OnScrollItemReturned(SceneObject& cell) override;
    float CalcNavigateInputValue(glm::vec2 value) const;

private:
    double _nextNavInputTime = 0;
    float _prevNavInputValue = 0;
    int _navSelectedScrollCellIdx = -1;

    ORVO_TYPE(InputNavigationLoopScrollViewer, LoopScrollViewer);
};

/// Where a normalised scroll position lies.
enum class RangeEventType : std::int32_t { None = 0, Start = 1, MidRange = 2, End = 3 };

struct ScrollRangerHelper {
    static RangeEventType ProcessValueChangedRangeEventType(float scrollValue);
    static bool IsApproximately(float a, float b, float epsilon) { return std::abs(a - b) < epsilon; }
};

}  // namespace orvo
