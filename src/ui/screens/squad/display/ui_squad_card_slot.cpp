/*
 * Turns the drop zone's enter, exit and drop into visuals and into events that carry the slot's
 * index. The owner gives the index through Initialize and sets through SetDropZoneEnabledStatus
 * whether a card may land; that flag picks the hover clip and decides whether a drop is reported.
 */
#include "ui/screens/squad/display/ui_squad_card_slot.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "ui/screens/squad/drag/drag_drop_object.h"

namespace orvo {

ORVO_REGISTER(UISquadCardSlot) {
    type.Field("dropZone", &UISquadCardSlot::_dropZone)
        .Field("cardSlotContentParentTransform", &UISquadCardSlot::_cardSlotContentParentTransform)
        .Field("cardSlotTransform", &UISquadCardSlot::_cardSlotTransform)
        .Field("objOnPointerEnterFrame", &UISquadCardSlot::_objOnPointerEnterFrame)
        .Field("animation", &UISquadCardSlot::_animation)
        .Field("animationValidSlot", &UISquadCardSlot::_animationValidSlot)
        .Field("animationInvalidSlot", &UISquadCardSlot::_animationInvalidSlot);
}

void UISquadCardSlot::Awake() {
    if (!_dropZone)
        return;
    _zone.Add(_dropZone->OnDropEvent.Subscribe([this](DragDropObject* d) { OnCardDropInDropZone(d); }));
    _zone.Add(_dropZone->OnPointerEnterEvent.Subscribe([this](DragDropObject* d) { OnCardEnterDropZone(d); }));
    _zone.Add(_dropZone->OnPointerExitEvent.Subscribe([this](DragDropObject* d) { OnCardExitDropZone(d); }));
}

void UISquadCardSlot::OnDestroy() { _zone.Clear(); }

void UISquadCardSlot::SetOnPointerEnterFrameVisible(bool visible) {
    if (_objOnPointerEnterFrame)
        _objOnPointerEnterFrame->SetActive(visible);
}

void UISquadCardSlot::PlayDropZoneAnimation(bool isValidSlot) {
    // The clip name is recorded even without an animation, so PlayedClip still tells which one was
    // chosen.
    _playedClip = isValidSlot ? _animationValidSlot : _animationInvalidSlot;
    if (_animation)
        _animation->Play(_playedClip);
}

void UISquadCardSlot::ResetDropZoneVisuals() {
    SetOnPointerEnterFrameVisible(false);
    _playedClip.clear();
    if (_animation)
        _animation->Stop();
    // The clip may be stopped part way, so the scale is put back to 1 explicitly.
    GetSceneObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// A refused drop raises no event and only resets the visuals.
void UISquadCardSlot::OnCardDropInDropZone(DragDropObject* dragged) {
    if (_canPutCardInSlot) {
        SetOnPointerEnterFrameVisible(false);
        OnCardDropInDropZoneEvent.Invoke(dragged, _index);
    }
    ResetDropZoneVisuals();
}

void UISquadCardSlot::OnCardEnterDropZone(DragDropObject* dragged) {
    if (_canPutCardInSlot)
        SetOnPointerEnterFrameVisible(true);
    PlayDropZoneAnimation(_canPutCardInSlot);
    // Raised for a refused slot too, unlike the drop event, so listeners must not take it as a
    // sign that the card fits.
    OnCardEnterDropZoneEvent.Invoke(dragged, _index);
}

void UISquadCardSlot::OnCardExitDropZone(DragDropObject* dragged) {
    ResetDropZoneVisuals();
    OnCardExitDropZoneEvent.Invoke(dragged);
}

}  // namespace orvo
