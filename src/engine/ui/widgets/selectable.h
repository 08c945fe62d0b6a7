// A control that takes the selection and shows its visual state: Normal, Highlighted (hovered), Pressed,
// Selected or Disabled. A state change tints the target graphic, swaps its sprite, or does nothing of its
// own; subclasses hear every change through DoStateTransition(state, instant) and add their own feedback.
// Navigation moves the selection to the neighbour in the move's direction: automatically (the nearest
// selectable that way), along one axis only, to explicit neighbours, or never.
//
//   - type: Selectable                 # or Button, Toggle, Slider...
//     targetGraphic: {ref: ., component: UiImage}
//     transition: ColorTint            # None, ColorTint, SpriteSwap
//     colors: {highlightedColor: {r: 1, g: 1, b: 1, a: 1}, fadeDuration: 0.1}
//     navigation: {mode: Explicit, selectOnDown: {ref: ../Next, component: Button}}
#pragma once
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selection_events.h"

namespace orvo {

class Graphic;
class UiImage;
class Selectable;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
ORVO_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

enum class SelectableTransition { None, ColorTint, SpriteSwap };
ORVO_ENUM(SelectableTransition, None, ColorTint, SpriteSwap)

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
ORVO_ENUM(NavigationMode, None, Horizontal, Vertical, Automatic, Explicit)

/// Tints per state, multiplied by `colorMultiplier`; fades take `fadeDuration` seconds of unscaled time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    ORVO_STRUCT(ColorBlock)
};

/// Sprites per state, by sprite name (as UiImage::SetSpriteName takes them); empty keeps the image's own.
struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;

    ORVO_STRUCT(SpriteState)
};

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    ORVO_STRUCT(Navigation)
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Navigation navigation;
    /// What the transition tints or re-sprites; the graphic on this object when not set.
    Ref<Graphic> targetGraphic;

    /// Interactable itself and under canvas groups that are.
    bool IsInteractable() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _pointerInside; }
    bool IsPointerDown() const { return _pointerDown; }
    bool HasSelection() const { return _hasSelection; }

    /// Makes this the event system's selection.
    virtual void Select();
    /// The neighbour a move that way reaches, or null (none, not interactable, or not active).
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    /// The neighbour a move that way reaches: explicit, or found along the axes the mode allows.
    Selectable* FindSelectableOn(MoveDirection direction) const;
    /// The nearest active, interactable, navigable selectable whose centre lies that way (x right, y up).
    Selectable* FindSelectable(glm::vec2 direction) const;
    /// Every active and enabled selectable.
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnMove(AxisEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Shows `state`: the transition's own tint or sprite. `instant` skips the fade (enabling, a forced
    /// refresh). Overrides call this and add their feedback.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Works out the state and shows it when it changed (or always, when `force`).
    void EvaluateAndTransition(bool instant, bool force = false);
    /// A state shown for a while whatever the pointer does (a submitted button's press).
    void HoldState(SelectionState state, float seconds);

private:
    void Navigate(AxisEventData& event, Selectable* target);
    UiImage* TargetImage() const;

    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    bool _shownInteractable = true;
    bool _shown = false;
    SelectionState _shownState = SelectionState::Normal;
    std::optional<SelectionState> _heldState;
    double _heldUntil = 0;
    std::string _originalSprite;
    bool _originalSpriteKnown = false;

    ORVO_TYPE(Selectable, Behaviour);
};

}  // namespace orvo
