/*
 * Each Update looks up the controlled outfield footballer and writes that footballer's cooldown
 * onto one on-screen control: whether it takes input, the time left and the ratio. The presenters
 * keep no timer of their own, so what they show is what the footballer reports in that frame. Only
 * the ability presenter remembers anything between frames, the name entry it last set, and it uses
 * that to leave an unchanged label alone.
 */
#include "match/control/touch/cooldown_presenters.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/cooldown_indicators.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

ORVO_REGISTER(MPUISkillJoystick) {
    type.Field("_joystick", &MPUISkillJoystick::_joystick);
}
ORVO_REGISTER(MPUIAbilityJoystick) {
    type.Field("_joystick", &MPUIAbilityJoystick::_joystick)
        .Field("_imgAbility", &MPUIAbilityJoystick::_imgAbility)
        .Field("_abilityNameLocalizeStringEvent", &MPUIAbilityJoystick::_abilityNameLocalizeStringEvent);
}
ORVO_REGISTER(MPUITackleButton) {
    type.Field("_button", &MPUITackleButton::_button);
}

void MPUISkillJoystick::Update() {
    UISwipeJoystick* stick = _joystick.Get();
    const IReadOnlySoccerPlayer* player = LocalControlledOutfieldPlayer();
    if (stick == nullptr || player == nullptr)
        return;
    // Not interactable releases a held stick, so a skill that goes into cooldown lets go of it.
    stick->SetInteractable(!player->IsSkillInCooldown());
    stick->SetCooldownVisuals(player->GetSkillCooldownRemainingDuration(), player->GetSkillCooldownRatio());
}

void MPUIAbilityJoystick::Update() {
    UISwipeJoystick* stick = _joystick.Get();
    const IReadOnlySoccerPlayer* player = LocalControlledOutfieldPlayer();
    // The pointer is tested as well as HasAbility because it is dereferenced right after this
    // check.
    if (stick == nullptr || player == nullptr || !player->HasAbility() || player->Ability() == nullptr)
        return;
    const IReadOnlyAbility& ability = *player->Ability();
    if (UiImage* icon = _imgAbility.Get())
        icon->ShowSprite(ability.ButtonIcon());
    std::string entry = ability.AbilityLocalizedId();
    // Unlike the icon, which is written on every pass, the label is refreshed only when the entry
    // changes. The optional starts empty, so the first ability counts as a change whatever its
    // entry is.
    if (!_abilityLocalizedString || *_abilityLocalizedString != entry) {
        _abilityLocalizedString = entry;
        if (LocalizedLabel* name = _abilityNameLocalizeStringEvent.Get()) {
            name->SetEntry(_abilitiesTableId, entry);
            name->RefreshString();
        }
    }
    // Read once, so that the interactability and the animation agree within a frame.
    bool usable = ability.CanUseAbility();
    stick->SetInteractable(usable);
    stick->SetCooldownVisuals(ability.GetCooldownRemainingDuration(), ability.GetCooldownRatio());
    stick->PlayAnimationByState(usable ? SwipeJoystickVisualState::AbilityReady : SwipeJoystickVisualState::Default);
}

void MPUITackleButton::Update() {
    UIInputButton* button = _button.Get();
    if (button == nullptr || !button->IsVisible() || !button->IsEnabled())  // hidden, or off by the flags
        return;
    const IReadOnlySoccerPlayer* player = LocalControlledOutfieldPlayer();
    if (player == nullptr)
        return;
    bool tackling = player->GetCurrentActionStateKey() == ActionStateKey::Tackle;
    button->SetInteractable(!player->IsSlideTackleCoolingDown() && !tackling);
    // During the tackle state the ratio is forced to 0: a reported 0.6 shows as 0 then and as 0.6
    // outside it. The remaining duration is passed on as reported.
    float ratio = tackling ? 0.0f : player->GetSlideTackleCooldownRatio();
    button->SetCooldownVisuals(player->GetSlideTackleCooldownRemainingDuration(), ratio);
}

}  // namespace orvo
