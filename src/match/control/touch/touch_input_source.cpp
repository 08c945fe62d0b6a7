/*
 * Runs the on-screen controls as a set: control flags switch single controls on and off, while
 * visibility acts on the container that is shared by them. Start turns every control off and
 * places the set once; Initialize subscribes to later saves of the layout, and both go through
 * UpdateButtonLayoutPositions. The eight controls share five stored positions, so some of them lie
 * on the same spot and the flags decide which of those can be seen and touched.
 */
#include "match/control/touch/touch_input_source.h"

#include "engine/input/gamepad.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/ui_highlight_marker.h"

namespace orvo {

ORVO_REGISTER(GameplayInputSource) {
    type.Field("_uiContainer", &GameplayInputSource::_uiContainer);
}
ORVO_REGISTER(TouchInputSource) {
    type.Field("_movementJoystick", &TouchInputSource::_movementJoystick)
        .Field("_switchJoystick", &TouchInputSource::_switchJoystick)
        .Field("_shootJoystick", &TouchInputSource::_shootJoystick)
        .Field("_passJoystick", &TouchInputSource::_passJoystick)
        .Field("_skillJoystick", &TouchInputSource::_skillJoystick)
        .Field("_abilityJoystick", &TouchInputSource::_abilityJoystick)
        .Field("_clearBallJoystick", &TouchInputSource::_clearBallJoystick)
        .Field("_tackleButton", &TouchInputSource::_tackleButton);
}

// The flag is stored before the hook runs, so an override of OnUpdateVisibility already reads the
// new state from IsVisible. The hook also runs when there is no container or when the value has
// not changed.
void GameplayInputSource::SetVisibility(bool visible) {
    _isVisible = visible;
    if (SceneObject* container = _uiContainer.Get())
        container->SetActive(visible);
    OnUpdateVisibility();
}

// Switches on the scene object only; the container and the visibility flag stay as they were until
// SetVisibility is called.
void GameplayInputSource::Activate() {
    GetSceneObject().SetActive(true);
    OnActivated();
}

// Works in the reverse order of Activate: OnDeActivated runs while the object and its container
// are still untouched, then the set is hidden, and the object is switched off last. Because it
// goes through SetVisibility, OnUpdateVisibility runs here too.
void GameplayInputSource::DeActivate() {
    OnDeActivated();
    SetVisibility(false);
    GetSceneObject().SetActive(false);
}

glm::vec2 TouchInputSource::MovementInput() const {
    UIMobileJoystick* stick = _movementJoystick.Get();
    return stick != nullptr ? stick->InputValue() : glm::vec2(0);
}

namespace {

// A control is enabled exactly while its flag is allowed; its canvas group shows and takes touches then.
void Apply(OnScreenControl* control, bool enabled) {
    if (control == nullptr)
        return;
    control->SetEnabled(enabled);
    // The control's scene object stays active, so hiding rests on the group alone: alpha 0 makes
    // it invisible and the raycast switch lets touches pass to whatever lies below. A control
    // without a group is still enabled or disabled, but its look does not change.
    if (auto* group = control->GetSceneObject().GetComponent<CanvasGroup>()) {
        group->alpha = enabled ? 1.0f : 0.0f;
        group->blocksRaycasts = enabled;
        group->interactable = enabled;
    }
}

}  // namespace

// The flags describe the whole set and not a change to it: Movement with Pass enables those two
// controls and turns the other six off.
void TouchInputSource::ApplyControlFlags(InputControlFlags flags) {
    using F = InputControlFlags;
    auto on = [flags](F flag) { return HasAnyFlag(flags, flag); };
    Apply(_movementJoystick.Get(), on(F::Movement));
    Apply(_switchJoystick.Get(), on(F::Switch));
    Apply(_shootJoystick.Get(), on(F::Shoot));
    Apply(_passJoystick.Get(), on(F::Pass));
    Apply(_clearBallJoystick.Get(), on(F::ClearBall));
    Apply(_tackleButton.Get(), on(F::Tackle));
    Apply(_skillJoystick.Get(), on(F::Skill));
    Apply(_abilityJoystick.Get(), on(F::Ability));
}

// Nothing can be used until the first flags arrive. The layout is read here as well because the
// subscription made in Initialize reports only saves that happen after it.
void TouchInputSource::Start() {
    ApplyControlFlags(InputControlFlags::None);
    UpdateButtonLayoutPositions();
}

std::optional<TouchButtonLayout> TouchButtonLayout::FromSettings() {
    LocalGameSettingsManager* settings = LocalGameSettingsManager::Instance().Get();
    if (settings == nullptr || !settings->IsInitialized())
        return std::nullopt;
    // The values fill the fields by position: dpad, ability, clearShoot, switchPass, skill. All
    // five have the same type, so a swapped pair would compile and simply put controls in the
    // wrong places.
    return TouchButtonLayout{settings->DpadPosition(), settings->AbilityBtnPosition(),
                             settings->ClearShootBtnPosition(), settings->SwitchPassBtnPosition(),
                             settings->SkillBtnPosition()};
}

// The callback captures this, so its handle is kept in _layoutSaved and disposed of in OnDestroy.
// Without a settings manager no subscription is made.
void TouchInputSource::Initialize() {
    LocalGameSettingsManager* settings = LocalGameSettingsManager::Instance().Get();
    if (settings == nullptr)
        return;
    // One listener however often the manager initialises the source: a second would only move them twice.
    _layoutSaved = settings->OnSettingsSaveInputEvent.Subscribe(*this, [this] { UpdateButtonLayoutPositions(); });
}

void TouchInputSource::UpdateButtonLayoutPositions() {
    if (std::optional<TouchButtonLayout> layout = TouchButtonLayout::FromSettings())
        ApplyButtonLayout(*layout);
}

namespace {

void Place(OnScreenControl* control, glm::vec2 position) {
    if (control == nullptr)
        return;
    if (auto* rect = control->GetSceneObject().GetComponent<RectTransform>())
        rect->anchoredPosition = position;
}

}  // namespace

void TouchInputSource::ApplyButtonLayout(const TouchButtonLayout& layout) {
    // The movement stick's base moves inside its touch area and makes the new place its home; the other
    // controls move whole.
    if (UIMobileJoystick* movement = _movementJoystick.Get()) {
        if (RectTransform* base = movement->BaseRect())
            base->anchoredPosition = layout.dpad;
        // Has to follow the move of the base, or the stick would take its old place as home.
        movement->UpdateDefaultPosition();
    }
    Place(_abilityJoystick.Get(), layout.ability);
    // Clear ball, shoot and tackle share one place, and switch and pass share another, so a change
    // to either stored position moves the whole group.
    Place(_clearBallJoystick.Get(), layout.clearShoot);
    Place(_shootJoystick.Get(), layout.clearShoot);
    Place(_tackleButton.Get(), layout.clearShoot);
    Place(_switchJoystick.Get(), layout.switchPass);
    Place(_passJoystick.Get(), layout.switchPass);
    Place(_skillJoystick.Get(), layout.skill);
}

std::shared_ptr<orvo::InputDevice> TouchInputSource::InputDevice() const {
    // The first of these three controls that has a device answers for the set; the others are not
    // asked. The casts give the list one element type, as the movement stick and the swipe sticks
    // are different classes.
    for (OnScreenControl* control : {static_cast<OnScreenControl*>(_movementJoystick.Get()),
                                     static_cast<OnScreenControl*>(_switchJoystick.Get()),
                                     static_cast<OnScreenControl*>(_shootJoystick.Get())})
        if (control != nullptr && control->Device() != nullptr)
            return control->Device();
    return nullptr;
}

// The marker is written on every path, so on failure the caller's pointer becomes null and does
// not keep an earlier value.
bool TouchInputSource::TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const {
    const Component* control = nullptr;
    switch (element) {
        case UIInputHighlightElement::Shoot:
            control = _shootJoystick.Get();
            break;
        case UIInputHighlightElement::Pass:
            control = _passJoystick.Get();
            break;
        case UIInputHighlightElement::Switch:
            control = _switchJoystick.Get();
            break;
        case UIInputHighlightElement::Ability:
            control = _abilityJoystick.Get();
            break;
        case UIInputHighlightElement::Tackle:
            control = _tackleButton.Get();
            break;
        case UIInputHighlightElement::Skill:
            control = _skillJoystick.Get();
            break;
        case UIInputHighlightElement::Movement:
            control = _movementJoystick.Get();
            break;
        case UIInputHighlightElement::ClearBall:
            control = _clearBallJoystick.Get();
            break;
        default:
            break;  // the super tactic has no control of its own
    }
    marker = control != nullptr ? UIHighlightMarker::Of(&control->GetSceneObject()) : nullptr;
    return marker != nullptr;
}

}  // namespace orvo
