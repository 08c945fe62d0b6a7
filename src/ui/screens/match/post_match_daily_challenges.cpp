/*
 * Ties the list's navigation to a selectable item: the item's selection event, listened to from
 * enable to disable, sets a flag that gates the input.
 */
#include "ui/screens/match/post_match_daily_challenges.h"

#include "ui/framework/widgets/selectable_widgets.h"

namespace orvo {

ORVO_REGISTER(UIPostMatchDailyChallengeItemScrollViewer) {
    type.Field("optUISelectableItem", &UIPostMatchDailyChallengeItemScrollViewer::_optUISelectableItem);
}

void UIPostMatchDailyChallengeItemScrollViewer::OnEnable() {
    UIDailyChallengeItemScrollViewer::OnEnable();
    // Dropping the earlier subscription first keeps at most one alive, even when enabling runs
    // again.
    _selectionWiring.Dispose();
    if (_optUISelectableItem)
        _selectionWiring = _optUISelectableItem->OnSelectionChangedEvent.Subscribe(
            *this, [this](bool selected) { OnSelectionChanged(selected); });
}

void UIPostMatchDailyChallengeItemScrollViewer::OnDisable() {
    UIDailyChallengeItemScrollViewer::OnDisable();
    _selectionWiring.Dispose();
}

void UIPostMatchDailyChallengeItemScrollViewer::OnSelectionChanged(bool selected) {
    _isSelected = selected;
    // Cell 0 is highlighted on selection; -1 stands for no cell.
    SetNavSelectedScrollCell(selected ? 0 : -1);
}

void UIPostMatchDailyChallengeItemScrollViewer::OnInputNavigate(glm::vec2 value) {
    if (_isSelected)
        UIDailyChallengeItemScrollViewer::OnInputNavigate(value);
}

}  // namespace orvo
