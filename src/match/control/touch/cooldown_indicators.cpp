/*
 * Drives the on-screen buttons that show how far the local player's actions have recharged. Each
 * frame the shared base finds the steered outfield player and asks the concrete indicator for a
 * ratio, which sets the fill, the input prompts and the pulse. Separately, control flags reach the
 * indicators through the container and grey out the handles of actions that are not allowed. Both
 * paths meet in `_isDisabled`, which hides the prompts even when the action has recharged.
 */
#include "match/control/touch/cooldown_indicators.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(UIActionCooldownIndicator) {
    type.Field("_handle", &UIActionCooldownIndicator::_handle)
        .Field("_almostReadyPulse", &UIActionCooldownIndicator::_almostReadyPulse)
        .Field("_inputPromptsContainer", &UIActionCooldownIndicator::_inputPromptsContainer)
        .Field("_almostReadyRatio", &UIActionCooldownIndicator::_almostReadyRatio)
        .Field("_colorDefault", &UIActionCooldownIndicator::_colorDefault)
        .Field("_colorDisabled", &UIActionCooldownIndicator::_colorDisabled);
}
ORVO_REGISTER(UISkillCooldownIndicator) {}
ORVO_REGISTER(UITackleCooldownIndicator) {}
ORVO_REGISTER(UIAbilityCooldownIndicator) {}
ORVO_REGISTER(UICooldownIndicators) {
    type.Field("_actionCooldownIndicators", &UICooldownIndicators::_actionCooldownIndicators);
}

// A steered player of another kind fails the cast and gives null, just like a missing locator or
// player.
const IReadOnlySoccerPlayer* LocalControlledOutfieldPlayer() {
    IClientPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    const IReadOnlyBasePlayer* player = locator != nullptr ? locator->GetLocalControlledPlayer() : nullptr;
    return dynamic_cast<const IReadOnlySoccerPlayer*>(player);
}

// When a check fails nothing is redrawn, so the indicator keeps its last look.
void UIActionCooldownIndicator::LateUpdate() {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    if (client == nullptr || !client->IsFusionRunningAndUserSpawned())
        return;
    const IReadOnlySoccerPlayer* player = LocalControlledOutfieldPlayer();
    if (player != nullptr && IsValid(*player))
        UpdateCooldownIndicator(*player);
}

void UIActionCooldownIndicator::UpdateCooldownIndicator(const IReadOnlySoccerPlayer& player) {
    float ratio = GetCooldownRatio(player);
    SetVisualState(ratio);
    if (UiImage* handle = _handle.Get())
        handle->fillAmount = ratio;
}

// Prompts and pulse exclude each other. With `_almostReadyRatio` at 0.8, a ratio of 0.85 shows the
// pulse; at 1.0 the pulse goes and the prompts appear, unless the action is disabled.
void UIActionCooldownIndicator::SetVisualState(float cooldownRatio) {
    bool ready = cooldownRatio >= 1.0f;
    if (SceneObject* prompts = _inputPromptsContainer.Get())
        prompts->SetActive(ready && !_isDisabled);
    if (UiImage* pulse = _almostReadyPulse.Get())
        pulse->GetSceneObject().SetActive(!ready && cooldownRatio >= _almostReadyRatio);
}

void UIActionCooldownIndicator::SetUIHandleDisabled(bool isDisabled) {
    if (UiImage* handle = _handle.Get())
        handle->color = isDisabled ? _colorDisabled : _colorDefault;
    // Stored even without a handle image, because the prompts depend on it. They follow at the
    // next `SetVisualState`.
    _isDisabled = isDisabled;
}

float UISkillCooldownIndicator::GetCooldownRatio(const IReadOnlySoccerPlayer& player) const {
    return player.GetSkillCooldownRatio();
}

void UISkillCooldownIndicator::ApplyControlFlags(InputControlFlags flags) {
    SetUIHandleDisabled(!HasAnyFlag(flags, InputControlFlags::Skill));
}

float UITackleCooldownIndicator::GetCooldownRatio(const IReadOnlySoccerPlayer& player) const {
    return player.GetSlideTackleCooldownRatio();
}

void UITackleCooldownIndicator::ApplyControlFlags(InputControlFlags flags) {
    SetUIHandleDisabled(!HasAnyFlag(flags, InputControlFlags::Tackle));
}

// `UpdateCooldownIndicator` below uses the ability without a null check and relies on `LateUpdate`
// having asked here first.
bool UIAbilityCooldownIndicator::IsValid(const IReadOnlySoccerPlayer& player) const {
    return player.HasAbility() && player.Ability() != nullptr;
}

float UIAbilityCooldownIndicator::GetCooldownRatio(const IReadOnlySoccerPlayer& player) const {
    return player.Ability() != nullptr ? player.Ability()->GetCooldownRatio() : 0.0f;
}

void UIAbilityCooldownIndicator::UpdateCooldownIndicator(const IReadOnlySoccerPlayer& player) {
    UIActionCooldownIndicator::UpdateCooldownIndicator(player);
    // The flags grey the handle when they change; whether the ability can be used greys it every frame.
    SetUIHandleDisabled(!player.Ability()->CanUseAbility());
    if (UiImage* handle = _handle.Get())
        handle->ShowSprite(player.Ability()->ButtonIcon());
}

void UIAbilityCooldownIndicator::ApplyControlFlags(InputControlFlags flags) {
    SetUIHandleDisabled(!HasAnyFlag(flags, InputControlFlags::Ability));
}

void UICooldownIndicators::ApplyControlFlags(InputControlFlags flags) {
    // References that no longer resolve are skipped, so one missing indicator does not keep the
    // flags from the others.
    for (const Ref<UIActionCooldownIndicator>& indicator : _actionCooldownIndicators)
        if (UIActionCooldownIndicator* target = indicator.Get())
            target->ApplyControlFlags(flags);
}

}  // namespace orvo
