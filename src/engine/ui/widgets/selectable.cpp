/*
 * Keeps the pointer, selection and interactable flags of a control, reduces them to one
 * SelectionState and shows that state as a tint or a sprite. Event handlers change a flag and then
 * call EvaluateAndTransition, which calls DoStateTransition when the state differs from the one
 * shown. Update catches changes that arrive without an event, such as a held state running out or
 * a canvas group being switched. Enabled controls sit in one shared list, which FindSelectable
 * searches for the neighbour that a move should select.
 */
#include "engine/ui/widgets/selectable.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace orvo {
namespace {

std::vector<Selectable*>& Registered() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* selectables = new std::vector<Selectable*>();
    return *selectables;
}

// Alpha is scaled as well, so a multiplier of 2 turns the default disabled alpha of 0.5 into 1.
Color Scaled(Color color, float multiplier) {
    return Color(color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier);
}

/// A live, active neighbour or null.
Selectable* Usable(const Ref<Selectable>& neighbour) {
    Selectable* target = neighbour.Get();
    return target && target->IsActiveAndEnabled() && target->IsInteractable() ? target : nullptr;
}

}  // namespace

ORVO_REGISTER(ColorBlock) {
    type.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

ORVO_REGISTER(SpriteState) {
    type.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

ORVO_REGISTER(Navigation) {
    type.Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
}

ORVO_REGISTER(Selectable) {
    type.Field("interactable", &Selectable::_interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("navigation", &Selectable::navigation)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

// This is the live list, in the order the controls were enabled. Enabling or disabling a control
// changes it, so copy it before a loop that may do either.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registered();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(GetSceneObject());
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable)
        return;
    // Set before the selection is dropped, so that any state worked out during the deselection is
    // already Disabled.
    _interactable = interactable;
    if (!interactable && _hasSelection) {
        if (UiEventSystem* events = UiEventSystem::Current();
            events && events->CurrentSelected() == &GetSceneObject())
            events->SetSelectedGameObject(nullptr);
    }
    if (IsActiveAndEnabled())
        EvaluateAndTransition(false);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get())
        return graphic;
    return GetSceneObject().GetComponent<Graphic>();
}

UiImage* Selectable::TargetImage() const {
    // Null when the target is some other kind of graphic, in which case a sprite swap does
    // nothing.
    return dynamic_cast<UiImage*>(TargetGraphic());
}

// The order of the tests is the priority: a control that is both selected and hovered shows
// Selected, and a disabled one ignores even a held state. An expired hold is skipped by its time
// here and cleared later in Update, which lets this method stay const.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_heldState && Clock::Main().UnscaledTime() < _heldUntil)
        return *_heldState;
    if (_pointerDown)
        return SelectionState::Pressed;
    if (_hasSelection)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant, bool force) {
    SelectionState state = CurrentSelectionState();
    // Recorded before the early return, so Update compares against the latest evaluation even when
    // the look does not change.
    _shownInteractable = IsInteractable();
    if (_shown && state == _shownState && !force)
        return;
    _shown = true;
    _shownState = state;
    DoStateTransition(state, instant);
}

// A new hold replaces the one before it. Negative seconds count as 0, which has already expired
// when the state is evaluated, so the control keeps its ordinary state.
void Selectable::HoldState(SelectionState state, float seconds) {
    _heldState = state;
    _heldUntil = Clock::Main().UnscaledTime() + std::max(seconds, 0.0f);
    EvaluateAndTransition(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition == SelectableTransition::ColorTint) {
        // Indexed by SelectionState, so the entries must keep that enum's order: Normal,
        // Highlighted, Pressed, Selected, Disabled. The sprite array below relies on the same
        // order.
        const Color tints[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                               colors.selectedColor, colors.disabledColor};
        if (Graphic* graphic = TargetGraphic())
            graphic->CrossFadeColor(Scaled(tints[static_cast<int>(state)], colors.colorMultiplier),
                                    instant ? 0.0f : colors.fadeDuration);
    } else if (transition == SelectableTransition::SpriteSwap) {
        UiImage* image = TargetImage();
        if (!image)
            return;
        // The image's own sprite is remembered once, before the first swap can replace it. It
        // serves as the Normal look and stands in for states without a sprite. A sprite set on the
        // image from elsewhere later on does not update it.
        if (!_originalSpriteKnown) {
            _originalSprite = image->SpriteName();
            _originalSpriteKnown = true;
        }
        const std::string* sprites[] = {&_originalSprite, &spriteState.highlightedSprite,
                                        &spriteState.pressedSprite, &spriteState.selectedSprite,
                                        &spriteState.disabledSprite};
        const std::string& wanted =
            sprites[static_cast<int>(state)]->empty() ? _originalSprite : *sprites[static_cast<int>(state)];
        if (image->SpriteName() != wanted)
            image->SetSpriteName(wanted);
    }
}

// The selection may have changed while the control was disabled, so the flag is read afresh from
// the event system. Clearing _shown makes the first evaluation show its state even if it equals
// the last one, without a fade.
void Selectable::OnEnable() {
    Registered().push_back(this);
    if (UiEventSystem* events = UiEventSystem::Current())
        _hasSelection = events->CurrentSelected() == &GetSceneObject();
    _shown = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    std::erase(Registered(), this);
    // A control disabled under the pointer would otherwise come back hovered or pressed.
    // _hasSelection is left for OnEnable to refresh.
    _pointerInside = _pointerDown = false;
    _heldState.reset();
    // A hidden control shows its resting look when it comes back.
    if (Graphic* graphic = TargetGraphic(); graphic && transition == SelectableTransition::ColorTint)
        graphic->CrossFadeColor(Scaled(colors.normalColor, colors.colorMultiplier), 0);
    _shown = false;
}

void Selectable::Update() {
    bool expired = _heldState && Clock::Main().UnscaledTime() >= _heldUntil;
    if (expired)
        _heldState.reset();
    // Canvas groups can change the result of IsInteractable without calling this control, so it is
    // compared every frame. The expired hold is cleared first, and the evaluation then falls back
    // to the pointer and selection flags.
    if (expired || IsInteractable() != _shownInteractable)
        EvaluateAndTransition(false);
}

void Selectable::Select() {
    // Does nothing while the event system is already changing the selection, so a call from a
    // select or deselect handler does not start a nested change.
    if (UiEventSystem* events = UiEventSystem::Current(); events && !events->AlreadySelecting())
        events->SetSelectedGameObject(&GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& event) {
    // With navigation mode None a press still shows as Pressed but does not take the selection.
    if (IsInteractable() && navigation.mode != NavigationMode::None) {
        if (UiEventSystem* events = UiEventSystem::Current())
            events->SetSelectedGameObject(&GetSceneObject());
    }
    if (IsDestroyed() || !IsActiveAndEnabled())
        return;  // a select handler hid or destroyed it
    // Set even when the control is not interactable: it goes on showing Disabled, and turns
    // Pressed if it becomes interactable before the release.
    _pointerDown = true;
    EvaluateAndTransition(false);
}

// Once the press is over the state falls through to Selected, Highlighted or Normal, whichever
// flag still holds.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition(false);
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
    RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
    if (!own || glm::length(direction) <= 0)
        return nullptr;
    // Along one axis: the move's sign picks the side, the other axis measures how far off the line.
    int axis = std::abs(direction.x) >= std::abs(direction.y) ? 0 : 1;
    int across = 1 - axis;
    float sign = direction[axis] > 0 ? 1.0f : -1.0f;
    UiRect rect = UiGeometry::CanvasRect(*own);
    // Distances start at the side that faces the move: the right or top side for a positive
    // direction, the left or bottom for a negative one.
    float edge = rect.position[axis] + (sign > 0 ? rect.size[axis] : 0.0f);
    Selectable* best = nullptr;
    float bestCost = 0;
    for (Selectable* other : Registered()) {
        // Disabled controls have already left the list in OnDisable, so only interactability and
        // navigation mode need testing here.
        if (other == this || !other->IsInteractable() || other->navigation.mode == NavigationMode::None)
            continue;
        RectTransform* otherRect = other->GetSceneObject().GetComponent<RectTransform>();
        if (!otherRect)
            continue;
        UiRect r = UiGeometry::CanvasRect(*otherRect);
        float along = (r.position[axis] + r.size[axis] * 0.5f - edge) * sign;
        if (along <= 0)
            continue;  // its centre is not beyond this one's edge that way
        // How far its span lies beside this one's across the move: none when they overlap.
        float gap = std::max({0.0f, r.position[across] - (rect.position[across] + rect.size[across]),
                              rect.position[across] - (r.position[across] + r.size[across])});
        // The nearest that way, a step aside counting double: the control straight ahead wins a tie of
        // distance, and a row's first control wins over one further down the same column.
        float cost = along + 2 * gap;
        // Moving right from a control spanning x 0 to 100 and y 0 to 20, one at x 120 to 220 in
        // the same row costs 70. One at x 110 to 150 but y 50 to 70 costs 30 + 2 * 30 = 90 and
        // loses, although its centre is nearer along the move. Equal costs keep the control
        // enabled first.
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = other;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOn(MoveDirection direction) const {
    // None must leave here, because the direction's value indexes the arrays below, both laid out
    // as left, up, right, down.
    if (direction == MoveDirection::None)
        return nullptr;
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (navigation.mode == NavigationMode::Explicit) {
        const Ref<Selectable>* neighbours[] = {&navigation.selectOnLeft, &navigation.selectOnUp,
                                               &navigation.selectOnRight, &navigation.selectOnDown};
        // Explicit mode does not fall back to the search: an unset, inactive or non-interactable
        // neighbour means no move.
        return Usable(*neighbours[static_cast<int>(direction)]);
    }
    // In Horizontal mode, for example, left and right search for a neighbour while up and down
    // give null.
    bool allowed = navigation.mode == NavigationMode::Automatic ||
                   navigation.mode == (horizontal ? NavigationMode::Horizontal : NavigationMode::Vertical);
    const glm::vec2 ways[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    return allowed ? FindSelectable(ways[static_cast<int>(direction)]) : nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindSelectableOn(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
    return FindSelectableOn(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
    return FindSelectableOn(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
    return FindSelectableOn(MoveDirection::Down);
}

void Selectable::OnMove(AxisEventData& event) {
    Navigate(event, FindSelectableOn(event.moveDir));
}

// Without a target the selection stays where it is. The event is updated before the selection
// changes, so code that reads it afterwards finds the new object.
void Selectable::Navigate(AxisEventData& event, Selectable* target) {
    if (!target)
        return;
    event.selectedObject = Ref<SceneObject>(&target->GetSceneObject());
    if (UiEventSystem* events = UiEventSystem::Current())
        events->SetSelectedGameObject(&target->GetSceneObject());
}

}  // namespace orvo
