/*
 * Lets a card inside a scrolling list be either dragged or swiped past, and lets drop zones react
 * to it. A press starts a timer: if it runs out first, Update lifts the card and later moves drag
 * it; if the pointer moves first, OnBeginDrag hands the gesture to the parent list. Releasing puts
 * the card back in place, and listeners of the drag and drop events decide what the drop means.
 */
#include "ui/screens/squad/drag/drag_drop_object.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_execution.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace orvo {

ORVO_REGISTER(DragDropObject) {
    type.Field("draggableTarget", &DragDropObject::_draggableTarget)
        .Field("canvas", &DragDropObject::_canvas)
        .Field("graphicRaycaster", &DragDropObject::_graphicRaycaster)
        .Field("onDragSizeMultiplier", &DragDropObject::_onDragSizeMultiplier)
        .Field("minHoldDownDuration", &DragDropObject::_minHoldDownDuration);
}

ORVO_REGISTER(DropZone) {
    type.Field("targetTransform", &DropZone::_targetTransform)
        .Field("targetScaleOnPointerEnter", &DropZone::_targetScaleOnPointerEnter);
}

namespace {

// Unscaled time lets the hold complete even while game time is paused or slowed.
double Now() { return Clock::Main().UnscaledTime(); }

/// The anchored position that puts the rectangle's pivot at a canvas point.
glm::vec2 AnchoredPositionAt(const RectTransform& rect, glm::vec2 screen, const Canvas& canvas) {
    const SceneObject* parent = rect.GetSceneObject().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect == nullptr)
        return canvas.ScreenToCanvas(screen);
    // Both points are measured from the parent's lower-left corner, and the result is the pointer
    // minus the anchor reference. With a 200 x 100 parent, a centred pivot and a local point of
    // (30, -10), the pointer is at (130, 40); centred anchors put the reference at (100, 50) and
    // give (30, -10), while anchors at (0, 0) give (130, 40).
    const glm::vec2 size = parentRect->Rect().size;
    const glm::vec2 fromCorner = UiGeometry::ScreenPointToLocalPoint(*parentRect, screen, canvas) + parentRect->pivot * size;
    const glm::vec2 reference = (rect.anchorMin + (rect.anchorMax - rect.anchorMin) * rect.pivot) * size;
    return fromCorner - reference;
}

}  // namespace

void DragDropObject::Awake() {
    if (_canvas)
        _initialSortingOrder = _canvas->sortingOrder;
    SetRaycasts(true);
}

void DragDropObject::SetRaycasts(bool on) {
    if (_graphicRaycaster)
        _graphicRaycaster->blocksRaycasts = on;
}

void DragDropObject::OnPointerDown(PointerEventData&) {
    _pointerDownTime = Now();
    _canDrag = false;
    _checkDrag = true;
    _wasDragged = false;
    _parentList = Ref<SceneObject>();
    // The size is saved at the press, before StartDrag enlarges the target, so Reset can restore
    // it.
    if (_draggableTarget)
        _originalRectTransformSize = _draggableTarget->sizeDelta;
}

void DragDropObject::Update() {
    // _checkDrag stays set while the card is held, so the _canDrag test is what stops the drag
    // from starting again every frame.
    if (_checkDrag && !_canDrag && Now() - _pointerDownTime >= _minHoldDownDuration)
        StartDrag();
}

void DragDropObject::StartDrag() {
    if (_draggableTarget) {
        _draggableTarget->sizeDelta = _originalRectTransformSize * _onDragSizeMultiplier;
        // Saved before any move, as the place the card returns to.
        _originalTargetAnchoredPosition = _draggableTarget->anchoredPosition;
    }
    if (_canvas) {
        _canvas->overrideSorting = true;
        _canvas->sortingOrder = _initialSortingOrder + 1;
    }
    // The card sits under the pointer during the drag, so it must stop blocking raycasts for the
    // drop zones beneath to receive the pointer.
    SetRaycasts(false);
    _canDrag = true;
    OnBeginDragEvent.Invoke(this);
}

void DragDropObject::OnBeginDrag(PointerEventData& event) {
    // The hold finished before the pointer moved, so the gesture already belongs to the card.
    if (_canDrag)
        return;
    ScrollRect* list = GetSceneObject().Parent() ? GetSceneObject().Parent()->GetComponentInParent<ScrollRect>() : nullptr;
    // With no list to scroll, the timer keeps running and the hold can still become a drag.
    if (list == nullptr)
        return;
    // The press was a swipe: the list takes it, and the hold that would have started a drag stops.
    _checkDrag = false;
    _parentList = Ref<SceneObject>(&list->GetSceneObject());
    UiEvents::ExecuteHierarchy<IBeginDragHandler>(_parentList.Get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
    // Makes the list the dragged object, so that the event system addresses it from here on.
    event.pointerDrag = _parentList;
}

void DragDropObject::OnDrag(PointerEventData& event) {
    if (_canDrag) {
        _wasDragged = true;
        if (_draggableTarget && event.canvas)
            _draggableTarget->anchoredPosition = AnchoredPositionAt(*_draggableTarget, event.position, *event.canvas);
        OnDragEvent.Invoke();
        return;
    }
    if (_parentList) {
        UiEvents::Execute<IDragHandler>(_parentList.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
        event.pointerDrag = _parentList;
    }
}

void DragDropObject::OnPointerUp(PointerEventData&) {
    _checkDrag = false;
    // After a real drag only the visuals are restored here; _canDrag stays set so that OnEndDrag
    // can still finish it and raise the end event. A hold that never moved is finished here
    // instead, which gives its begin event a matching end.
    if (_wasDragged)
        Reset();
    else
        EndDrag();
}

void DragDropObject::OnEndDrag(PointerEventData&) { EndDrag(); }

void DragDropObject::EndDrag() {
    // Swipes and short taps never set _canDrag, so they raise no end event.
    if (!_canDrag)
        return;
    _canDrag = false;
    Reset();
    OnEndDragEvent.Invoke();
}

// May run twice for one drag, from OnPointerUp and again from EndDrag; it writes the same saved
// values each time.
void DragDropObject::Reset() {
    if (_draggableTarget) {
        if (_wasDragged || _canDrag)
            _draggableTarget->anchoredPosition = _originalTargetAnchoredPosition;
        _draggableTarget->sizeDelta = _originalRectTransformSize;
    }
    if (_canvas) {
        _canvas->overrideSorting = false;
        _canvas->sortingOrder = _initialSortingOrder;
    }
    SetRaycasts(true);
}

void DropZone::Awake() {
    // Later scale changes made elsewhere are overwritten by this value when the pointer leaves or
    // drops.
    if (SceneObject* target = Target())
        _originalScale = target->GetTransform().LocalScale();
}

// Falls back to the zone's own object, so callers can use the result without a null check.
SceneObject* DropZone::Target() { return _targetTransform ? _targetTransform.Get() : &GetSceneObject(); }

namespace {
// Null when the dragged object has no DragDropObject, as can be the case for a list that took over
// a swipe; the zone then raises no event.
DragDropObject* DraggedCard(const PointerEventData& event) {
    return event.pointerDrag ? event.pointerDrag->GetComponent<DragDropObject>() : nullptr;
}
}  // namespace

void DropZone::OnPointerEnter(PointerEventData& event) {
    if (!event.pointerDrag)
        return;
    Target()->GetTransform().SetLocalScale(_targetScaleOnPointerEnter);
    if (DragDropObject* card = DraggedCard(event))
        OnPointerEnterEvent.Invoke(card);
}

void DropZone::OnPointerExit(PointerEventData& event) {
    if (!event.pointerDrag)
        return;
    Target()->GetTransform().SetLocalScale(_originalScale);
    if (DragDropObject* card = DraggedCard(event))
        OnPointerExitEvent.Invoke(card);
}

void DropZone::OnDrop(PointerEventData& event) {
    if (!event.pointerDrag)
        return;
    // Restores the scale here too, so the zone doesn't rely on an exit following the drop.
    Target()->GetTransform().SetLocalScale(_originalScale);
    if (DragDropObject* card = DraggedCard(event))
        OnDropEvent.Invoke(card);
}

}  // namespace orvo
