/*
 * Turns button states and input events into animation requests. The button forwards a state
 * transition to its animation component, then colours its label. The selectable component maps a
 * state to a clip name and plays that clip, ignoring pointer enter, exit, down and up while its
 * dragging flag is set. That flag comes from the owner through SetIsDragging; the drag events only
 * read it.
 */
#include "ui/framework/widgets/orvo_button.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "ui/framework/widgets/button_animations.h"

namespace orvo {

ORVO_REGISTER(UIOrvoBaseButton) {
    type.Field("animationComponent", &UIOrvoBaseButton::_buttonAnimationComponent)
        .Field("overrideInstantState", &UIOrvoBaseButton::_isOverrideInstantState)
        .Field("instantPlayAnimation", &UIOrvoBaseButton::_isInstantPlayAnimation)
        .Field("text", &UIOrvoBaseButton::_text)
        .Field("defaultTextColor", &UIOrvoBaseButton::_defaultTextColor)
        .Field("disabledTextColor", &UIOrvoBaseButton::_disabledTextColor);
}
ORVO_REGISTER(UISelectableAnimationComponent) {
    type.Field("animation", &UISelectableAnimationComponent::_animation)
        .Field("clips", &UISelectableAnimationComponent::_animationClips);
}

void UIOrvoBaseButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    OrvoButtonAnimationComponent* animation = _buttonAnimationComponent.Get();
    if (animation == nullptr)
        return;
    // The engine's states are the first five animation states, in order.
    animation->PlayAnimation(static_cast<ButtonAnimationState>(state),
                             _isOverrideInstantState ? _isInstantPlayAnimation : instant);
    if (Label* label = _text.Get())
        label->color = state == SelectionState::Disabled ? _disabledTextColor : _defaultTextColor;
}

void UIOrvoBaseButton::OverrideDefaultColor(Color color) {
    // Stored even while the button is disabled. The label keeps its disabled colour then, and
    // DoStateTransition reads this field on later transitions.
    _defaultTextColor = color;
    if (Label* label = _text.Get(); label != nullptr && CurrentSelectionState() != SelectionState::Disabled)
        label->color = color;
}

// Enabling asks for the Default clip, so an object shown again does not wait for an event to get
// its resting look.
void UISelectableAnimationComponent::OnEnable() {
    Behaviour::OnEnable();
    PlayAnimation(SelectableState::Default, false);
}

void UISelectableAnimationComponent::PlayAnimation(SelectableState state, bool instant) {
    // The enumerator's own name is the key, so OnPointerDown looks up "OnPointerDown" in the clip
    // map. Renaming an enumerator therefore changes the key the map has to hold.
    const char* name = boost::describe::enum_to_string(state, "");
    auto clip = _animationClips.find(name);
    ClipAnimation* animation = _animation.Get();
    // A state with no clip is skipped before anything is stopped, so a clip already playing goes
    // on.
    if (clip == _animationClips.end() || animation == nullptr)
        return;
    if (!instant && animation->IsPlaying())
        animation->Stop();
    animation->Play(clip->second);  // at once, dropping anything queued
}

void UISelectableAnimationComponent::StopAnimation() {
    ClipAnimation* animation = _animation.Get();
    if (animation == nullptr)
        return;
    // Read before stopping, because the name is needed afterwards to sample that clip at time 0,
    // its first pose.
    const std::string clip = animation->Current();
    animation->Stop();
    if (!clip.empty())
        animation->Sample(clip, 0);
}

void UISelectableAnimationComponent::OnPointerEnter(PointerEventData&) {
    if (!_isDragging)
        PlayAnimation(SelectableState::OnPointerEnter, false);
}
void UISelectableAnimationComponent::OnPointerExit(PointerEventData&) {
    if (!_isDragging)
        PlayAnimation(SelectableState::OnPointerExit, false);
}
void UISelectableAnimationComponent::OnPointerDown(PointerEventData&) {
    if (!_isDragging)
        PlayAnimation(SelectableState::OnPointerDown, false);
}
void UISelectableAnimationComponent::OnPointerUp(PointerEventData&) {
    if (!_isDragging)
        PlayAnimation(SelectableState::OnPointerUp, false);
}
// Unlike the pointer events, selection changes play their clip during a drag too.
void UISelectableAnimationComponent::OnSelect(BaseEventData&) {
    PlayAnimation(SelectableState::OnSelect, false);
}
void UISelectableAnimationComponent::OnDeselect(BaseEventData&) {
    PlayAnimation(SelectableState::OnDeselect, false);
}
void UISelectableAnimationComponent::OnBeginDrag(PointerEventData&) {
    // Plays only if SetIsDragging(true) was called before this event arrives.
    if (_isDragging)
        PlayAnimation(SelectableState::OnDrag, false);
}
void UISelectableAnimationComponent::OnEndDrag(PointerEventData&) {
    // The flag has to be still set at this point, or the drag clip is left alone. It is not
    // cleared here, so the pointer clips stay off until SetIsDragging(false).
    if (_isDragging)
        StopAnimation();
}

}  // namespace orvo
