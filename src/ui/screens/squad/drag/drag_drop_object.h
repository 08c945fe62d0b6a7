// Makes a card draggable: a press held still long enough becomes a drag (the card grows, comes to the
// front and follows the pointer); a press that moves earlier is handed to the scrolling list the card sits
// in, so the list scrolls as usual. What a drop means is for the listeners of the drop zones.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class Canvas;
class CanvasGroup;
class RectTransform;

class DragDropObject : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    /// Puts the card back: place, size, drawing order and pointer hits.
    void Reset();

    bool IsDragging() const { return _canDrag; }

    Event<DragDropObject*> OnBeginDragEvent;
    Event<> OnDragEvent;
    Event<> OnEndDragEvent;

    // Authored.
    Ref<RectTransform> _draggableTarget;
    /// The card's own canvas: drawn above its neighbours while dragged.
    Ref<Canvas> _canvas;
    /// Lets pointers through the card while it is dragged, so they reach what lies under it.
    Ref<CanvasGroup> _graphicRaycaster;
    float _onDragSizeMultiplier = 1.15f;
    float _minHoldDownDuration = 0.4f;  // seconds

protected:
    void Awake() override;
    void Update() override;

private:
    void StartDrag();
    void EndDrag();
    void SetRaycasts(bool on);

    Ref<SceneObject> _parentList;
    glm::vec2 _originalRectTransformSize{0};
    glm::vec2 _originalTargetAnchoredPosition{0};
    bool _canDrag = false;
    bool _checkDrag = false;
    bool _wasDragged = false;
    double _pointerDownTime = 0;
    int _initialSortingOrder = 0;

    ORVO_TYPE(DragDropObject, Behaviour);
};

/// A target for dragged cards: grows while something is dragged over it and reports cards dropped on it.
class DropZone : public Behaviour, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnDrop(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    Event<DragDropObject*> OnDropEvent;
    Event<DragDropObject*> OnPointerEnterEvent;
    Event<DragDropObject*> OnPointerExitEvent;

    // Authored.
    Ref<SceneObject> _targetTransform;
    glm::vec3 _targetScaleOnPointerEnter{1.0f};

protected:
    void Awake() override;

private:
    SceneObject* Target();
    glm::vec3 _originalScale{1.0f};

    ORVO_TYPE(DropZone, Behaviour);
};

}  // namespace orvo
