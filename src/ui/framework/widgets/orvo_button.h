// The front end's button: every visual state it shows is handed to its animation component (a bounce, a
// clip per state) and its label goes grey while disabled. And the clip player of draggable list items,
// which plays a clip per pointer, selection and drag event.
#pragma once
#include <map>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selection_events.h"
#include "engine/ui/widgets/button.h"

namespace orvo {

class ClipAnimation;
class Label;
class OrvoButtonAnimationComponent;

class UIOrvoBaseButton : public Button {
public:
    /// The label's colour in every state but Disabled, applied at once unless the button is disabled.
    void OverrideDefaultColor(Color color);

    Ref<OrvoButtonAnimationComponent> _buttonAnimationComponent;
    bool _isOverrideInstantState = false;
    bool _isInstantPlayAnimation = false;
    Ref<Label> _text;
    Color _defaultTextColor{0, 0, 0, 1};
    Color _disabledTextColor{0.5f, 0.5f, 0.5f, 1};

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    ORVO_TYPE(UIOrvoBaseButton, Button);
};

class UISelectableAnimationComponent : public Behaviour,
                                       public IPointerEnterHandler,
                                       public IPointerExitHandler,
                                       public IPointerDownHandler,
                                       public IPointerUpHandler,
                                       public ISelectHandler,
                                       public IDeselectHandler,
                                       public IBeginDragHandler,
                                       public IEndDragHandler {
public:
    enum class SelectableState : std::int32_t {
        Default = 0,
        OnPointerEnter = 1,
        OnPointerExit = 2,
        OnPointerDown = 3,
        OnPointerUp = 4,
        OnDrag = 5,
        OnRefresh = 6,
        OnSelect = 7,
        OnDeselect = 8,
    };

    void PlayAnimation(SelectableState state, bool instant);
    /// Stops and returns to the first pose of the clip that played.
    void StopAnimation();
    void SetIsDragging(bool dragging) { _isDragging = dragging; }

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    Ref<ClipAnimation> _animation;
    /// Clip names by state name ("OnPointerDown").
    std::map<std::string, std::string> _animationClips;

protected:
    void OnEnable() override;

private:
    bool _isDragging = false;
    ORVO_TYPE(UISelectableAnimationComponent, Behaviour);
};
ORVO_ENUM(UISelectableAnimationComponent::SelectableState, Default, OnPointerEnter, OnPointerExit,
          OnPointerDown, OnPointerUp, OnDrag, OnRefresh, OnSelect, OnDeselect)

}  // namespace orvo
