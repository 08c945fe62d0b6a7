// The daily challenges as a post-match page lists them: the list walks its cells by keyboard or pad only
// while its selectable item has the selection (the first cell highlighted then, none otherwise), so the
// page's other controls keep the navigation the rest of the time.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "ui/screens/season/daily_challenges_panel.h"

namespace orvo {

class UISelectableItem;

class UIPostMatchDailyChallengeItemScrollViewer : public UIDailyChallengeItemScrollViewer {
public:
    void OnSelectionChanged(bool selected);
    void OnInputNavigate(glm::vec2 value) override;
    bool IsSelected() const { return _isSelected; }

    Ref<UISelectableItem> _optUISelectableItem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isSelected = false;
    Disposable _selectionWiring;
    ORVO_TYPE(UIPostMatchDailyChallengeItemScrollViewer, UIDailyChallengeItemScrollViewer);
};

}  // namespace orvo
