// One formation slot of the squad display: a drop zone with a hover frame, and a hover animation that says
// whether the slot would take the card dragged over it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ClipAnimation;
class DragDropObject;
class DropZone;
class SceneObject;

class UISquadCardSlot : public Behaviour {
public:
    void Initialize(int index) { _index = index; }
    int Index() const { return _index; }
    void SetDropZoneEnabledStatus(bool canPutCard) { _canPutCardInSlot = canPutCard; }
    bool CanPutCardInSlot() const { return _canPutCardInSlot; }
    void SetOnPointerEnterFrameVisible(bool visible);
    void PlayDropZoneAnimation(bool isValidSlot);
    void ResetDropZoneVisuals();
    /// The clip last played on hover: the valid or the invalid one; empty after a reset.
    const std::string& PlayedClip() const { return _playedClip; }

    void OnCardDropInDropZone(DragDropObject* dragged);
    void OnCardEnterDropZone(DragDropObject* dragged);
    void OnCardExitDropZone(DragDropObject* dragged);

    SceneObject* CardSlotParentTransform() const { return _cardSlotContentParentTransform.Get(); }
    SceneObject* CardSlotTransform() const { return _cardSlotTransform.Get(); }

    Event<DragDropObject*, int> OnCardDropInDropZoneEvent;
    Event<DragDropObject*, int> OnCardEnterDropZoneEvent;
    Event<DragDropObject*> OnCardExitDropZoneEvent;

    // Authored.
    Ref<DropZone> _dropZone;
    /// The card's parent while it is dragged (drawn above the other slots), and at rest.
    Ref<SceneObject> _cardSlotContentParentTransform;
    Ref<SceneObject> _cardSlotTransform;
    Ref<SceneObject> _objOnPointerEnterFrame;
    Ref<ClipAnimation> _animation;
    std::string _animationValidSlot = "ValidSlot";
    std::string _animationInvalidSlot = "InvalidSlot";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _index = 0;
    bool _canPutCardInSlot = true;
    std::string _playedClip;
    CompositeDisposable _zone;

    ORVO_TYPE(UISquadCardSlot, Behaviour);
};

}  // namespace orvo
